#include "engine/rendering/render_container_box.h"

#include <algorithm>
#include <cassert>

namespace ve {

RenderContainerBox::~RenderContainerBox() = default;

RenderBox* RenderContainerBox::insertBox(std::unique_ptr<RenderBox> child, int index) {
  assert(child);
  RenderBox* raw = child.get();
  index = std::clamp(index, 0, childCount());
  children_.insert(children_.begin() + index, std::move(child));
  adoptChild(*raw);
  return raw;
}

RenderObject* RenderContainerBox::insertChild(std::unique_ptr<RenderObject> child, int index) {
  assert(child && child->asBox() && "A box's child must be a box.");
  return insertBox(std::unique_ptr<RenderBox>(static_cast<RenderBox*>(child.release())), index);
}

std::unique_ptr<RenderObject> RenderContainerBox::removeChild(RenderObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
  assert(it != children_.end() && "removeChild() of an object that is not a child.");
  if (it == children_.end()) return nullptr;
  std::unique_ptr<RenderBox> taken = std::move(*it);
  children_.erase(it);
  dropChild(*taken);
  return taken;
}

void RenderContainerBox::reorderChildren(const std::vector<RenderObject*>& order) {
  assert(order.size() == children_.size());
  bool same = true;
  for (size_t i = 0; i < order.size() && same; ++i) same = order[i] == children_[i].get();
  if (same || order.size() != children_.size()) return;
  std::vector<std::unique_ptr<RenderBox>> reordered;
  reordered.reserve(children_.size());
  for (RenderObject* wanted : order) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == wanted; });
    assert(it != children_.end());
    if (it == children_.end()) return;
    reordered.push_back(std::move(*it));
  }
  children_ = std::move(reordered);
  // The order is the paint order: what overlaps is drawn anew even where nothing moved.
  markNeedsPaint();
  markNeedsLayout();
}

void RenderContainerBox::paintChildren(PaintingContext& context, Offset offset) {
  for (const auto& c : children_) context.paintChild(*c, offset + childOffset(*c));
}

bool RenderContainerBox::hitTestChildrenInReverse(HitTestResult& result, Offset position) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    RenderBox& c = **it;
    const Offset offset = childOffset(c);
    // A screen of many controls asks for each point: entering every child (its transform
    // composed, its own test called) only to find the point outside would cost more than all
    // the rest of the test.
    if (!c.mayBeHitAt(position - offset)) continue;
    bool hit = result.addWithPaintOffset(offset, position, [&](HitTestResult& r, Offset p) { return c.hitTest(r, p); });
    if (hit) return true;
  }
  return false;
}

}  // namespace ve
