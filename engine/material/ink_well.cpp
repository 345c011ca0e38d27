/*
 * Turns pointer, hover, focus and key events into a set of control states and into ink painted
 * with the child. Events change a few flags and the ripple's start point, then pass through
 * statesMayHaveChanged, which rebuilds and reports a changed set to the caller. Two animation
 * controllers drive the ripple, one for its spread and one for its fade, and their listeners
 * rebuild the well on each change. The build reads flags and controllers together, so the painter
 * itself is immutable and is compared with the previous one to decide on a repaint.
 */
#include "engine/material/ink_well.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/components/animation/animation_controller.h"
#include "engine/components/animation/curves.h"
#include "engine/components/basic/custom_paint.h"
#include "engine/components/basic/listener.h"
#include "engine/components/core/frame_scheduler.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/focus/activatable.h"
#include "engine/components/focus/focus_manager.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/components/hover/mouse_region.h"
#include "engine/material/focus_ring.h"
#include "engine/material/state_layer.h"
#include "engine/material/theme.h"
#include "engine/rendering/render_box.h"
#include "engine/runtime/event_loop.h"

namespace ve {
namespace {

// The fade is shorter than the spread, so a ripple released early can vanish before it has reached
// its full radius.
constexpr auto kSplashGrow = std::chrono::milliseconds(300);
constexpr auto kSplashFade = std::chrono::milliseconds(150);

struct Splash {
  Offset centre;
  double radius = 0;
  Color color = colors::transparent;
  bool operator==(const Splash&) const = default;
};

// The ink of one well: the state layer over the whole shape and the ripple, clipped to it.
class InkPainter final : public CustomPainter {
 public:
  InkPainter(OutlinedShape shape, Color highlight, std::optional<Splash> splash)
      : shape_(std::move(shape)), highlight_(highlight), splash_(splash) {}

  void paint(Canvas& canvas, Size size) const override {
    // With nothing visible to draw, this skips the save and the clip as well.
    if (highlight_.isTransparent() && (!splash_ || splash_->color.isTransparent())) return;
    CanvasSaver saver(canvas);
    canvas.clipRRect(shape_.toRRect(Rect::fromOffsetSize({}, size)));
    if (!highlight_.isTransparent()) canvas.drawRect(Rect::fromOffsetSize({}, size), Paint{highlight_});
    if (splash_ && !splash_->color.isTransparent() && splash_->radius > 0)
      canvas.drawCircle(splash_->centre, splash_->radius, Paint{splash_->color});
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    // The cast is unchecked: it relies on being given another InkPainter as the old painter.
    const auto& o = static_cast<const InkPainter&>(old);
    return !(o.shape_ == shape_) || o.highlight_ != highlight_ || o.splash_ != splash_;
  }
  // Ink never takes hits of its own: the detectors around it do.
  bool hitTest(Offset) const override { return false; }

 private:
  OutlinedShape shape_;
  Color highlight_;
  std::optional<Splash> splash_;
};

// Keeps the raw inputs (hovered_, focused_, pressed_, keyboardMode_) apart from reported_, the set
// the caller last heard of. A ripple exists exactly while splashCentre_ is set; it outlives
// pressed_, because it still has to fade after the release.
class InkWellState final : public State<InkWell> {
 protected:
  void initState() override {
    TreeServices* tree = context().services();
    std::weak_ptr<FrameScheduler> frames = tree ? tree->frames : nullptr;
    grow_ = std::make_unique<AnimationController>(frames, kSplashGrow);
    fade_ = std::make_unique<AnimationController>(frames, kSplashFade);
    auto repaint = bindWeak<InkWellState>([](InkWellState& s) { s.setState(nullptr); });
    growListener_ = grow_->addListener(repaint);
    fadeListener_ = fade_->addListener(bindWeak<InkWellState>([](InkWellState& s) {
      // The end of the fade removes the ripple. Until then the build leaves the pressed wash out,
      // so a centre left behind would keep suppressing it.
      if (s.fade_->value() >= 1.0) s.splashCentre_.reset();
      s.setState(nullptr);
    }));
    if (tree) {
      focusManager_ = &tree->focus;
      // The listener hears only of later changes, so the current mode has to be read once here.
      keyboardMode_ = focusManager_->highlightMode() == FocusHighlightMode::keyboard;
      modeListener_ = focusManager_->highlightModeListenable().addListener(bindWeak<InkWellState>([](InkWellState& s) {
        s.keyboardMode_ = s.focusManager_->highlightMode() == FocusHighlightMode::keyboard;
        s.statesMayHaveChanged();
      }));
    }
    // The starting states count as known: onStatesChanged is called only for departures from them.
    reported_ = states();
  }

  void didUpdateComponent(const InkWell& old) override {
    // A disabled well is built without the pointer listener, so no release would arrive to end the
    // press or the ripple. Both are dropped here.
    if (old.enabled() && !component().enabled()) {
      pressed_ = false;
      splashCentre_.reset();
    }
    if (states() != reported_) {
      // The caller changed (enabled, extra states): tell it after this build.
      TreeServices* tree = context().services();
      // The microtask compares the states again when it runs, so if several are queued or the
      // states have changed back, nothing is reported twice.
      if (tree) tree->loop.scheduleMicrotask(bindWeak<InkWellState>([](InkWellState& s) { s.statesMayHaveChanged(); }));
    }
  }

  void dispose() override {
    // The listeners go before the controllers are stopped, so that stopping cannot call into a
    // state that is being disposed of.
    grow_->removeListener(growListener_);
    fade_->removeListener(fadeListener_);
    grow_->stop();
    fade_->stop();
    if (focusManager_) focusManager_->highlightModeListenable().removeListener(modeListener_);
  }

  // Wraps the child from the inside out: ink, focus ring, gesture detector, raw pointer listener,
  // mouse region, focus and keys. The detector and the listener are there only while enabled; the
  // mouse region stays, so hover is still tracked on a disabled well and shows as soon as it is
  // enabled again.
  ComponentRef build(BuildContext& context) override {
    const InkWellOptions& o = component().options;
    const bool enabled = component().enabled();
    const ControlStates st = states();
    const StateProperty<Color> overlay = o.overlayColor.value_or(stateLayerOf(Theme::of(context).colorScheme.onSurface));
    // A ripple stands for the pressed layer, so the wash under it shows only hover and focus.
    const Color highlight = overlay.resolve(splashCentre_ ? st.without(ControlState::pressed) : st);
    std::optional<Splash> splash;
    if (splashCentre_ && enabled) {
      // The pressed state is added by hand because the ripple is still drawn after the release,
      // when st no longer has it.
      const Color base = o.splashColor.value_or(overlay.resolve(st.with(ControlState::pressed)));
      const double grown = curves::standardDecelerate().transform(grow_->value());
      // The ripple starts at a fifth of its final radius: for 50 it goes from 10 to 50. The fade
      // scales the colour's own opacity, so 0.1 is down to 0.05 halfway through.
      splash = Splash{*splashCentre_, splashRadius_ * (0.2 + 0.8 * grown), base.withOpacity(base.opacity() * (1.0 - fade_->value()))};
    }
    ComponentRef content = make<CustomPaint>(std::make_shared<InkPainter>(o.shape, highlight, splash), component().child);
    if (o.drawFocusRing) content = make<FocusRing>(st.has(ControlState::focused), o.shape, std::move(content));
    if (enabled) {
      GestureCallbacks gestures;
      gestures.onTap = o.onTap;
      gestures.onLongPress = o.onLongPress ? std::function<void(Offset)>([f = o.onLongPress](Offset) { f(); }) : nullptr;
      content = make<GestureDetector>(std::move(gestures), std::move(content), GestureOptions{.behavior = HitTestBehavior::opaque});
      // Raw pointer events start the ripple at the moment of contact, without waiting for the
      // detector to decide whether this is a tap or a long press.
      PointerCallbacks pointer;
      pointer.onDown = bindWeak<InkWellState>([](InkWellState& s, const PointerEvent& e) { s.pointerDown(e.position); });
      pointer.onUp = bindWeak<InkWellState>([](InkWellState& s, const PointerEvent&) { s.release(); });
      pointer.onCancel = bindWeak<InkWellState>([](InkWellState& s, const PointerEvent&) { s.release(); });
      content = make<Listener>(std::move(pointer), std::move(content), HitTestBehavior::opaque);
    }
    MouseRegionCallbacks hover;
    hover.onEnter = bindWeak<InkWellState>([](InkWellState& s, const PointerEvent&) { s.setHovered(true); });
    hover.onExit = bindWeak<InkWellState>([](InkWellState& s, const PointerEvent&) { s.setHovered(false); });
    const MouseCursor cursor = o.mouseCursor.value_or(enabled ? MouseCursor::click : MouseCursor::defer);
    content = make<MouseRegion>(std::move(hover), cursor, std::move(content));
    std::function<void()> activate;
    // Keys stand for a tap only, so a well with just onLongPress gets no key action.
    if (enabled && o.onTap) activate = bindWeak<InkWellState>([](InkWellState& s) { s.activateFromKey(); });
    ActivatableOptions focus{
        .node = o.focusNode,
        .autofocus = o.autofocus,
        .onFocusChange = bindWeak<InkWellState>([](InkWellState& s, bool has) {
          s.focused_ = has;
          s.statesMayHaveChanged();
        }),
        .debugLabel = {},
    };
    return make<Activatable>(std::move(activate), std::move(content), std::move(focus));
  }

 private:
  // Works out the states afresh from the flags and the caller's extraStates. Disabling keeps the
  // extra states, so a selected control stays selected while disabled.
  ControlStates states() const {
    ControlStates st = component().options.extraStates;
    // A disabled control is only that: it shows no hover, focus or press.
    if (!component().enabled()) return st.with(ControlState::disabled);
    if (hovered_) st = st.with(ControlState::hovered);
    if (focused_ && keyboardMode_) st = st.with(ControlState::focused);
    if (pressed_) st = st.with(ControlState::pressed);
    return st;
  }

  // Rebuilds and tells the caller when what it sees changed.
  void statesMayHaveChanged() {
    // The rebuild is asked for even if the set is unchanged, since the ripple may have changed
    // without it.
    setState(nullptr);
    const ControlStates now = states();
    if (now == reported_) return;
    // Stored before the call, so that a callback leading back here finds nothing new and does not
    // report again.
    reported_ = now;
    if (component().options.onStatesChanged) component().options.onStatesChanged(now);
  }

  void setHovered(bool hovered) {
    // Repeated enter or exit events stop here, so onHover hears only real changes.
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    if (component().options.onHover) component().options.onHover(hovered);
    statesMayHaveChanged();
  }

  void pointerDown(Offset global) {
    RenderBox* box = context().renderBox();
    // Without a render box or a usable conversion, the ripple starts from the top left corner.
    const Offset local = box ? box->globalToLocal(global).value_or(Offset()) : Offset();
    startSplash(local);
    pressed_ = true;
    statesMayHaveChanged();
  }

  void release() {
    // An up or cancel with no press on record is ignored, such as one that follows disabling.
    if (!pressed_) return;
    pressed_ = false;
    // Only the fade is started; the spread carries on, so a quick tap still shows a growing
    // ripple.
    if (splashCentre_) fade_->forward(0.0);
    statesMayHaveChanged();
  }

  // A key has no release to wait for, so the spread and the fade start together and pressed_ is
  // never set. Without a laid-out box the ripple is skipped, but onTap still runs.
  void activateFromKey() {
    RenderBox* box = context().renderBox();
    if (box && box->hasSize()) {
      startSplash(Rect::fromOffsetSize({}, box->size()).center());
      fade_->forward(0.0);
    }
    if (component().options.onTap) component().options.onTap();
  }

  void startSplash(Offset centre) {
    RenderBox* box = context().renderBox();
    const Size size = box && box->hasSize() ? box->size() : Size();
    // Far enough to cover the corner farthest from where it starts.
    splashRadius_ = 0;
    // On a 100 x 40 well, a press at the centre needs a radius of about 54, and one in a corner
    // about 108.
    for (Offset corner : {Offset(0, 0), Offset(size.width, 0), Offset(0, size.height), Offset(size.width, size.height)})
      splashRadius_ = std::max(splashRadius_, (corner - centre).distance());
    splashCentre_ = centre;
    // Brings the ink back to full strength if an earlier ripple had begun to fade. There is one
    // ripple at a time, so a new press replaces the old one.
    fade_->setValue(0.0);
    grow_->forward(0.0);
  }

  std::unique_ptr<AnimationController> grow_, fade_;
  ListenerId growListener_ = 0, fadeListener_ = 0, modeListener_ = 0;
  // Null when the tree has no services; keyboardMode_ then stays false and focus is never shown.
  FocusManager* focusManager_ = nullptr;
  bool hovered_ = false, focused_ = false, pressed_ = false, keyboardMode_ = false;
  std::optional<Offset> splashCentre_;
  double splashRadius_ = 0;
  ControlStates reported_;
};

}  // namespace

std::shared_ptr<StateBase> InkWell::createState() const { return std::make_shared<InkWellState>(); }

}  // namespace ve
