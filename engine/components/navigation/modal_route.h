#pragma once
// A route that shows a page in the navigator's overlay, driven by its own animation from 0 to
// 1 when pushed and back to 0 when popped, with an optional barrier below the page that
// blocks input to the routes beneath.
//
// The page is built once per change of the route's state, not per frame: transitions are
// components that listen to the animation themselves (a fade repaints, nothing rebuilds).
// While the exit transition runs, the page ignores pointers. An opaque route's page entry
// becomes opaque only once it has fully come in, so the route below stays painted under a
// transition. The page has a focus scope of its own, which takes the focus when the route is
// shown; the barrier blocks the semantics of what lies below.
#include <chrono>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/components/animation/animation_controller.h"
#include "engine/components/core/inherited.h"
#include "engine/components/focus/focus_scope_node.h"
#include "engine/components/navigation/route.h"

namespace ve {

class ModalRoute : public Route {
 public:
  using Route::Route;
  ~ModalRoute() override;

  // The nearest modal route that encloses `context`, or null.
  static ModalRoute* of(const BuildContext& context);

  virtual Duration transitionDuration() const = 0;
  virtual Duration reverseTransitionDuration() const { return transitionDuration(); }
  // The barrier beneath the page: none for a page route.
  virtual bool hasBarrier() const = 0;
  virtual bool barrierDismissible() const { return false; }
  virtual std::optional<Color> barrierColor() const { return std::nullopt; }
  // What a screen reader says for the barrier ("Close hints").
  virtual std::string barrierLabel() const { return {}; }
  // Whether the page keeps its state while another opaque route covers it.
  virtual bool maintainState() const { return true; }

  // The route's animation: 0 before it comes in, 1 once shown, back to 0 as it leaves.
  // Null before install().
  const std::shared_ptr<AnimationController>& animation() const { return animation_; }
  // True between didPop() and the end of the exit transition.
  bool isPopping() const { return popping(); }
  Element* subtreeRoot() const override { return scope_; }

  // Builds the page again (the route's own state changed).
  void changedInternalState();
  // The focus scope the page is shown in: focus moves into it when the route is shown and
  // comes back to it (to the control inside that had it) when the route above is popped.
  const std::shared_ptr<FocusScopeNode>& focusScope() const { return focusScope_; }

  void install() override;
  void didPush() override;
  void didAdd() override;
  bool didPop(const std::any& result) override;
  void didPopNext(Route& next) override;
  void dispose() override;

 protected:
  virtual ComponentRef buildPage(BuildContext& context, const std::shared_ptr<AnimationController>& animation) = 0;
  // Wraps the page in its transition; the page as it is by default.
  virtual ComponentRef buildTransitions(BuildContext& context, const std::shared_ptr<AnimationController>& animation,
                                        ComponentRef child) {
    return child;
  }
  std::vector<OverlayEntryRef> createOverlayEntries() override;

 private:
  friend class ModalScopeState;
  friend class RouteFocusOnShowState;
  void takeFocusIfAsked();
  void animationStatusChanged(AnimationStatus status);

  std::shared_ptr<AnimationController> animation_;
  ListenerId statusListener_ = 0;
  OverlayEntryRef pageEntry_;
  OverlayEntryRef barrierEntry_;
  Element* scope_ = nullptr;  // the page's scope element while built
  std::shared_ptr<FocusScopeNode> focusScope_ = std::make_shared<FocusScopeNode>();
  bool focusWhenShown_ = false;
};

// Below a modal route's page: tells the content which route it is in.
class RouteScope : public InheritedComponent {
 public:
  RouteScope(ModalRoute* route, ComponentRef child) : InheritedComponent(std::move(child)), route(route) {}
  ModalRoute* const route;
  bool updateShouldNotify(const InheritedComponent& old) const override {
    return static_cast<const RouteScope&>(old).route != route;
  }
};

}  // namespace ve
