/*
 * Keeps one list of routes per pointer and one global list, and hands each event first to the
 * pointer's own routes, then to the global ones. Both lists draw ids from one counter, so an id is
 * not reused between them. route() walks a copy and checks each id against the live list before
 * calling it.
 */
#include "engine/components/gestures/pointer_router.h"

#include <algorithm>

namespace ve {

PointerRouter::RouteId PointerRouter::addRoute(int64_t pointer, Route route) {
  const RouteId id = nextId_++;
  routes_[pointer].push_back({id, std::move(route)});
  return id;
}

void PointerRouter::removeRoute(int64_t pointer, RouteId id) {
  auto it = routes_.find(pointer);
  if (it == routes_.end()) return;
  std::erase_if(it->second, [id](const Entry& e) { return e.id == id; });
  // Dropping the emptied list keeps hasRoutes() true only while a route is left.
  if (it->second.empty()) routes_.erase(it);
}

PointerRouter::RouteId PointerRouter::addGlobalRoute(Route route) {
  const RouteId id = nextId_++;
  global_.push_back({id, std::move(route)});
  return id;
}

void PointerRouter::removeGlobalRoute(RouteId id) {
  std::erase_if(global_, [id](const Entry& e) { return e.id == id; });
}

bool PointerRouter::hasRoutes(int64_t pointer) const { return routes_.count(pointer) != 0; }

void PointerRouter::route(const PointerEvent& event) {
  // Copies, so a route may add or remove routes (its own too) while it runs; a route removed
  // during this event does not run later in it.
  auto stillThere = [](const std::vector<Entry>* list, RouteId id) {
    return list && std::any_of(list->begin(), list->end(), [id](const Entry& e) { return e.id == id; });
  };
  if (auto it = routes_.find(event.pointerId); it != routes_.end()) {
    const std::vector<Entry> copy = it->second;
    for (const Entry& e : copy) {
      // Looked up afresh for each entry, because the previous route may have erased the pointer's
      // whole list.
      auto now = routes_.find(event.pointerId);
      if (stillThere(now == routes_.end() ? nullptr : &now->second, e.id)) e.route(event);
    }
  }
  const std::vector<Entry> copy = global_;
  for (const Entry& e : copy)
    if (stillThere(&global_, e.id)) e.route(event);
}

}  // namespace ve
