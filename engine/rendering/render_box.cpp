/*
 * Runs a box's layout, caches its intrinsic sizes, and answers hit tests and coordinate
 * conversions from the result. layout() stores the constraints first, because setSize() clamps to
 * them while performResize() and performLayout() run, and then passes the outcome to setLaidOut().
 * The intrinsic queries share one cache, which stays filled until dropParentLayoutCaches() empties
 * it. A child's position is kept in its parent data, which the two free functions at the end read
 * and write.
 */
#include "engine/rendering/render_box.h"

#include <cassert>
#include <cmath>

namespace ve {

void RenderBox::layout(const BoxConstraints& constraints, bool parentUsesSize) {
  // Any one of these is enough: the parent ignores the size, tight constraints or sizedByParent()
  // fix it whatever the content, or there is no parent to tell.
  bool boundary = !parentUsesSize || constraints.isTight() || sizedByParent() || !parent();
  // hasConstraints_ covers the first layout, when constraints_ holds only its default and a match
  // would mean nothing.
  if (!needsLayout() && hasConstraints_ && constraints == constraints_) {
    // Nothing to do; only whether the parent reads the size may have changed.
    if (boundary != isRelayoutBoundary()) setRelayoutBoundary(boundary);
    return;
  }
  constraints_ = constraints;
  hasConstraints_ = true;
  // Read before performLayout(), which may move the children.
  const ChildPlacements before = childPlacements();
  if (sizedByParent()) performResize();
  performLayout();
  hasSize_ = true;
  setLaidOut(boundary, before);
}

double RenderBox::minIntrinsicWidth(double height) { return intrinsic(Intrinsic::minWidth, height); }
double RenderBox::maxIntrinsicWidth(double height) { return intrinsic(Intrinsic::maxWidth, height); }
double RenderBox::minIntrinsicHeight(double width) { return intrinsic(Intrinsic::minHeight, width); }
double RenderBox::maxIntrinsicHeight(double width) { return intrinsic(Intrinsic::maxHeight, width); }

double RenderBox::intrinsic(Intrinsic kind, double argument) {
  // NaN and negative arguments would poison the cache's ordering and every sum below.
  if (!(argument >= 0)) argument = 0;
  auto key = std::make_pair(kind, argument);
  if (auto it = intrinsicCache_.find(key); it != intrinsicCache_.end()) return it->second;
  double value = 0;
  switch (kind) {
    case Intrinsic::minWidth: value = computeMinIntrinsicWidth(argument); break;
    case Intrinsic::maxWidth: value = computeMaxIntrinsicWidth(argument); break;
    case Intrinsic::minHeight: value = computeMinIntrinsicHeight(argument); break;
    case Intrinsic::maxHeight: value = computeMaxIntrinsicHeight(argument); break;
  }
  if (!std::isfinite(value) || value < 0) value = 0;
  intrinsicCache_.emplace(key, value);
  return value;
}

bool RenderBox::readIntrinsicsStillHold() {
  // Calls the compute functions directly, since intrinsic() would just return the cached value
  // under test. With nothing cached the answer is true.
  for (const auto& [key, value] : intrinsicCache_) {
    double now = 0;
    switch (key.first) {
      case Intrinsic::minWidth: now = computeMinIntrinsicWidth(key.second); break;
      case Intrinsic::maxWidth: now = computeMaxIntrinsicWidth(key.second); break;
      case Intrinsic::minHeight: now = computeMinIntrinsicHeight(key.second); break;
      case Intrinsic::maxHeight: now = computeMaxIntrinsicHeight(key.second); break;
    }
    if (now != value) return false;
  }
  return true;
}

bool RenderBox::dropParentLayoutCaches() {
  // An empty cache means no intrinsic size was read since the last drop, so no parent depends on
  // one.
  if (intrinsicCache_.empty()) return false;
  intrinsicCache_.clear();
  return true;
}

void RenderBox::setSize(Size s) {
  // With a width range of 100 to 200, a requested 250 is stored as 200.
  size_ = constraints_.constrain(s);
  hasSize_ = true;
}

bool RenderBox::hitTest(HitTestResult& result, Offset position) {
  if (!hasSize_ || !size_.contains(position)) return false;
  // hitTestSelf() is asked only when no child was hit.
  if (hitTestChildren(result, position) || hitTestSelf(position)) {
    result.add(*this);
    return true;
  }
  return false;
}

Offset RenderBox::localToGlobal(Offset point, const RenderObject* ancestor) const {
  return transformTo(ancestor).transformPoint(point);
}

std::optional<Offset> RenderBox::globalToLocal(Offset point) const {
  Matrix4 inverse;
  // A box scaled to zero width, for example, has no inverse.
  if (!transformTo(nullptr).invert(inverse)) return std::nullopt;
  return inverse.transformPoint(point);
}

Offset childOffset(const RenderObject& child) {
  const ParentData* data = child.parentData();
  const BoxParentData* box = data ? data->asBox() : nullptr;
  return box ? box->offset : Offset();
}

void setChildOffset(RenderObject& child, Offset offset) {
  BoxParentData* data = child.parentData() ? child.parentData()->asBox() : nullptr;
  assert(data && "The child has no box parent data: was it adopted by a box?");
  // Where asserts are compiled out, an offset for a child without box data is dropped.
  if (data) data->offset = offset;
}

}  // namespace ve
