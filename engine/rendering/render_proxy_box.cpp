/*
 * Owns at most one child and passes it in and out as a unique_ptr; inserting and removing both go
 * through setChild(), which keeps dropChild() and adoptChild() paired.
 */
#include "engine/rendering/render_proxy_box.h"

#include <cassert>

namespace ve {

RenderSingleChildBox::~RenderSingleChildBox() = default;

std::unique_ptr<RenderBox> RenderSingleChildBox::setChild(std::unique_ptr<RenderBox> child) {
  std::unique_ptr<RenderBox> old = std::move(child_);
  // The old child is dropped while still alive, and then handed to the caller.
  if (old) dropChild(*old);
  child_ = std::move(child);
  if (child_) adoptChild(*child_);
  return old;
}

RenderObject* RenderSingleChildBox::insertChild(std::unique_ptr<RenderObject> child, int) {
  assert(child && child->asBox() && "A box's child must be a box.");
  assert(!child_ && "This box already has a child.");
  auto* box = static_cast<RenderBox*>(child.release());
  setChild(std::unique_ptr<RenderBox>(box));
  return box;
}

std::unique_ptr<RenderObject> RenderSingleChildBox::removeChild(RenderObject& child) {
  assert(&child == child_.get());
  // With asserts compiled out, a box that is not the child is left alone and null is returned.
  if (&child != child_.get()) return nullptr;
  return setChild(nullptr);
}

}  // namespace ve
