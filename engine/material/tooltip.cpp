/*
 * Shows a control's message as a fading label in the enclosing overlay. Hovering starts a wait
 * timer that ends in show(), and a long press calls show() directly. show() inserts an overlay
 * entry and runs the fade forward; hide() only reverses the fade, and the entry goes when the fade
 * reports dismissed. So entry_ is set from the insertion until the fade-out has ended, and the
 * other methods use it to tell whether a label is up. Callbacks hold the state weakly, since
 * timers and handlers may fire late.
 */
#include "engine/material/tooltip.h"

#include "engine/components/animation/animation_controller.h"
#include "engine/components/basic/custom_single_child_layout.h"
#include "engine/components/basic/exclude_semantics.h"
#include "engine/components/basic/fade_transition.h"
#include "engine/components/basic/ignore_pointer.h"
#include "engine/components/basic/listener.h"
#include "engine/components/basic/padding.h"
#include "engine/components/basic/semantics.h"
#include "engine/components/basic/text.h"
#include "engine/components/core/frame_scheduler.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/gestures/gesture_detector.h"
#include "engine/components/hover/mouse_region.h"
#include "engine/components/navigation/overlay.h"
#include "engine/material/material_shape.h"
#include "engine/material/theme.h"
#include "engine/material/tooltip_position.h"
#include "engine/rendering/render_box.h"
#include "engine/runtime/event_loop.h"

namespace ve {
namespace {

// The label as the overlay shows it; made once per showing, so it holds values only.
ComponentRef tooltipLabel(const std::string& message, const TooltipTheme& t, TooltipPlacement placement,
                          std::shared_ptr<AnimationController> fade) {
  // The entries are dereferenced without a check, so t must be complete, as theme() makes it.
  SurfacePaint surface{
      .color = *t.backgroundColor,
      .shadows = {*t.shadow, BoxShadow{colors::transparent, Offset(), 0, 0}},
      .shape = *t.shape,
      .clip = false,
  };
  ComponentRef label = make<MaterialShape>(std::move(surface), make<Padding>(*t.padding, make<Text>(message, *t.textStyle)));
  label = make<FadeTransition>(std::move(fade), std::move(label));
  label = make<CustomSingleChildLayout>(std::make_shared<TooltipPositionDelegate>(placement), std::move(label));
  // The control already says the message; the label is only for the eye and takes no hits.
  return make<IgnorePointer>(make<ExcludeSemantics>(std::move(label)));
}

class TooltipState final : public State<Tooltip> {
 protected:
  void initState() override {
    tree_ = context().services();
    std::weak_ptr<FrameScheduler> frames = tree_ ? tree_->frames : nullptr;
    // Shared with the label's FadeTransition, because the label can stay in the overlay for a
    // moment after this state is disposed.
    fade_ = std::make_shared<AnimationController>(frames, kTooltipFadeIn, kTooltipFadeOut);
    // This ends what hide() begins: once the label has faded out fully, its entry is taken away.
    statusListener_ = fade_->status().addListener(bindWeak<TooltipState>([](TooltipState& s) {
      if (s.fade_->currentStatus() == AnimationStatus::dismissed) s.removeEntry();
    }));
  }

  void dispose() override {
    waitTimer_.cancel();
    showTimer_.cancel();
    // The listener goes before stop(), and removeEntry() is called directly below, because no
    // fade-out will run to its end after this.
    fade_->status().removeListener(statusListener_);
    fade_->stop();
    removeEntry();
  }

  ComponentRef build(BuildContext& context) override {
    MouseRegionCallbacks hover;
    hover.onEnter = bindWeak<TooltipState>([](TooltipState& s, const PointerEvent&) { s.startWaiting(); });
    hover.onExit = bindWeak<TooltipState>([](TooltipState& s, const PointerEvent&) { s.hide(); });
    PointerCallbacks pointer;
    // This acts on the pointer going down, before a gesture is recognised, so a press that becomes
    // a long press first hides the label and then shows it again.
    pointer.onDown = bindWeak<TooltipState>([](TooltipState& s, const PointerEvent&) { s.hide(); });
    GestureCallbacks gestures;
    gestures.onLongPress = bindWeak<TooltipState>([](TooltipState& s, Offset) { s.showAfterLongPress(); });

    ComponentRef content = make<Semantics>(SemanticsProperties{.tooltip = component().message()}, component().child);
    content = make<GestureDetector>(std::move(gestures), std::move(content), GestureOptions{.behavior = HitTestBehavior::translucent});
    content = make<Listener>(std::move(pointer), std::move(content), HitTestBehavior::translucent);
    return make<MouseRegion>(std::move(hover), MouseCursor::defer, std::move(content), /*opaque=*/false);
  }

 private:
  // Three layers, the first set entry winning: the component's own style, the theme's tooltip
  // entry, then the Material defaults. The last is needed because ThemeData leaves the tooltip's
  // text style unset when the app chose none.
  TooltipTheme theme() {
    const ThemeData& data = Theme::of(context());
    return component().style.withDefaults(data.tooltip).withDefaults(
        TooltipTheme::material3Defaults(data.colorScheme, data.textTheme));
  }

  void startWaiting() {
    if (!tree_) return;
    if (entry_) {  // back over it while it fades out: it comes back without a new wait
      show();
      return;
    }
    // The wait is read when the pointer enters, so a theme change during the wait does not alter
    // it.
    waitTimer_ = tree_->loop.startTimer(*theme().waitDuration, bindWeak<TooltipState>([](TooltipState& s) { s.show(); }));
  }

  // The timer ends this showing even if the pointer stays where it is. If show() found nothing to
  // show, the later hide() has no entry to fade and does no harm.
  void showAfterLongPress() {
    if (!tree_) return;
    show();
    showTimer_ = tree_->loop.startTimer(*theme().showDuration, bindWeak<TooltipState>([](TooltipState& s) { s.hide(); }));
  }

  void show() {
    waitTimer_.cancel();
    OverlayState* overlay = Overlay::of(context());
    RenderBox* box = context().renderBox();
    RenderBox* overlayBox = overlay ? overlay->renderBox() : nullptr;
    // Without an overlay or a laid-out control there is no place to put the label, and an empty
    // message has nothing to say, so the call does nothing.
    if (!tree_ || !overlayBox || !box || !box->hasSize() || component().message().empty()) return;
    if (!entry_) {
      // Both corners are taken in global coordinates, and their difference is the control's place
      // within the overlay: a control at (100, 80) in an overlay at (0, 30) gives (100, 50).
      const Offset topLeft = box->localToGlobal({}) - overlayBox->localToGlobal({});
      const TooltipTheme t = theme();
      const TooltipPlacement placement{Rect::fromOffsetSize(topLeft, box->size()), *t.verticalOffset, *t.preferBelow, *t.margin};
      auto label = tooltipLabel(component().message(), t, placement, fade_);
      // The label is built once and captured, so a change of message, theme or position shows only
      // at the next insertion.
      entry_ = std::make_shared<OverlayEntry>([label](BuildContext&) { return label; });
      overlay->insert(entry_);
      // Registered together with the entry and removed with it, so Escape is watched only while a
      // label is up.
      keyHandler_ = tree_->view.addKeyHandler(bindWeakKey());
      keyHandlerSet_ = true;
    }
    // Also reached while an earlier label is still fading out; the same entry then fades back in.
    fade_->forward();
  }

  // Escape hides a tooltip that shows; other keys pass.
  TreeView::KeyHandler bindWeakKey() {
    // The view holds this handler, so it keeps only a weak pointer and passes the key on once the
    // state is gone.
    std::weak_ptr<TooltipState> weak = std::static_pointer_cast<TooltipState>(shared_from_this());
    return [weak](const KeyEvent& e) {
      auto s = weak.lock();
      // entry_ is still set during the fade-out, so Escape is taken then too.
      if (!s || !s->mounted() || e.key != LogicalKey::escape || e.phase != KeyPhase::down || !s->entry_) return false;
      s->hide();
      return true;
    };
  }

  // Before the label is up this only cancels the wait; afterwards it starts the fade-out, and the
  // status listener does the rest.
  void hide() {
    waitTimer_.cancel();
    showTimer_.cancel();
    if (entry_) fade_->reverse();
  }

  // tree_ needs no check here: the handler and the entry are set only in show(), after it has
  // tested tree_.
  void removeEntry() {
    if (keyHandlerSet_) {
      tree_->view.removeKeyHandler(keyHandler_);
      keyHandlerSet_ = false;
    }
    if (!entry_) return;
    // Out of the overlay after the current build or teardown: the control may be leaving the
    // tree right now, and the overlay with it.
    OverlayEntryRef entry = std::move(entry_);
    entry_.reset();
    // The task owns the old entry, and entry_ is already empty, so a new show() may insert a fresh
    // label before this one is removed.
    tree_->loop.scheduleMicrotask([entry] { entry->remove(); });
  }

  std::shared_ptr<AnimationController> fade_;
  ListenerId statusListener_ = 0;
  OverlayEntryRef entry_;
  Timer waitTimer_, showTimer_;
  TreeServices* tree_ = nullptr;  // outlives the tree and so this state
  ListenerId keyHandler_ = 0;
  // Tells whether keyHandler_ names a live registration, so that removeEntry() can be called more
  // than once.
  bool keyHandlerSet_ = false;
};

}  // namespace

std::shared_ptr<StateBase> Tooltip::createState() const { return std::make_shared<TooltipState>(); }

}  // namespace ve
