#pragma once
// Routes a pointer's events to whoever asked for them (gesture recognizers), after the hit
// path has seen each event. Routes are per pointer id; global routes see every pointer.
// A route added or removed while an event is being routed takes effect from the next event.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/base/input_event.h"

namespace ve {

class PointerRouter {
 public:
  using Route = std::function<void(const PointerEvent&)>;
  using RouteId = uint64_t;

  [[nodiscard]] RouteId addRoute(int64_t pointer, Route route);
  void removeRoute(int64_t pointer, RouteId id);
  [[nodiscard]] RouteId addGlobalRoute(Route route);
  void removeGlobalRoute(RouteId id);
  bool hasRoutes(int64_t pointer) const;

  void route(const PointerEvent& event);

 private:
  struct Entry {
    RouteId id;
    Route route;
  };
  std::map<int64_t, std::vector<Entry>> routes_;
  std::vector<Entry> global_;
  RouteId nextId_ = 1;
};

}  // namespace ve
