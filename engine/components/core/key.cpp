#include "engine/components/core/key.h"

#include "engine/components/core/element.h"

namespace ve {

bool Key::operator==(const Key& other) const {
  if (impl_ == other.impl_) return true;
  if (!impl_ || !other.impl_) return false;
  if (typeid(*impl_) != typeid(*other.impl_)) return false;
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
