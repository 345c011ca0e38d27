/*
 * Draws progress as an arc of a ring, either a fixed share or an endless spinner. The state owns
 * an animation whose ticks mark it for rebuilding; build turns the value or the animation's
 * position into a start and a sweep, and a painter draws them. Angles are in turns, from 0 to 1,
 * until the painter converts them to radians.
 */
#include "engine/material/circular_progress_indicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/components/animation/animation_controller.h"
#include "engine/components/basic/custom_paint.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/core/frame_scheduler.h"
#include "engine/components/core/tree_services.h"
#include "engine/graphics/path.h"
#include "engine/material/theme.h"

namespace ve {

namespace {

// Shortest and longest spinner arcs, in turns; the short one keeps the arc from vanishing between
// cycles.
constexpr double kMinSweep = 0.03;
constexpr double kMaxSweep = 0.75;

// An arc of a ring, filled as a polygon so that its joins stay smooth, with round ends.
class ArcPainter final : public CustomPainter {
 public:
  ArcPainter(double start, double sweep, Color color, Color track, double stroke)
      : start_(start), sweep_(sweep), color_(color), track_(track), stroke_(stroke) {}

  void paint(Canvas& canvas, Size size) const override {
    const Offset centre(size.width / 2, size.height / 2);
    // The radius runs to the middle of the stroke, so the ring stays inside the box: size 36 with
    // stroke 4 gives 16, with edges at 14 and 18.
    const double radius = (std::min(size.width, size.height) - stroke_) / 2;
    // Written as a negation so that NaN is turned away along with zero and negative radii.
    if (!(radius > 0)) return;
    if (!track_.isTransparent()) canvas.drawCircle(centre, radius, Paint{track_, PaintStyle::stroke, stroke_});
    if (!(sweep_ > 0) || color_.isTransparent()) return;
    const auto at = [&](double turn, double r) {
      const double a = (turn - 0.25) * 2 * std::numbers::pi;  // 0 at the top, clockwise
      return Offset(centre.dx + r * std::cos(a), centre.dy + r * std::sin(a));
    };
    const double outer = radius + stroke_ / 2, inner = radius - stroke_ / 2;
    const double sweep = std::min(sweep_, 1.0);
    // About one point per 2 degrees keeps the edge round at these sizes.
    const int steps = std::max(2, int(std::ceil(sweep * 180)));
    std::vector<Offset> points;
    points.reserve(size_t(steps + 1) * 2);
    // Out along the outer edge and back along the inner one, so the outline closes without
    // crossing itself. A sweep of 0.75 takes 135 steps and 272 points.
    for (int i = 0; i <= steps; ++i) points.push_back(at(start_ + sweep * i / steps, outer));
    for (int i = steps; i >= 0; --i) points.push_back(at(start_ + sweep * i / steps, inner));
    Path path;
    path.addPolygon(points);
    canvas.drawPath(path, Paint{color_});
    // A full ring has no ends to round off.
    if (sweep < 1) {
      canvas.drawCircle(at(start_, radius), stroke_ / 2, Paint{color_});
      canvas.drawCircle(at(start_ + sweep, radius), stroke_ / 2, Paint{color_});
    }
  }

  bool shouldRepaint(const CustomPainter& old) const override {
    // A painter of another type gives null, which counts as a change.
    auto* o = dynamic_cast<const ArcPainter*>(&old);
    return !o || o->start_ != start_ || o->sweep_ != sweep_ || o->color_ != color_ || o->track_ != track_ ||
           o->stroke_ != stroke_;
  }

 private:
  double start_, sweep_;
  Color color_, track_;
  double stroke_;
};

class CircularProgressIndicatorState final : public State<CircularProgressIndicator> {
 protected:
  void initState() override {
    TreeServices* tree = context().services();
    std::weak_ptr<FrameScheduler> frames = tree ? tree->frames : nullptr;
    spin_ = std::make_unique<AnimationController>(frames, CircularProgressIndicator::kSpinPeriod);
    tick_ = spin_->addListener(bindWeak<CircularProgressIndicatorState>([](CircularProgressIndicatorState& s) {
      s.setState([] {});
    }));
    // Each cycle starts the next, which keeps the arc going while it is shown.
    statusListener_ = spin_->status().addListener(bindWeak<CircularProgressIndicatorState>(
        [](CircularProgressIndicatorState& s) {
          // The check on spinning keeps a finished cycle from starting another once a value has
          // been given.
          if (s.spin_->currentStatus() == AnimationStatus::completed && s.spinning()) {
            s.cycles_ += 1;
            s.spin_->forward(0.0);
          }
        }));
    updateSpinning();
  }

  // The value may have come or gone with the new component, so the animation is started or stopped
  // to match.
  void didUpdateComponent(const CircularProgressIndicator&) override { updateSpinning(); }

  // Listeners go first, so nothing that stop() reports can reach a state being disposed.
  void dispose() override {
    spin_->removeListener(tick_);
    spin_->status().removeListener(statusListener_);
    spin_->stop();
  }

  ComponentRef build(BuildContext& context) override {
    const CircularProgressIndicatorOptions& o = component().options;
    const Color color = o.color.value_or(Theme::of(context).colorScheme.primary);
    double start = 0, sweep = 0;
    // A spinner is announced once as it appears; a determinate arc changes too often for that.
    SemanticsProperties semantics{.label = o.semanticsLabel, .liveRegion = !o.value.has_value()};
    if (o.value) {
      // clamp would let NaN through, so it is caught first and shown as 0.
      const double v = std::isnan(*o.value) ? 0.0 : std::clamp(*o.value, 0.0, 1.0);
      sweep = v;
      if (!semantics.label.empty()) semantics.label.push_back(' ');
      // A value of 0.256 with the label "Loading" reads "Loading 26%"; without a label, just
      // "26%".
      semantics.label.append(std::to_string(int(std::lround(v * 100))));
      semantics.label.push_back('%');
    } else {
      const auto arc = CircularProgressIndicator::spinningArc(spin_->value());
      // Each cycle starts where the last left off, a little further round.
      start = std::fmod(arc.start + cycles_ * 0.3, 1.0);
      sweep = arc.sweep;
    }
    return make<Semantics>(std::move(semantics),
                           make<CustomPaint>(std::make_shared<ArcPainter>(start, sweep, color, o.trackColor, o.strokeWidth),
                                             nullptr, Size{o.size, o.size}));
  }

 private:
  bool spinning() const { return !component().options.value.has_value(); }

  void updateSpinning() {
    // A running spinner is left alone, so a rebuild from above does not throw the arc back to its
    // start.
    if (spinning() && !spin_->isAnimating()) spin_->forward(0.0);
    if (!spinning()) spin_->stop();
  }

  std::unique_ptr<AnimationController> spin_;
  ListenerId tick_ = 0;
  ListenerId statusListener_ = 0;
  int cycles_ = 0;
};

}  // namespace

// At 0 the arc is 0.03 long; at 0.5 the head is done and it is 0.75 long, starting at 0.275; at 1
// it is 0.03 again, starting at 1.27, which wraps to 0.27. The next cycle is offset by 0.3.
CircularProgressIndicator::Arc CircularProgressIndicator::spinningArc(double t) {
  t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
  // The head runs ahead in the first half and the tail catches up in the second, both eased,
  // while the whole arc turns steadily.
  const auto ease = [](double x) { return x * x * (3 - 2 * x); };
  const double head = ease(std::min(1.0, t * 2));
  const double tail = ease(std::max(0.0, t * 2 - 1));
  const double rotation = t * 0.55;
  const double sweep = kMinSweep + (kMaxSweep - kMinSweep) * (head - tail);
  return {std::fmod(rotation + tail * (kMaxSweep - kMinSweep), 1.0), sweep};
}

std::shared_ptr<StateBase> CircularProgressIndicator::createState() const {
  return std::make_shared<CircularProgressIndicatorState>();
}

}  // namespace ve
