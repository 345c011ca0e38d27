#pragma once
// Where one scrollable is scrolled to: its pixels, the scroll range and the viewport's extent
// (both reported by the viewport while it is laid out), and what is moving it now: nothing, a
// drag, a fling or an animation. Only one of these runs at a time; a new one replaces the
// last. It tells its scrollable's ancestors about each step (scroll notifications) and its
// listeners about each change of pixels.
//
// Edges: pixels stay within the range once the range is known (jumps and animations are
// clamped to it; a drag that pushes beyond it is reported as overscroll); NaN targets are
// ignored; before the first layout a jump is kept and clamped at the first layout.
//
// The scrollable owns its position (std::shared_ptr); controllers only refer to it. When the
// scrollable goes, it detaches itself: the position then stops, reports nothing and has no
// scrollable, but stays valid for whoever still holds it.
#include <chrono>
#include <memory>
#include <optional>

#include "engine/components/animation/curves.h"
#include "engine/components/animation/ticker.h"
#include "engine/components/scrolling/scroll_physics.h"
#include "engine/rendering/viewport_offset.h"
#include "engine/runtime/future.h"

namespace ve {

class BuildContext;
class ScrollNotification;

// What a position needs from the scrollable that owns it.
class ScrollContext {
 public:
  virtual ~ScrollContext() = default;
  // The scrollable's own build context (what it is known by).
  virtual BuildContext& scrollableContext() = 0;
  // Where notifications start from (inside the scrollable, above its viewport); null when
  // there is none yet.
  virtual BuildContext* notificationContext() = 0;
  virtual AxisDirection axisDirection() const = 0;
  virtual std::weak_ptr<FrameScheduler> frameScheduler() = 0;
  virtual LoopRef loop() = 0;
};

class ScrollPosition final : public ViewportOffset, public std::enable_shared_from_this<ScrollPosition> {
 public:
  ScrollPosition(ScrollContext& owner, std::shared_ptr<const ScrollPhysics> physics, double initialPixels = 0);
  ~ScrollPosition() override;
  ScrollPosition(const ScrollPosition&) = delete;
  ScrollPosition& operator=(const ScrollPosition&) = delete;

  // ---- Metrics -----------------------------------------------------------------------------
  double pixels() const override { return pixels_; }
  double minScrollExtent() const { return min_; }
  double maxScrollExtent() const { return max_; }
  double viewportDimension() const { return viewport_; }
  bool hasDimensions() const { return hasDimensions_; }
  ScrollMetrics metrics() const override;
  AxisDirection axisDirection() const;
  // The scrollable that owns this position; null once it is gone.
  BuildContext* scrollable() const;
  const std::shared_ptr<const ScrollPhysics>& physics() const { return physics_; }
  void setPhysics(std::shared_ptr<const ScrollPhysics> physics);

  // ---- Moving ------------------------------------------------------------------------------
  // Moves at once (clamped to the range), with a start, an update and an end notification.
  void jumpTo(double value);
  // Moves over `duration` along `curve`. The future completes when the animation ends or is
  // interrupted (at once when nothing was to be done). A duration of 0 jumps.
  Future<void> animateTo(double value, Duration duration = std::chrono::milliseconds(200),
                         const Curve& curve = curves::standard());
  // A wheel or touchpad step: moves by `delta` within the range, at once. Returns whether it moved.
  bool pointerScroll(double delta);
  // A drag: the user's finger moves the content by `delta` pixels of scroll at a time.
  void beginDrag(std::optional<Offset> at = std::nullopt);
  void dragBy(double delta);
  // Ends the drag; a fast enough release flings on at `velocity` (pixels/second, towards the end).
  void endDrag(double velocity);
  bool isScrolling() const { return activity_ != Activity::idle; }
  bool isDragging() const { return activity_ == Activity::drag; }
  // Stops whatever moves it.
  void stop();

  // ---- The viewport's side -----------------------------------------------------------------
  bool applyViewportDimension(double dimension) override;
  bool applyContentDimensions(double minScrollExtent, double maxScrollExtent) override;

  // ---- The scrollable's side ---------------------------------------------------------------
  // The scrollable is going: stop and forget it.
  void detachFromScrollable();

 private:
  enum class Activity { idle, jump, drag, ballistic, animate };

  // Moves to `value` (less what the physics refuse); returns the refused part.
  double setPixels(double value, bool byDrag, double velocity = 0);
  void beginActivity(Activity activity, std::optional<Offset> dragStart = std::nullopt);
  void goIdle(double velocity = 0);
  void goBallistic(double velocity);
  void tick(Duration elapsed);
  double clampToRange(double value) const;
  void finishAnimation();
  Ticker& ticker();
  template <class N>
  void send(N& notification);

  ScrollContext* owner_;
  std::shared_ptr<const ScrollPhysics> physics_;
  double pixels_;
  double min_ = 0, max_ = 0, viewport_ = 0;
  bool hasDimensions_ = false;
  Activity activity_ = Activity::idle;
  std::unique_ptr<Ticker> ticker_;
  // The running fling or animation.
  std::optional<FrictionSimulation> simulation_;
  double animFrom_ = 0, animTo_ = 0;
  Duration animDuration_{};
  const Curve* animCurve_ = nullptr;
  std::optional<Completer<void>> animDone_;
};

}  // namespace ve
