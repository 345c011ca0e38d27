/*
 * Puts a route's page, and a barrier if it has one, into overlay entries and ties both to one
 * animation. The navigator drives the order: install() makes the animation, then didPush() runs it
 * forward or didAdd() jumps to its end, and didPop() reverses it. Status changes come back through
 * animationStatusChanged(), which sets the page entry's opacity and ends a pop. The widgets read
 * popping() from the route when they are built, so a change of that state needs a rebuild to show.
 */
#include "engine/components/navigation/modal_route.h"

#include "engine/components/basic/fade_transition.h"
#include "engine/components/basic/ignore_pointer.h"
#include "engine/components/core/frame_scheduler.h"
#include "engine/components/core/stateful.h"
#include "engine/components/core/tree_services.h"
#include "engine/components/focus/focus_scope.h"
#include "engine/components/navigation/modal_barrier.h"
#include "engine/components/navigation/navigator.h"

namespace ve {

// The first thing mounted inside the page's focus scope, once that scope is attached: moves the
// focus into the scope when the route asked for it.
class RouteFocusOnShow : public StatefulComponent {
 public:
  RouteFocusOnShow(ModalRoute* route, ComponentRef child) : route(route), child(std::move(child)) {}
  ModalRoute* const route;
  const ComponentRef child;
  std::shared_ptr<StateBase> createState() const override;
};

class RouteFocusOnShowState : public State<RouteFocusOnShow> {
 protected:
  // Picks up a focus request that didPush() or didAdd() left pending because the scope was not
  // attached yet. If they already took the focus, the flag is down and this does nothing.
  void initState() override { component().route->takeFocusIfAsked(); }
  ComponentRef build(BuildContext&) override { return component().child; }
};

std::shared_ptr<StateBase> RouteFocusOnShow::createState() const { return std::make_shared<RouteFocusOnShowState>(); }

// ---- The page's scope ----------------------------------------------------------------------

// Holds the route alive while its page is in the tree, tells the route where its content
// begins, and builds the page.
class ModalScope : public StatefulComponent {
 public:
  explicit ModalScope(std::shared_ptr<ModalRoute> route) : route(std::move(route)) {}
  const std::shared_ptr<ModalRoute> route;
  std::shared_ptr<StateBase> createState() const override;
};

class ModalScopeState : public State<ModalScope> {
 public:
  // Lets changedInternalState() ask for a rebuild from outside. No state is changed here, since
  // build() reads all it needs from the route.
  void rebuild() { setState(nullptr); }

 protected:
  void initState() override { component().route->scope_ = static_cast<Element*>(&context()); }
  void dispose() override {
    // Clears the pointer only if it still names this element, so a scope going away cannot wipe
    // out one that has registered since.
    if (component().route->scope_ == static_cast<Element*>(&context())) component().route->scope_ = nullptr;
  }
  ComponentRef build(BuildContext& context) override {
    ModalRoute& route = *component().route;
    // The context passed on is this scope's own, which lies above the RouteScope made below.
    ComponentRef page = route.buildTransitions(context, route.animation(), route.buildPage(context, route.animation()));
    ComponentRef focus = make<FocusScope>(make<RouteFocusOnShow>(&route, std::move(page)),
                                          FocusScopeOptions{.node = route.focusScope(), .debugLabel = route.settings().name});
    // The IgnorePointer is there whether or not the route is popping. Only its flag changes, so
    // the tree keeps its shape when a pop starts.
    return make<RouteScope>(&route, make<IgnorePointer>(std::move(focus), route.popping()));
  }
};

std::shared_ptr<StateBase> ModalScope::createState() const { return std::make_shared<ModalScopeState>(); }



// ---- The route -----------------------------------------------------------------------------

ModalRoute::~ModalRoute() = default;

ModalRoute* ModalRoute::of(const BuildContext& context) {
  const RouteScope* scope = context.findInherited<RouteScope>();
  return scope ? scope->route : nullptr;
}

void ModalRoute::install() {
  // Needs navigator_ to be set, which adopt() does before it calls install().
  TreeServices* tree = navigator() ? navigator()->context().services() : nullptr;
  std::weak_ptr<FrameScheduler> frames = tree ? tree->frames : nullptr;
  animation_ = std::make_shared<AnimationController>(frames, transitionDuration(), reverseTransitionDuration());
  // The listener captures a bare this, so dispose() has to remove it before the route goes.
  statusListener_ = animation_->status().addListener([this] { animationStatusChanged(animation_->currentStatus()); });
  Route::install();
}

std::vector<OverlayEntryRef> ModalRoute::createOverlayEntries() {
  // The route owns these entries, so a strong reference in their builders would form a cycle and
  // keep it alive for good. The cast relies on the route being held by a shared_ptr.
  std::weak_ptr<ModalRoute> weak = std::static_pointer_cast<ModalRoute>(shared_from_this());
  std::vector<OverlayEntryRef> entries;
  if (hasBarrier()) {
    barrierEntry_ = std::make_shared<OverlayEntry>([weak](BuildContext&) -> ComponentRef {
      auto route = weak.lock();
      if (!route) return nullptr;
      auto dismiss = [weak] {
        auto r = weak.lock();
        // maybePop() acts on whichever route is current. Without the isCurrent() check, a second
        // tap on a barrier that is already leaving would reach the route beneath.
        if (r && r->isCurrent() && r->navigator()) r->navigator()->maybePop();
      };
      ComponentRef barrier = make<ModalBarrier>(route->barrierColor(), route->barrierDismissible(), dismiss, route->barrierLabel());
      // A scrim fades with the route; a clear barrier has nothing to fade.
      if (route->barrierColor()) barrier = make<FadeTransition>(route->animation(), barrier);
      return make<IgnorePointer>(barrier, route->popping());
    });
    entries.push_back(barrierEntry_);
  }
  // Added after the barrier so that the page lies above it. The entry starts out not opaque, and
  // animationStatusChanged() raises that once the route is fully in.
  pageEntry_ = std::make_shared<OverlayEntry>(
      [weak](BuildContext&) -> ComponentRef {
        auto route = weak.lock();
        return route ? make<ModalScope>(route) : nullptr;
      },
      false, maintainState());
  entries.push_back(pageEntry_);
  return entries;
}

void ModalRoute::didPush() {
  focusWhenShown_ = true;
  takeFocusIfAsked();  // already built (pushed before the navigator's first frame)
  animation_->forward();
}

void ModalRoute::takeFocusIfAsked() {
  // The request is used up once: whichever caller first finds the scope attached lowers the flag,
  // and later calls do nothing.
  if (!focusWhenShown_ || !focusScope_->attached()) return;
  focusWhenShown_ = false;
  focusScope_->requestFocus();
}

void ModalRoute::didPopNext(Route&) {
  if (focusScope_->attached()) focusScope_->requestFocus();
}

void ModalRoute::didAdd() {
  focusWhenShown_ = true;
  takeFocusIfAsked();
  animation_->setValue(1.0);
  // Called directly so that the entry's opacity is settled here, without depending on setValue()
  // to report a status.
  animationStatusChanged(animation_->currentStatus());
}

bool ModalRoute::didPop(const std::any& result) {
  // Comes first because the rebuilds below and the check that ends the pop both read popping().
  markPopped(result);
  // The page and barrier stop taking input at once, while they fade out.
  if (barrierEntry_) barrierEntry_->markNeedsBuild();
  changedInternalState();
  // Must precede the exit, or the route below would stay unpainted behind a fading page.
  if (pageEntry_) pageEntry_->setOpaque(false);
  animation_->reverse();  // a reverse duration of 0 finishes the pop within this call
  return true;
}

void ModalRoute::animationStatusChanged(AnimationStatus status) {
  if (pageEntry_) pageEntry_->setOpaque(opaque() && status == AnimationStatus::completed);
  // Being dismissed is not enough to end the route; it must also have been popped.
  if (status == AnimationStatus::dismissed && popping()) finishPop();
}

void ModalRoute::changedInternalState() {
  // With no page built there is nothing to refresh, as a later build reads the route's state
  // afresh.
  if (scope_) {
    if (auto* state = dynamic_cast<ModalScopeState*>(scope_->stateBase())) state->rebuild();
  }
}

void ModalRoute::dispose() {
  // The listener goes before stop(), so stopping cannot call back into a route that is being taken
  // apart.
  if (animation_ && statusListener_) animation_->status().removeListener(statusListener_);
  statusListener_ = 0;
  if (animation_) animation_->stop();
  Route::dispose();
  pageEntry_.reset();
  barrierEntry_.reset();
}

}  // namespace ve
