#pragma once
// A value that depends on a control's states: either one value for all of them or a rule
// that picks by state set (the first matching case of a list, say). Themes store these for
// colours, sides, elevations and the like; a control resolves them with its current states.
//
// A default-constructed property resolves to T{}.
#include <functional>
#include <memory>
#include <utility>

#include "engine/material/control_state.h"

namespace ve {

template <class T>
class StateProperty {
 public:
  using Rule = std::function<T(ControlStates)>;

  StateProperty() : StateProperty(T{}) {}
  // One value whatever the states (implicit, so a plain value can stand where a property goes).
  StateProperty(T value) : rule_(std::make_shared<Rule>([v = std::move(value)](ControlStates) { return v; })) {}
  static StateProperty resolveWith(Rule rule) {
    StateProperty p;
    p.rule_ = std::make_shared<Rule>(std::move(rule));
    return p;
  }

  T resolve(ControlStates states) const { return (*rule_)(states); }

  // A property that resolves both and blends the results with `blend(a, b, t)`.
  template <class Blend>
  static StateProperty lerp(const StateProperty& a, const StateProperty& b, double t, Blend blend) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return resolveWith([a, b, t, blend](ControlStates s) { return blend(a.resolve(s), b.resolve(s), t); });
  }

 private:
  // Shared and immutable, so copies of a theme are cheap.
  std::shared_ptr<const Rule> rule_;
};

}  // namespace ve
