#pragma once
// Keys tell reconciliation which old element a new component continues.
//
// - No key (the default) matches any other keyless component of the same type at the same
//   place among its siblings.
// - Key::value(v) matches another value key of the same value type and an equal value.
// - A GlobalKey is unique in the whole tree and reaches its mounted element, that element's
//   state and its render object from anywhere. Copies of a GlobalKey are the same key.
//   Moving a globally keyed component to another parent creates a new element there (its
//   state starts afresh); mounting one global key twice at once is a programming error.
#include <cstddef>
#include <functional>
#include <memory>
#include <typeinfo>

namespace ve {

class Element;
class StateBase;
class RenderObject;
class RenderBox;

namespace detail {
struct KeyImpl {
  virtual ~KeyImpl() = default;
  virtual bool equals(const KeyImpl& other) const = 0;  // other has the same dynamic type
  virtual size_t hash() const = 0;
};

template <class T>
struct ValueKeyImpl final : KeyImpl {
  explicit ValueKeyImpl(T v) : value(std::move(v)) {}
  bool equals(const KeyImpl& other) const override { return value == static_cast<const ValueKeyImpl&>(other).value; }
  size_t hash() const override { return std::hash<T>{}(value); }
  T value;
};

struct GlobalKeyImpl final : KeyImpl {
  bool equals(const KeyImpl& other) const override { return this == &other; }
  size_t hash() const override { return std::hash<const void*>{}(this); }
  Element* element = nullptr;  // the mounted element, cleared when it unmounts
};
}  // namespace detail

class Key {
 public:
  Key() = default;  // no key
  template <class T>
  static Key value(T v) {
    Key k;
    k.impl_ = std::make_shared<detail::ValueKeyImpl<T>>(std::move(v));
    return k;
  }

  explicit operator bool() const { return impl_ != nullptr; }
  bool operator==(const Key& other) const;
  size_t hash() const {
    if (!impl_) return 0;
    const detail::KeyImpl& impl = *impl_;
    return impl.hash() ^ typeid(impl).hash_code();
  }
  bool isGlobal() const { return dynamic_cast<const detail::GlobalKeyImpl*>(impl_.get()) != nullptr; }

 protected:
  std::shared_ptr<detail::KeyImpl> impl_;
  friend class Element;
};

struct KeyHash {
  size_t operator()(const Key& k) const { return k.hash(); }
};

class GlobalKey : public Key {
 public:
  GlobalKey() { impl_ = std::make_shared<detail::GlobalKeyImpl>(); }

  // Null when no component with this key is mounted.
  Element* currentElement() const { return global().element; }
  StateBase* currentStateBase() const;
  template <class S>
  S* currentState() const {
    return dynamic_cast<S*>(currentStateBase());
  }
  // The first render object at or below the element.
  RenderObject* currentRenderObject() const;
  RenderBox* currentRenderBox() const;

 private:
  detail::GlobalKeyImpl& global() const { return static_cast<detail::GlobalKeyImpl&>(*impl_); }
};

}  // namespace ve
