#pragma once
// The motion of a fling: the content keeps the velocity it was released with and slows down
// by friction, x(t) = x0 + v0 (d^t - 1) / ln d with the drag coefficient d, until its speed
// falls below the tolerance. Times are seconds, positions pixels, velocities pixels per second.
namespace ve {

class FrictionSimulation {
 public:
  // `drag` in (0, 1): the share of its velocity the content keeps after one second.
  FrictionSimulation(double position, double velocity, double drag = 0.135, double tolerance = 10);
  double x(double seconds) const;
  double dx(double seconds) const;
  bool isDone(double seconds) const;
  // Where it comes to rest.
  double finalX() const;

 private:
  double x0_, v0_, drag_, logDrag_, tolerance_;
};

}  // namespace ve
