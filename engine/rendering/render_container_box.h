#pragma once
// A box with any number of children, kept in paint order (the last is on top). Hit testing
// goes the other way: the top-most child that is hit wins.
#include <memory>
#include <vector>

#include "engine/rendering/painting_context.h"
#include "engine/rendering/render_box.h"

namespace ve {

class RenderContainerBox : public RenderBox {
 public:
  ~RenderContainerBox() override;
  int childCount() const { return int(children_.size()); }
  RenderBox* childAt(int index) const { return children_[size_t(index)].get(); }
  // Appends a child; returns it.
  RenderBox* add(std::unique_ptr<RenderBox> child) { return insertBox(std::move(child), childCount()); }

  void visitChildren(const std::function<void(RenderObject&)>& visitor) const override {
    for (const auto& c : children_) visitor(*c);
  }
  RenderObject* insertChild(std::unique_ptr<RenderObject> child, int index) override;
  std::unique_ptr<RenderObject> removeChild(RenderObject& child) override;
  void reorderChildren(const std::vector<RenderObject*>& order) override;

 protected:
  RenderBox* insertBox(std::unique_ptr<RenderBox> child, int index);
  void paintChildren(PaintingContext& context, Offset offset);
  bool hitTestChildrenInReverse(HitTestResult& result, Offset position);

  std::vector<std::unique_ptr<RenderBox>> children_;
};

}  // namespace ve
