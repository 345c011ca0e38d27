/*
 * Keeps the stack of routes and moves each one through its life. A pushed route is adopted,
 * appended to history_, given to the overlay and then told to come in. A popped one moves to
 * leaving_, which owns it until its exit ends and finalizeRoute() disposes it; replace() and
 * removeRoute() skip that stage. While pop() is still telling observers, deferFinalize_ makes
 * finalizeRoute() queue the route in finishing_ instead, and finishDeferred() then completes the
 * work.
 */
#include "engine/components/navigation/navigator.h"

#include <algorithm>
#include <cassert>

#include "engine/components/core/tree_services.h"
#include "engine/components/navigation/page_route.h"
#include "engine/runtime/event_loop.h"

namespace ve {

std::shared_ptr<const Navigator> Navigator::withHomePage(ComponentRef page,
                                                         std::vector<std::shared_ptr<NavigatorObserver>> observers,
                                                         Key key) {
  return make<Navigator>(
      [page] { return std::make_shared<PrebuiltPageRoute>(page, RouteSettings{"/", {}}); }, std::move(observers),
      std::move(key));
}

std::shared_ptr<StateBase> Navigator::createState() const { return std::make_shared<NavigatorState>(); }

NavigatorState* Navigator::of(const BuildContext& context) {
  // The ancestor search covers what lies above, so the context's own state is checked first.
  if (auto* self = dynamic_cast<NavigatorState*>(context.state())) return self;
  return context.findAncestorState<NavigatorState>();
}

NavigatorState* Navigator::rootOf(const BuildContext& context) {
  NavigatorState* outermost = dynamic_cast<NavigatorState*>(context.state());
  context.visitAncestors([&](BuildContext& ancestor) {
    if (auto* s = dynamic_cast<NavigatorState*>(ancestor.state())) outermost = s;
    // Returning true keeps the walk going to the root, so each navigator met replaces the last and
    // the outermost one remains.
    return true;
  });
  return outermost;
}

// ---- Lifecycle -----------------------------------------------------------------------------

void NavigatorState::initState() {
  TreeServices* tree = context().services();
  assert(tree && "a navigator runs in a binding's tree");
  loop_ = tree ? &tree->loop : nullptr;
  RouteRef home = component().home ? component().home() : nullptr;
  if (!home) return;
  adopt(home);
  history_.push_back(home);
  // The home appears without a transition. There is no overlay yet, so build() hands its entries
  // over.
  home->didAdd();
  notify([&](NavigatorObserver& o) { o.didPush(*home, nullptr); });
}

void NavigatorState::dispose() {
  // Routes are disposed without completing their futures: nobody is left to show a result.
  std::vector<RouteRef> all = std::move(leaving_);
  all.insert(all.end(), history_.begin(), history_.end());
  // Both lists are empty before the first dispose(), so a route calling back finds no current
  // route and nothing to finalize. The local list keeps the routes alive meanwhile.
  history_.clear();
  for (auto& route : all) route->dispose();
}

ComponentRef NavigatorState::build(BuildContext&) {
  // The overlay reads its entries once; routes pushed before it exists are given here.
  std::vector<OverlayEntryRef> initial;
  if (!overlay())
    for (const auto& route : history_) initial.insert(initial.end(), route->entries_.begin(), route->entries_.end());
  // The same key on every build keeps the one OverlayState, together with the entries inserted
  // since.
  return make<Overlay>(std::move(initial), overlayKey_);
}

OverlayState* NavigatorState::overlay() const { return overlayKey_.currentState<OverlayState>(); }

EventLoop& NavigatorState::loop() const { return *loop_; }

bool NavigatorState::contains(const Route& route) const {
  return std::any_of(history_.begin(), history_.end(), [&](const RouteRef& r) { return r.get() == &route; });
}

Route* NavigatorState::below(const Route& route) const {
  // Starts at 1 because the bottom route has nothing below it. That route and one not on the stack
  // both give null.
  for (size_t i = 1; i < history_.size(); ++i)
    if (history_[i].get() == &route) return history_[i - 1].get();
  return nullptr;
}

void NavigatorState::adopt(const RouteRef& route) {
  assert(!route->navigator_ && "a route is shown by one navigator, once");
  // Set before install(), which may look up the navigator's services.
  route->navigator_ = this;
  route->install();
}

// ---- Operations ----------------------------------------------------------------------------

Future<std::any> NavigatorState::push(RouteRef route) {
  // A null route, or one that already has a navigator, is ignored and yields an empty future.
  if (!route || route->navigator_) return {};
  Route* previous = currentRoute();
  adopt(route);
  history_.push_back(route);
  if (OverlayState* o = overlay()) {
    o->insertAll(route->entries_);
  } else {
    // Without an overlay, the rebuild collects the new entries from history_.
    setState(nullptr);
  }
  // Runs after the entries are handed over, so the route starts its animation and asks for focus
  // with its page on the way in.
  route->didPush();
  notify([&](NavigatorObserver& o) { o.didPush(*route, previous); });
  return route->popped();
}

bool NavigatorState::pop(std::any result) {
  if (!canPop()) return false;
  RouteRef route = history_.back();
  history_.pop_back();
  // Has to happen before didPop(): a route with no exit transition calls finalizeRoute() from
  // inside it and must be found here. With [home, a] and a zero duration, a goes to leaving_, then
  // to finishing_, and is disposed by finishDeferred() after the observers have run.
  leaving_.push_back(route);
  // A route without an exit transition finishes inside didPop(); its disposal waits until the
  // observers have seen the pop.
  deferFinalize_ = true;
  if (!route->didPop(result)) {
    deferFinalize_ = false;
    // The route refused, so both lists are put back as they were.
    leaving_.pop_back();
    history_.push_back(route);
    return false;
  }
  Route* now = currentRoute();
  if (now) now->didPopNext(*route);
  notify([&](NavigatorObserver& o) { o.didPop(*route, now); });
  // Lowered before finishDeferred(), or finalizeRoute() would only queue the routes again.
  deferFinalize_ = false;
  finishDeferred();
  return true;
}

bool NavigatorState::maybePop(std::any result) {
  Route* route = currentRoute();
  if (!route) return false;
  switch (route->willPop()) {
    case RoutePopDisposition::bubble: return false;
    // A veto counts as handled, so the caller does not pass the request on to an enclosing
    // navigator.
    case RoutePopDisposition::doNotPop: return true;
    case RoutePopDisposition::pop: pop(std::move(result)); return true;
  }
  return false;
}

void NavigatorState::replace(Route& oldRoute, RouteRef newRoute) {
  auto it = std::find_if(history_.begin(), history_.end(), [&](const RouteRef& r) { return r.get() == &oldRoute; });
  if (it == history_.end() || !newRoute || newRoute->navigator_) return;
  RouteRef old = *it;
  adopt(newRoute);
  *it = newRoute;
  if (OverlayState* o = overlay()) {
    // The old route's top entry is still in the overlay and marks the place: the new entries go
    // right above it and stay below later routes. This is why the old route is disposed only
    // afterwards.
    const OverlayEntry* anchor = old->entries_.empty() ? nullptr : old->entries_.back().get();
    o->insertAll(newRoute->entries_, {.above = anchor});
  }
  newRoute->didAdd();
  old->markPopped({});
  old->dispose();
  notify([&](NavigatorObserver& o) { o.didReplace(newRoute.get(), old.get()); });
}

void NavigatorState::removeRoute(Route& route) {
  auto it = std::find_if(history_.begin(), history_.end(), [&](const RouteRef& r) { return r.get() == &route; });
  if (it == history_.end()) return;
  // Holds the route through the notification and disposal, since erasing it drops the stack's
  // reference.
  RouteRef removed = *it;
  Route* previous = it == history_.begin() ? nullptr : std::prev(it)->get();
  history_.erase(it);
  removed->markPopped({});
  notify([&](NavigatorObserver& o) { o.didRemove(*removed, previous); });
  removed->dispose();
}

void NavigatorState::didStartUserGesture() {
  if (Route* route = currentRoute()) {
    Route* previous = below(*route);
    notify([&](NavigatorObserver& o) { o.didStartUserGesture(*route, previous); });
  }
}

void NavigatorState::didStopUserGesture() {
  notify([](NavigatorObserver& o) { o.didStopUserGesture(); });
}

void NavigatorState::finalizeRoute(Route& route) {
  if (deferFinalize_) {
    finishing_.push_back(&route);
    return;
  }
  auto it = std::find_if(leaving_.begin(), leaving_.end(), [&](const RouteRef& r) { return r.get() == &route; });
  // Not found means it was finalized already or the navigator is being torn down, so nothing is
  // done twice.
  if (it == leaving_.end()) return;
  // The call comes from the route itself, so this reference keeps it alive until dispose()
  // returns.
  RouteRef done = std::move(*it);
  leaving_.erase(it);
  done->dispose();
}

void NavigatorState::finishDeferred() {
  std::vector<Route*> finishing;
  // Swapped out first, so a finalization during the loop cannot change the list being walked. The
  // bare pointers hold because leaving_ still owns the routes.
  finishing.swap(finishing_);
  for (Route* route : finishing) finalizeRoute(*route);
}

}  // namespace ve
