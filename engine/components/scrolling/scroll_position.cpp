/*
 * Moves one scroll position through its activities and reports the steps. Once the extents are
 * known, jumps, drags, wheel steps and ticker frames go through setPixels, where the physics trim
 * the move and the update and overscroll notifications go out. beginActivity and goIdle bracket a
 * scroll with its start and end, and both stop the ticker and complete a pending animation. Layout
 * reports the extents separately and may correct the pixels without starting a scroll. Listeners
 * run in the middle of these methods and may call back in, so callers recheck activity_
 * afterwards.
 */
#include "engine/components/scrolling/scroll_position.h"

#include <algorithm>
#include <cmath>

#include "engine/components/core/element.h"
#include "engine/components/scrolling/scroll_notification.h"

namespace ve {

namespace {
double seconds(Duration d) { return std::chrono::duration<double>(d).count(); }
Future<void> completedFuture(LoopRef loop) {
  Completer<void> done(std::move(loop));
  done.complete();
  return done.future();
}
}  // namespace

ScrollPosition::ScrollPosition(ScrollContext& owner, std::shared_ptr<const ScrollPhysics> physics, double initialPixels)
    : owner_(&owner),
      physics_(physics ? std::move(physics) : ScrollPhysics::clamping()),
      pixels_(std::isnan(initialPixels) ? 0 : initialPixels) {}

// The ticker's callback holds a plain this, so the ticker goes first; then whoever waits for an
// animation is released.
ScrollPosition::~ScrollPosition() {
  ticker_.reset();
  finishAnimation();
}

ScrollMetrics ScrollPosition::metrics() const {
  ScrollMetrics m;
  m.pixels = pixels_;
  m.minScrollExtent = min_;
  m.maxScrollExtent = max_;
  m.viewportDimension = viewport_;
  m.axisDirection = axisDirection();
  m.hasDimensions = hasDimensions_;
  return m;
}

AxisDirection ScrollPosition::axisDirection() const { return owner_ ? owner_->axisDirection() : AxisDirection::down; }

BuildContext* ScrollPosition::scrollable() const { return owner_ ? &owner_->scrollableContext() : nullptr; }

void ScrollPosition::setPhysics(std::shared_ptr<const ScrollPhysics> physics) {
  physics_ = physics ? std::move(physics) : ScrollPhysics::clamping();
}

double ScrollPosition::clampToRange(double value) const {
  // Before the first layout there is no range to hold to. The inner max keeps the upper bound from
  // falling below the lower, which std::clamp requires.
  return hasDimensions_ ? std::clamp(value, min_, std::max(min_, max_)) : value;
}

template <class N>
void ScrollPosition::send(N& notification) {
  // Without an owner or a mounted context the notification is dropped. The metrics are filled in
  // here, after the move, so they describe the new pixels.
  if (!owner_) return;
  BuildContext* context = owner_->notificationContext();
  if (!context || !context->mounted()) return;
  notification.metrics = metrics();
  notification.position = weak_from_this();
  notification.dispatch(*context);
}

// With a range of 0 to 100 and pixels at 90, a drag to 120 has 20 refused: pixels become 100, an
// update reports 10, then an overscroll reports 20, which is also returned. pixels_ is written
// before listeners run, so they read the new value.
double ScrollPosition::setPixels(double value, bool byDrag, double velocity) {
  if (std::isnan(value)) return 0;
  const double overscroll = hasDimensions_ ? physics_->applyBoundaryConditions(metrics(), value) : 0;
  const double next = value - overscroll;
  const double delta = next - pixels_;
  if (delta != 0) {
    pixels_ = next;
    notifyListeners();
    notifyMetricsChanged();
    ScrollUpdateNotification update;
    update.scrollDelta = delta;
    update.byDrag = byDrag;
    send(update);
  }
  if (overscroll != 0) {
    OverscrollNotification over;
    over.overscroll = overscroll;
    over.velocity = velocity;
    over.byDrag = byDrag;
    send(over);
  }
  return overscroll;
}

void ScrollPosition::finishAnimation() {
  if (!animDone_) return;
  // Moved out first: completing may schedule work that starts another animation.
  Completer<void> done = std::move(*animDone_);
  animDone_.reset();
  done.complete();
}

void ScrollPosition::beginActivity(Activity activity, std::optional<Offset> dragStart) {
  // Taking over from a running activity continues the same scroll: a drag that catches a fling
  // sends neither an end nor a second start.
  const bool wasScrolling = activity_ != Activity::idle;
  if (ticker_) ticker_->stop();
  simulation_.reset();
  finishAnimation();
  activity_ = activity;
  if (!wasScrolling) {
    ScrollStartNotification start;
    start.dragStart = dragStart;
    send(start);
  }
}

void ScrollPosition::goIdle(double velocity) {
  if (ticker_) ticker_->stop();
  simulation_.reset();
  finishAnimation();
  // Already idle means no start is open, so no end is sent.
  if (activity_ == Activity::idle) return;
  // Set before sending, so a listener that starts a new scroll from the end notification is not
  // overwritten afterwards.
  activity_ = Activity::idle;
  ScrollEndNotification end;
  end.velocity = velocity;
  send(end);
}

void ScrollPosition::stop() { goIdle(); }

void ScrollPosition::jumpTo(double value) {
  if (std::isnan(value)) return;
  // Listeners may drop the last other reference to this position; this one keeps it alive until
  // the method returns.
  auto keep = weak_from_this().lock();
  if (!hasDimensions_) {
    // Nothing is laid out yet: keep it; the first layout clamps it.
    goIdle();
    pixels_ = value;
    notifyListeners();
    return;
  }
  const double target = clampToRange(value);
  if (target == pixels_) {
    goIdle();
    return;
  }
  beginActivity(Activity::jump);
  setPixels(target, false);
  // A listener may have begun another activity during the move; ending that one here would cut it
  // short.
  if (activity_ == Activity::jump) goIdle();
}

Future<void> ScrollPosition::animateTo(double value, Duration duration, const Curve& curve) {
  // Taken before the jump below, whose listeners may detach the owner.
  LoopRef loop = owner_ ? owner_->loop() : LoopRef();
  if (std::isnan(value)) return completedFuture(loop);
  const double target = clampToRange(value);
  if (duration <= Duration::zero() || target == pixels_ || !owner_ || !hasDimensions_) {
    jumpTo(target);
    return completedFuture(loop);
  }
  beginActivity(Activity::animate);
  animFrom_ = pixels_;
  animTo_ = target;
  animDuration_ = duration;
  // Just the address is kept, so the curve must outlive the animation.
  animCurve_ = &curve;
  animDone_.emplace(loop);
  Future<void> done = animDone_->future();
  ticker().start();
  return done;
}

bool ScrollPosition::pointerScroll(double delta) {
  if (!hasDimensions_ || !std::isfinite(delta) || delta == 0) return false;
  auto keep = weak_from_this().lock();
  // Clamping first means a wheel step reports no overscroll with the standard physics: at 90 of
  // 100 a step of 30 moves by 10, and at 100 it returns false.
  const double target = clampToRange(pixels_ + delta);
  if (target == pixels_) return false;
  beginActivity(Activity::jump);
  setPixels(target, false);
  if (activity_ == Activity::jump) goIdle();
  return true;
}

void ScrollPosition::beginDrag(std::optional<Offset> at) { beginActivity(Activity::drag, at); }

void ScrollPosition::dragBy(double delta) {
  if (activity_ != Activity::drag || !std::isfinite(delta) || delta == 0) return;
  auto keep = weak_from_this().lock();
  // Passed on unclamped, so that the physics can refuse the excess and it is reported as
  // overscroll.
  setPixels(pixels_ + delta, true);
}

void ScrollPosition::endDrag(double velocity) {
  if (activity_ != Activity::drag) return;
  auto keep = weak_from_this().lock();
  goBallistic(std::isfinite(velocity) ? velocity : 0);
}

void ScrollPosition::goBallistic(double velocity) {
  std::optional<FrictionSimulation> simulation =
      hasDimensions_ && owner_ ? physics_->createBallisticSimulation(metrics(), velocity) : std::nullopt;
  if (!simulation) {
    // The end carries the release velocity here; a fling that does start later ends with velocity
    // 0.
    goIdle(velocity);
    return;
  }
  // The scroll goes on: no new start notification.
  activity_ = Activity::ballistic;
  simulation_ = simulation;
  ticker().start();
}

Ticker& ScrollPosition::ticker() {
  if (!ticker_) {
    std::weak_ptr<FrameScheduler> scheduler = owner_ ? owner_->frameScheduler() : std::weak_ptr<FrameScheduler>();
    ticker_ = std::make_unique<Ticker>(std::move(scheduler), [this](Duration elapsed) { tick(elapsed); });
  }
  return *ticker_;
}

void ScrollPosition::tick(Duration elapsed) {
  auto keep = weak_from_this().lock();
  if (activity_ == Activity::ballistic && simulation_) {
    // Copied because listeners called by setPixels may stop the fling and reset simulation_, while
    // isDone is still needed after the move.
    const FrictionSimulation simulation = *simulation_;
    const double t = seconds(elapsed);
    const double refused = setPixels(simulation.x(t), false, simulation.dx(t));
    // Clamped at an edge, or slowed to a stop.
    if (activity_ == Activity::ballistic && (refused != 0 || simulation.isDone(t))) goIdle();
  } else if (activity_ == Activity::animate && animCurve_) {
    // 50 ms into a 200 ms animation t is 0.25. The cap makes a late frame land on the curve's end.
    const double t = animDuration_.count() > 0 ? std::min(1.0, seconds(elapsed) / seconds(animDuration_)) : 1.0;
    setPixels(animFrom_ + (animTo_ - animFrom_) * animCurve_->transform(t), false);
    if (activity_ == Activity::animate && t >= 1.0) goIdle();
  }
}

bool ScrollPosition::applyViewportDimension(double dimension) {
  if (dimension != viewport_) {
    viewport_ = dimension;
    notifyMetricsChanged();
  }
  return true;
}

bool ScrollPosition::applyContentDimensions(double minScrollExtent, double maxScrollExtent) {
  // The first report counts as a change even when both extents are 0.
  const bool changed = !hasDimensions_ || minScrollExtent != min_ || maxScrollExtent != max_;
  min_ = minScrollExtent;
  max_ = std::max(minScrollExtent, maxScrollExtent);
  hasDimensions_ = true;
  // The content may have shrunk under the pixels, or a jump came before the first layout.
  const double clamped = clampToRange(pixels_);
  if (clamped != pixels_) {
    pixels_ = clamped;
    notifyListeners();
    notifyMetricsChanged();
    ScrollMetricsNotification corrected;
    send(corrected);
    // False means the pixels were corrected: at 450, a maximum shrinking to 300 moves them to 300.
    // The same extents reported again then return true.
    return false;
  }
  if (changed) {
    notifyMetricsChanged();
    ScrollMetricsNotification extents;
    send(extents);
  }
  return true;
}

void ScrollPosition::detachFromScrollable() {
  // Cleared first, so send drops whatever follows; a scroll cut off here gets no end notification.
  owner_ = nullptr;
  ticker_.reset();
  simulation_.reset();
  activity_ = Activity::idle;
  finishAnimation();
}

}  // namespace ve
