#pragma once
// Finders pick elements out of a component tree by a predicate. The common ones are below;
// anything else (a tooltip's message, a semantics label) is a predicate too:
//   Finder byMessage("Show hints", [](const Element& e) { ... });
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/components/core/element.h"

namespace ve {

struct Finder {
  std::string description;
  std::function<bool(const Element&)> matches;
  // Skips subtrees of an offstage box (what the user cannot see), as a person looking at the
  // screen would; off for finders that want every element.
  bool skipOffstage = true;

  // All matching elements under `root` (included), depth first in child order.
  std::vector<Element*> evaluate(Element& root) const;
};

namespace find {
// Elements whose component is exactly of type T.
template <class T>
Finder byType() {
  return {std::string("type ") + typeid(T).name(), [](const Element& e) { return e.component().isExactly<T>(); }};
}
// Text components showing exactly `text`.
Finder text(std::string text);
// Text components whose text contains `part`.
Finder textContaining(std::string part);
// Elements whose component has key `key`.
Finder byKey(Key key);
// The element a predicate picks.
Finder byPredicate(std::string description, std::function<bool(const Element&)> predicate);
// Elements that match `finder` and have an ancestor matching `ancestor`.
Finder descendant(Finder ancestor, Finder finder);
}  // namespace find

}  // namespace ve
