#pragma once
// Boxes with at most one child.
//
// RenderSingleChildBox owns the child. RenderProxyBox gives the child its own constraints,
// takes the child's size (the smallest size without a child), paints the child where it
// is and forwards hit tests: the base of the boxes that only add an effect.
#include <memory>

#include "engine/rendering/painting_context.h"
#include "engine/rendering/render_box.h"

namespace ve {

class RenderSingleChildBox : public RenderBox {
 public:
  ~RenderSingleChildBox() override;
  RenderBox* child() const { return child_.get(); }
  // Replaces the child and hands the previous one back.
  std::unique_ptr<RenderBox> setChild(std::unique_ptr<RenderBox> child);

  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override {
    if (child_) visitor(*child_);
  }
  RenderObject* insertChild(std::unique_ptr<RenderObject> child, int index) override;
  std::unique_ptr<RenderObject> removeChild(RenderObject& child) override;

 protected:
  std::unique_ptr<RenderBox> child_;
};

class RenderProxyBox : public RenderSingleChildBox {
 public:
  void paint(PaintingContext& context, Offset offset) override {
    if (child_) context.paintChild(*child_, offset);
  }

 protected:
  void performLayout() override {
    if (child_) {
      child_->layout(constraints(), true);
      setSize(child_->size());
    } else {
      setSize(constraints().smallest());
    }
  }
  bool hitTestChildren(HitTestResult& result, Offset position) override {
    return child_ && child_->hitTest(result, position);
  }
};

}  // namespace ve
