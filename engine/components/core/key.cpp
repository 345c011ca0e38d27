/*
 * Compares keys by identity, then by type and value, and looks up what a global key's mounted
 * element holds, giving null while none is mounted.
 */
#include "engine/components/core/key.h"

#include "engine/components/core/element.h"

namespace ve {

bool Key::operator==(const Key& other) const {
  if (impl_ == other.impl_) return true;
  if (!impl_ || !other.impl_) return false;
  const detail::KeyImpl& mine = *impl_;
  const detail::KeyImpl& theirs = *other.impl_;
  // equals() downcasts unchecked, so types must match first: an int 1 and a long 1 differ.
  if (typeid(mine) != typeid(theirs)) return false;
  return impl_->equals(*other.impl_);
}

StateBase* GlobalKey::currentStateBase() const {
  Element* e = currentElement();
  return e ? e->stateBase() : nullptr;
}

RenderObject* GlobalKey::currentRenderObject() const {
  Element* e = currentElement();
  return e ? e->renderObject() : nullptr;
}

RenderBox* GlobalKey::currentRenderBox() const {
  Element* e = currentElement();
  return e ? e->renderBox() : nullptr;
}

}  // namespace ve
