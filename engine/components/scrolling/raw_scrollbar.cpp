/*
 * Wraps the child in a painted scrollbar and turns notifications and pointer presses into changes
 * of the bar or of the scroll position. Accepted notifications choose the position to show and
 * start or end the thumb's visible spell. A press goes to the drag recognizer when it lands on the
 * thumb and to the tap recognizer when it lands on the track; both end in scrollTo. Callbacks hold
 * the state weakly, since timers and recognizers can outlive a frame.
 */
#include "engine/components/scrolling/raw_scrollbar.h"

#include "engine/components/basic/listener.h"
#include "engine/components/core/media_data.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/gestures/drag_gesture_recognizer.h"
#include "engine/components/gestures/tap_gesture_recognizer.h"
#include "engine/components/scrolling/scrollbar_paint.h"
#include "engine/runtime/event_loop.h"

namespace ve {

namespace {

class RawScrollbarState final : public State<RawScrollbar> {
 protected:
  void initState() override {
    tree_ = context().services();
    // Without tree services there is no tap recognizer; pointerDown tests tree_ as well, so tap_
    // is not used while null.
    if (!tree_) return;
    const GestureServices services{tree_->pointerRouter, tree_->gestureArena};
    tap_ = std::make_unique<TapGestureRecognizer>(services);
    tap_->onTap = bindWeak<RawScrollbarState>([](RawScrollbarState& s) { s.pageTowardsTap(); });
  }

  void dispose() override {
    hideTimer_ = {};
    thumbDrag_.reset();
    tap_.reset();
  }

  ComponentRef build(BuildContext& context) override {
    const RawScrollbarOptions& o = component().options;
    ScrollbarPaint::Look look;
    look.style = o.style;
    if (o.mediaPadding) {
      // With no media data above, the padding given in the style stays in use.
      if (const MediaData* media = MediaScope::maybeOf(context)) look.style.padding = media->padding;
    }
    look.side = o.side;
    look.rightToLeft = o.rightToLeft;
    look.thumbVisible = o.thumbVisibility || showing_;
    look.trackVisible = o.trackVisibility;
    look.interactive = o.interactive;
    PointerCallbacks pointer;
    pointer.onDown = bindWeak<RawScrollbarState>([](RawScrollbarState& s, const PointerEvent& e) { s.pointerDown(e); });
    // Without a controller the followed position is null until a first notification has been
    // accepted.
    ComponentRef painted = make<ScrollbarPaint>(followed(), look, component().child, paintKey_);
    return make<NotificationListener<ScrollNotification>>(
        [weak = weakSelf()](const ScrollNotification& n) {
          if (auto s = weak.lock(); s && s->mounted()) s->onNotification(n);
          return false;
        },
        make<Listener>(std::move(pointer), std::move(painted)));
  }

 private:
  std::weak_ptr<RawScrollbarState> weakSelf() { return std::static_pointer_cast<RawScrollbarState>(shared_from_this()); }

  // Null until the paint component has a render object, so callers check it.
  RenderScrollbar* bar() const { return dynamic_cast<RenderScrollbar*>(paintKey_.currentRenderObject()); }

  // The position the bar shows and moves (see the header for the order of choice).
  std::shared_ptr<ScrollPosition> followed() const {
    std::shared_ptr<ScrollPosition> notified = notified_.lock();
    const auto& controller = component().options.controller;
    if (!controller) return notified;
    std::vector<std::shared_ptr<ScrollPosition>> all = controller->positions();
    if (all.size() == 1) return all.front();
    // The position notified last may have left the controller since, so it counts only while the
    // controller still holds it.
    if (notified && controller->contains(*notified)) return notified;
    return nearestBelow(all);
  }

  // Walks up from each position's scrollable and counts the steps to this bar's context.
  // Scrollables that are not below the bar are skipped; with two found at 3 and 5 steps, the one
  // at 3 wins, and on a tie the earlier in the list stays. Gives null when none is below.
  std::shared_ptr<ScrollPosition> nearestBelow(const std::vector<std::shared_ptr<ScrollPosition>>& all) const {
    std::shared_ptr<ScrollPosition> best;
    int bestSteps = 0;
    const BuildContext& self = context();
    for (const auto& p : all) {
      BuildContext* scrollable = p->scrollable();
      if (!scrollable) continue;
      int steps = 0;
      bool below = false;
      scrollable->visitAncestors([&](BuildContext& a) {
        ++steps;
        below = &a == &self;
        return !below;
      });
      if (below && (!best || steps < bestSteps)) {
        best = p;
        bestSteps = steps;
      }
    }
    return best;
  }

  void onNotification(const ScrollNotification& n) {
    const RawScrollbarOptions& o = component().options;
    if (o.notificationPredicate && !o.notificationPredicate(n)) return;
    // Stored before followed() is called, because followed() reads it.
    notified_ = n.position;
    // The paint follows without a rebuild: a scroll repaints the bar only.
    if (RenderScrollbar* r = bar()) r->setMetricsSource(followed());
    if (o.thumbVisibility) return;
    if (dynamic_cast<const ScrollStartNotification*>(&n) || dynamic_cast<const ScrollUpdateNotification*>(&n)) {
      // Dropping the pending timer keeps the thumb up when a new scroll begins within the 600 ms
      // after the last one ended.
      hideTimer_ = {};
      if (!showing_) setState([this] { showing_ = true; });
    } else if (dynamic_cast<const ScrollEndNotification*>(&n) && tree_) {
      hideTimer_ = tree_->loop.startTimer(RawScrollbar::kHideDelay, bindWeak<RawScrollbarState>([](RawScrollbarState& s) {
        s.setState([&s] { s.showing_ = false; });
      }));
    }
  }

  // With no render object yet, the bar counts as vertical.
  bool vertical() const {
    const RenderScrollbar* r = bar();
    return !r || r->side() == ScrollbarSide::left || r->side() == ScrollbarSide::right;
  }
  double along(Offset o) const { return vertical() ? o.dy : o.dx; }

  void pointerDown(const PointerEvent& e) {
    RenderScrollbar* r = bar();
    if (!r || !tree_ || !component().options.interactive) return;
    std::optional<Offset> local = r->globalToLocal(e.position);
    if (!local) return;
    // The thumb is tested before the track, so that a press where the two overlap drags and does
    // not page.
    if (r->thumbRect().contains(*local)) {
      makeThumbDrag();
      thumbDrag_->addPointer(e);
    } else if (r->trackRect().contains(*local)) {
      tapAt_ = *local;
      tap_->addPointer(e);
    }
  }

  // Keeps the recognizer while the axis is unchanged; moving the bar from the right side to the
  // bottom, say, replaces it with a horizontal one.
  void makeThumbDrag() {
    const DragAxis axis = vertical() ? DragAxis::vertical : DragAxis::horizontal;
    if (thumbDrag_ && thumbAxis_ == axis) return;
    thumbAxis_ = axis;
    // Any device drags the thumb: this is how a mouse scrolls by dragging.
    thumbDrag_ = std::make_unique<DragGestureRecognizer>(GestureServices{tree_->pointerRouter, tree_->gestureArena}, axis);
    thumbDrag_->onStart = bindWeak<RawScrollbarState>([](RawScrollbarState& s, Offset at) {
      // The pointer and scroll offset at the start are kept, and each update is worked out from
      // them, so rounding or clamping in one step does not add up over the drag.
      s.dragFrom_ = at;
      s.dragStartPixels_ = s.currentPixels();
    });
    thumbDrag_->onUpdate = bindWeak<RawScrollbarState>([](RawScrollbarState& s, const DragUpdate& u) { s.dragThumbTo(u.position); });
  }

  // When no position is followed, falls back to the controller's first one, and to 0 when it has
  // none.
  double currentPixels() const {
    if (auto p = followed()) return p->pixels();
    const auto& controller = component().options.controller;
    auto all = controller ? controller->positions() : std::vector<std::shared_ptr<ScrollPosition>>{};
    return all.empty() ? 0 : all.front()->pixels();
  }

  ScrollMetrics currentMetrics() const {
    if (auto p = followed()) return p->metrics();
    const auto& controller = component().options.controller;
    auto all = controller ? controller->positions() : std::vector<std::shared_ptr<ScrollPosition>>{};
    return all.empty() ? ScrollMetrics{} : all.front()->metrics();
  }

  void dragThumbTo(Offset pointer) {
    RenderScrollbar* r = bar();
    if (!r) return;
    // With 200 pixels of scroll over 120 of free thumb travel, a 60 pixel drag is 60 * 200 / 120 =
    // 100 pixels of scroll.
    const double moved = along(pointer - dragFrom_) * r->scrollPerThumbPixel();
    // The thumb of content that starts at the far edge runs the other way.
    const bool reversed = isReversed(currentMetrics().axisDirection);
    scrollTo(dragStartPixels_ + (reversed ? -moved : moved), false);
  }

  void pageTowardsTap() {
    RenderScrollbar* r = bar();
    if (!r) return;
    const Rect thumb = r->thumbRect();
    // An empty thumb gives no edge to compare the tap with.
    if (thumb.isEmpty()) return;
    const bool towardsScreenStart = along(tapAt_) < (vertical() ? thumb.top : thumb.left);
    const ScrollMetrics m = currentMetrics();
    double step = RawScrollbar::kTrackPageFraction * m.viewportDimension;
    // The sign flips when exactly one of the two holds. For a viewport of 300 the step is 240: a
    // tap above the thumb gives -240 in a downward list and +240 in a reversed one.
    if (towardsScreenStart != isReversed(m.axisDirection)) step = -step;
    scrollTo(m.pixels + step, true);
  }

  void scrollTo(double pixels, bool animate) {
    const auto& controller = component().options.controller;
    // A null position here sends the move to the controller, either because the options ask for it
    // or because none is followed. With no controller either, nothing moves.
    std::shared_ptr<ScrollPosition> p = component().options.actOnController ? nullptr : followed();
    constexpr Duration kPageDuration = std::chrono::milliseconds(100);
    if (p) {
      if (animate) {
        (void)p->animateTo(pixels, kPageDuration);
      } else {
        p->jumpTo(pixels);
      }
    } else if (controller) {
      if (animate) {
        controller->animateTo(pixels, kPageDuration);
      } else {
        controller->jumpTo(pixels);
      }
    }
  }

  TreeServices* tree_ = nullptr;
  // Lets bar() reach the render object that build() only describes.
  GlobalKey paintKey_;
  std::weak_ptr<ScrollPosition> notified_;
  bool showing_ = false;
  Timer hideTimer_;
  std::unique_ptr<DragGestureRecognizer> thumbDrag_;
  DragAxis thumbAxis_ = DragAxis::vertical;
  std::unique_ptr<TapGestureRecognizer> tap_;
  // In the bar's local coordinates, to match thumbRect().
  Offset tapAt_;
  // Used only in differences with later drag positions, so it need not be converted to the bar's
  // coordinates.
  Offset dragFrom_;
  double dragStartPixels_ = 0;
};

}  // namespace

std::shared_ptr<StateBase> RawScrollbar::createState() const { return std::make_shared<RawScrollbarState>(); }

}  // namespace ve
