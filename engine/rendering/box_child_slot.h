#pragma once
// The one child place of a render object whose child is a box: the single-child boxes and the
// view at the root share it. The slot owns the child; setChild() hands the previous one back.
//
// Base is RenderObject or a subclass; the slot adopts and drops children through it.
#include <cassert>
#include <functional>
#include <memory>

#include "engine/rendering/render_box.h"

namespace ve {

template <class Base>
class BoxChildSlot : public Base {
 public:
  using Base::Base;

  RenderBox* child() const { return child_.get(); }
  // Replaces the child and hands the previous one back.
  std::unique_ptr<RenderBox> setChild(std::unique_ptr<RenderBox> child) {
    std::unique_ptr<RenderBox> old = std::move(child_);
    if (old) this->dropChild(*old);
    child_ = std::move(child);
    if (child_) this->adoptChild(*child_);
    return old;
  }

  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override {
    if (child_) visitor(*child_);
  }
  RenderObject* insertChild(std::unique_ptr<RenderObject> child, int) override {
    assert(child && child->asBox() && "This object's child must be a box.");
    assert(!child_ && "This object already has a child; wrap it or use a container box.");
    auto* box = static_cast<RenderBox*>(child.release());
    setChild(std::unique_ptr<RenderBox>(box));
    return box;
  }
  std::unique_ptr<RenderObject> removeChild(RenderObject& child) override {
    assert(&child == child_.get() && "Not this object's child.");
    if (&child != child_.get()) return nullptr;
    return setChild(nullptr);
  }

 protected:
  std::unique_ptr<RenderBox> child_;
};

}  // namespace ve
