#include "engine/components/scrolling/scrollable.h"

#include "engine/components/basic/listener.h"
#include "engine/components/core/frame_scheduler.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/focus/focus.h"
#include "engine/components/gestures/drag_gesture_recognizer.h"
#include "engine/components/gestures/pointer_signal_resolver.h"
#include "engine/components/scrolling/scroll_keyboard_actions.h"
#include "engine/runtime/event_loop.h"

namespace ve {

namespace {

// Whether `at` (view coordinates) lies on a node inside `node` that can take focus itself.
bool landsOnFocusable(const FocusNode& node, Offset at) {
  for (const FocusNode* child : node.children())
    if ((child->isFocusable() && child->rect().contains(at)) || landsOnFocusable(*child, at)) return true;
  return false;
}

class ScrollableState final : public State<Scrollable>, public ScrollContext {
 public:
  const std::shared_ptr<ScrollPosition>& position() const { return position_; }

  // ---- ScrollContext -------------------------------------------------------------------------
  BuildContext& scrollableContext() override { return context(); }
  BuildContext* notificationContext() override { return gestureKey_.currentElement(); }
  AxisDirection axisDirection() const override { return component().options.axisDirection; }
  std::weak_ptr<FrameScheduler> frameScheduler() override { return tree_ ? tree_->frames : nullptr; }
  LoopRef loop() override { return tree_ ? tree_->loop.ref() : LoopRef(); }

 protected:
  void initState() override {
    tree_ = context().services();
    behavior_ = resolveBehavior();
    const auto& controller = component().options.controller;
    position_ = std::make_shared<ScrollPosition>(*this, resolvePhysics(), controller ? controller->initialScrollOffset() : 0);
    if (controller) controller->attach(position_);
    makeRecognizer();
  }

  void didChangeDependencies() override {
    std::shared_ptr<const ScrollBehavior> behavior = resolveBehavior();
    if (behavior == behavior_) return;
    behavior_ = std::move(behavior);
    position_->setPhysics(resolvePhysics());
    if (drag_) drag_->setSupportedDevices(behavior_->dragDevices());
  }

  void didUpdateComponent(const Scrollable& old) override {
    const ScrollableOptions& now = component().options;
    if (now.controller != old.options.controller) {
      if (old.options.controller) old.options.controller->detach(*position_);
      if (now.controller) now.controller->attach(position_);
    }
    behavior_ = resolveBehavior();
    position_->setPhysics(resolvePhysics());
    if (axisOf(now.axisDirection) != axisOf(old.options.axisDirection)) {
      position_->stop();
      makeRecognizer();
    } else if (drag_) {
      drag_->setSupportedDevices(behavior_->dragDevices());
    }
  }

  void dispose() override {
    drag_.reset();
    if (const auto& controller = component().options.controller) controller->detach(*position_);
    position_->detachFromScrollable();
  }

  ComponentRef build(BuildContext& context) override {
    PointerCallbacks pointer;
    pointer.onDown = bindWeak<ScrollableState>([](ScrollableState& s, const PointerEvent& e) { s.pointerDown(e); });
    pointer.onScroll = bindWeak<ScrollableState>([](ScrollableState& s, const PointerEvent& e) { s.pointerSignal(e); });
    // Opaque: a drag may start anywhere in the viewport, also where no row is.
    ComponentRef content = make<Listener>(std::move(pointer), component().viewportBuilder(context, position_),
                                          HitTestBehavior::opaque, gestureKey_);
    // Keys reach it from itself or anything focused inside it, after what is focused had its
    // chance; a page's main vertical scrollable also takes the keys nobody else in the page
    // took. It is no stop of Tab.
    std::weak_ptr<ScrollPosition> weak = position_;
    content = make<Focus>(std::move(content),
                          FocusOptions{.node = focusNode_,
                                       .skipTraversal = true,
                                       .onKeyEvent = [weak](FocusNode&, const KeyEvent& e) {
                                         auto p = weak.lock();
                                         return p && ScrollKeyboardActions::handle(e, *p) ? KeyEventResult::handled
                                                                                          : KeyEventResult::ignored;
                                       },
                                       .keyFallback = component().options.primary && axisOf(axisDirection()) == Axis::vertical});
    ScrollableDetails details{component().options.axisDirection, component().options.controller};
    return behavior_->buildScrollbar(context, std::move(content), details);
  }

 private:
  std::shared_ptr<const ScrollBehavior> resolveBehavior() {
    const auto& own = component().options.behavior;
    return own ? own : ScrollConfiguration::of(context());
  }

  std::shared_ptr<const ScrollPhysics> resolvePhysics() {
    std::shared_ptr<const ScrollPhysics> physics = component().options.physics;
    if (!physics) physics = behavior_->physics(context());
    if (component().options.alwaysScrollable) physics = std::make_shared<AlwaysScrollableScrollPhysics>(physics);
    return physics;
  }

  // Drag along the axis, in scroll pixels: a finger moving down pulls content that starts at
  // the top back towards its start.
  double toScroll(double screenDelta) const { return isReversed(axisDirection()) ? screenDelta : -screenDelta; }

  void makeRecognizer() {
    drag_.reset();
    if (!tree_) return;
    const DragAxis axis = axisOf(axisDirection()) == Axis::vertical ? DragAxis::vertical : DragAxis::horizontal;
    drag_ = std::make_unique<DragGestureRecognizer>(GestureServices{tree_->pointerRouter, tree_->gestureArena}, axis);
    drag_->setSupportedDevices(behavior_->dragDevices());
    drag_->onStart = bindWeak<ScrollableState>([](ScrollableState& s, Offset at) { s.position_->beginDrag(at); });
    drag_->onUpdate = bindWeak<ScrollableState>(
        [](ScrollableState& s, const DragUpdate& u) { s.position_->dragBy(s.toScroll(u.delta)); });
    drag_->onEnd = bindWeak<ScrollableState>([](ScrollableState& s, double v) { s.position_->endDrag(s.toScroll(v)); });
    drag_->onCancel = bindWeak<ScrollableState>([](ScrollableState& s) { s.position_->endDrag(0); });
  }

  void pointerDown(const PointerEvent& e) {
    // A press on the list itself rather than on a control in it lets the keys scroll it, as a
    // click does on the desktop. Deepest first: a scrollable inside has taken it already.
    if (focusNode_->attached() && !landsOnFocusable(*focusNode_, e.position)) focusNode_->requestFocus();
    // Content that cannot move takes no part in the contest for the pointer.
    if (drag_ && position_->physics()->shouldAcceptUserOffset(position_->metrics())) drag_->addPointer(e);
  }

  void pointerSignal(const PointerEvent& e) {
    if (!tree_) return;
    const Offset d = e.scrollDelta;
    double delta = axisOf(axisDirection()) == Axis::vertical ? d.dy : (d.dx != 0 ? d.dx : d.dy);
    // The wheel moves what the user sees: rolling down shows what lies below.
    if (isReversed(axisDirection())) delta = -delta;
    const ScrollMetrics m = position_->metrics();
    const double target = std::clamp(m.pixels + delta, m.minScrollExtent, std::max(m.minScrollExtent, m.maxScrollExtent));
    // At its edge it leaves the wheel to a scrollable around it.
    if (!m.hasDimensions || target == m.pixels) return;
    tree_->pointerSignals.registerHandler(
        bindWeak<ScrollableState>([delta](ScrollableState& s, const PointerEvent&) { s.position_->pointerScroll(delta); }));
  }

  TreeServices* tree_ = nullptr;
  std::shared_ptr<const ScrollBehavior> behavior_;
  std::shared_ptr<ScrollPosition> position_;
  std::unique_ptr<DragGestureRecognizer> drag_;
  std::shared_ptr<FocusNode> focusNode_ = std::make_shared<FocusNode>("Scrollable");
  GlobalKey gestureKey_;
};

}  // namespace

std::shared_ptr<StateBase> Scrollable::createState() const { return std::make_shared<ScrollableState>(); }

std::shared_ptr<ScrollPosition> Scrollable::positionOfScrollable(const BuildContext& scrollable) {
  auto* state = dynamic_cast<ScrollableState*>(scrollable.state());
  return state ? state->position() : nullptr;
}

std::shared_ptr<ScrollPosition> Scrollable::positionOf(const BuildContext& context) {
  auto* state = context.findAncestorState<ScrollableState>();
  return state ? state->position() : nullptr;
}

}  // namespace ve
