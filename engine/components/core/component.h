#pragma once
// Components describe part of the user interface. They are immutable: every field is fixed
// at construction, and a change is a new component. They are shared as
// std::shared_ptr<const Component>; the element tree keeps the one it was last given.
#include <memory>
#include <typeinfo>
#include <utility>

#include "engine/components/core/key.h"

namespace ve {

class Element;
class Component;
using ComponentRef = std::shared_ptr<const Component>;

class Component {
 public:
  explicit Component(Key key = {}) : key_(std::move(key)) {}
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  const Key& key() const { return key_; }
  // A new element for this component; the framework mounts it.
  virtual std::unique_ptr<Element> createElement() const = 0;

  // True when this component's dynamic type is exactly T (not a subtype of it).
  template <class T>
  bool isExactly() const {
    return typeid(*this) == typeid(T);
  }

 private:
  Key key_;
};

// Whether an element showing `oldComponent` can take `newComponent`: the same dynamic type
// and equal keys.
inline bool canUpdate(const Component& oldComponent, const Component& newComponent) {
  return typeid(oldComponent) == typeid(newComponent) && oldComponent.key() == newComponent.key();
}

// Shorthand for building a component: make<Padding>(EdgeInsets::all(8), child).
template <class T, class... Args>
std::shared_ptr<const T> make(Args&&... args) {
  return std::make_shared<const T>(std::forward<Args>(args)...);
}

}  // namespace ve
