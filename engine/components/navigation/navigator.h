#pragma once
// A navigator: a stack of routes over a home page, shown in its own overlay. push() returns a
// future of the popped route's result; pop() pops the current route with a result;
// maybePop() asks the current route first and respects its veto.
//
// The home route is never popped: pop() and maybePop() leave the last route in place (the
// question of leaving then belongs to whoever encloses the navigator).
//
// Observers hear of each push, pop, replace, removal and user gesture once, after the
// navigator has changed and before a popped route is disposed, so they can still read the
// popped route and its navigator.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/components/core/key.h"
#include "engine/components/core/stateful.h"
#include "engine/components/navigation/route.h"
#include "engine/runtime/event_loop.h"

namespace ve {

class NavigatorState;

class Navigator : public StatefulComponent {
 public:
  using RouteFactory = std::function<RouteRef()>;
  // `home` makes the first route when the navigator is first built.
  explicit Navigator(RouteFactory home, std::vector<std::shared_ptr<NavigatorObserver>> observers = {}, Key key = {})
      : StatefulComponent(std::move(key)), home(std::move(home)), observers(std::move(observers)) {}
  // A navigator whose home is `page` in a page route named "/".
  static std::shared_ptr<const Navigator> withHomePage(ComponentRef page,
                                                       std::vector<std::shared_ptr<NavigatorObserver>> observers = {},
                                                       Key key = {});
  const RouteFactory home;
  const std::vector<std::shared_ptr<NavigatorObserver>> observers;
  std::shared_ptr<StateBase> createState() const override;

  // The nearest navigator that encloses `context` (or is it), or null.
  static NavigatorState* of(const BuildContext& context);
  // The outermost one, or null.
  static NavigatorState* rootOf(const BuildContext& context);
};

class NavigatorState : public State<Navigator> {
 public:
  // Shows `route` above the others. The future completes with the result it is popped with.
  Future<std::any> push(RouteRef route);
  // Pops the current route with `result`. False when it is the last route or refuses.
  bool pop(std::any result = {});
  // Asks the current route whether it may be popped and pops it if so. True when the request
  // was dealt with here (popped or vetoed); false when the current route is the last one.
  bool maybePop(std::any result = {});
  bool canPop() const { return history_.size() > 1; }
  // Puts `newRoute` where `oldRoute` is, without a transition; `oldRoute` is disposed and its
  // future completes with no result.
  void replace(Route& oldRoute, RouteRef newRoute);
  // Takes `route` off the stack at once, wherever it is; its future completes with no result.
  void removeRoute(Route& route);

  // The top-most active route (null only while the navigator is being torn down).
  Route* currentRoute() const { return history_.empty() ? nullptr : history_.back().get(); }
  // The active routes, bottom first (popped routes still leaving are not among them).
  const std::vector<RouteRef>& routes() const { return history_; }
  bool contains(const Route& route) const;
  // The overlay holding every route's entries; null before the first build.
  OverlayState* overlay() const;
  EventLoop& loop() const;

  // A user gesture (a back swipe) started or stopped driving the current route.
  void didStartUserGesture();
  void didStopUserGesture();

  // A popped route's exit is over: its entries go and it is disposed (called by the route).
  void finalizeRoute(Route& route);

 protected:
  void initState() override;
  void dispose() override;
  ComponentRef build(BuildContext& context) override;

 private:
  void adopt(const RouteRef& route);
  Route* below(const Route& route) const;
  template <class F>
  void notify(F f) {
    for (const auto& o : component().observers) f(*o);
  }
  void finishDeferred();

  std::vector<RouteRef> history_;  // active routes, bottom first
  std::vector<RouteRef> leaving_;  // popped, their exit transition running
  std::vector<Route*> finishing_;  // finalized while a pop was still telling observers
  bool deferFinalize_ = false;
  GlobalKey overlayKey_;
  EventLoop* loop_ = nullptr;
};

}  // namespace ve
