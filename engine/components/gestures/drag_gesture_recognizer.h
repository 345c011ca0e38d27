#pragma once
// A drag along one axis: the pointer moves past the slop along that axis (movement across it
// does not count). It then claims the pointer, reports the start, every move along the axis
// and the end with the velocity along it (logical pixels per second, from the last moves).
// The drag starts where the pointer passed the slop: the first update carries the movement
// beyond the slop, so a drag reports the distance moved less the slop, whether it won the
// arena by moving or earlier (as the only member).
// Which device kinds may drag is the recognizer's supported set (scrolling drags with touch
// and pen but not with the mouse, for example).
#include <functional>

#include "engine/components/gestures/gesture_recognizer.h"

namespace ve {

enum class DragAxis { vertical, horizontal };

struct DragUpdate {
  Offset position;    // where the pointer is now
  double delta = 0;   // along the axis since the last update
};

class DragGestureRecognizer final : public OneSequenceGestureRecognizer {
 public:
  DragGestureRecognizer(GestureServices services, DragAxis axis) : OneSequenceGestureRecognizer(services), axis_(axis) {}

  std::function<void(Offset)> onStart;
  std::function<void(const DragUpdate&)> onUpdate;
  std::function<void(double velocity)> onEnd;
  std::function<void()> onCancel;

  void acceptGesture(int64_t pointer) override;
  void rejectGesture(int64_t pointer) override;

 protected:
  void didAddPointer(const PointerEvent& down) override;
  void handleEvent(const PointerEvent& event) override;

 private:
  double along(Offset o) const { return axis_ == DragAxis::vertical ? o.dy : o.dx; }

  DragAxis axis_;
  void start();

  enum class State { ready, possible, accepted } state_ = State::ready;
  bool won_ = false;  // the arena gave it the pointer; it starts once past the slop
  Offset downAt_, last_;
  double pending_ = 0;  // movement along the axis before the drag was won
  double slop_ = kTouchSlop;
  double velocity_ = 0;
  int64_t lastTime_ = 0;
};

}  // namespace ve
