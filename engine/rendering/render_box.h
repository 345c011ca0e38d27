#pragma once
// A render object with a two-dimensional size, laid out by box constraints.
//
// Coordinates: a box's own coordinates have (0, 0) at its top-left. Its parent keeps where it
// placed the box (BoxParentData::offset, or a transform for boxes that apply one).
#include <map>
#include <utility>

#include "engine/rendering/box_constraints.h"
#include "engine/rendering/render_object.h"

namespace ve {

class RenderBox : public RenderObject {
 public:
  RenderBox* asBox() override { return this; }
  const RenderBox* asBox() const override { return this; }

  // ---- Layout ----------------------------------------------------------------------------
  bool hasSize() const { return hasSize_; }
  const Size& size() const { return size_; }
  const BoxConstraints& constraints() const { return constraints_; }
  // Lays the box out within `constraints`. Pass parentUsesSize = true when the caller's own
  // layout reads size() afterwards; otherwise the box becomes a relayout boundary.
  // Does nothing when neither the constraints nor the box changed since the last layout.
  void layout(const BoxConstraints& constraints, bool parentUsesSize = false);
  // True for boxes whose size depends on the constraints alone.
  virtual bool sizedByParent() const { return false; }

  // ---- Intrinsic sizes ------------------------------------------------------------------
  // The box's natural extents, for parents that size by their content (a menu as wide as its
  // widest row, a row measured before it is placed). They are queries: nothing is laid out.
  // - minIntrinsicWidth(h): the least width at which the content fits without overflowing,
  //   given height h (infinity for unbounded); maxIntrinsicWidth(h): the width beyond which
  //   more width gains nothing. The heights likewise, given a width.
  // Cached until the box next needs layout; a parent that read them is then laid out again.
  double minIntrinsicWidth(double height);
  double maxIntrinsicWidth(double height);
  double minIntrinsicHeight(double width);
  double maxIntrinsicHeight(double width);

  // ---- Hit testing -----------------------------------------------------------------------
  // `position` is in this box's coordinates. Adds the box (after its hit children, so the
  // deepest comes first) when the position is inside and a child or the box itself is hit.
  // A box that overrides this to be hit outside its own rect says so in hitsOutsideSize().
  virtual bool hitTest(HitTestResult& result, Offset position);
  // Whether a point outside the box's rect can hit it or its children (a transform shows its
  // child elsewhere). Parents with many children skip, without entering them, the children
  // that cannot be hit at a point.
  virtual bool hitsOutsideSize() const { return false; }
  // False when `position` (in this box's coordinates) cannot hit the box or its children.
  bool mayBeHitAt(Offset position) const { return hitsOutsideSize() || (hasSize_ && size_.contains(position)); }

  // ---- Geometry --------------------------------------------------------------------------
  Rect paintBounds() const override { return Rect::fromOffsetSize({}, size_); }
  // A point of this box in the coordinates of `ancestor` (the root when null).
  Offset localToGlobal(Offset point, const RenderObject* ancestor = nullptr) const;
  // A point in the root's coordinates in this box's; absent when the transform is singular.
  std::optional<Offset> globalToLocal(Offset point) const;
  // The box's rect in the root's coordinates: the bounds of its transformed corners.
  Rect globalRect() const { return transformTo(nullptr).transformRect(paintBounds()); }

 protected:
  virtual bool hitTestSelf(Offset position) { return false; }
  virtual bool hitTestChildren(HitTestResult& result, Offset position) { return false; }

  // sizedByParent boxes compute their size here, from constraints() only.
  virtual void performResize() { setSize(constraints_.smallest()); }
  // Sets the size (within the constraints) and lays out the children.
  void performLayout() override {
    if (!sizedByParent()) setSize(constraints_.smallest());
  }
  // Stores `s` clamped to the constraints.
  void setSize(Size s);

  // What the intrinsic queries compute when not cached; a box without content is 0 wide and
  // high. Arguments are never negative and may be infinity.
  virtual double computeMinIntrinsicWidth(double height) { return 0; }
  virtual double computeMaxIntrinsicWidth(double height) { return 0; }
  virtual double computeMinIntrinsicHeight(double width) { return 0; }
  virtual double computeMaxIntrinsicHeight(double width) { return 0; }
  bool dropParentLayoutCaches() override;
  // For a box whose content changed in a way that may leave its layout as it was: computes
  // again every intrinsic size a parent has read and says whether all came out the same. The
  // cached values are left alone; a box that finds a difference lays itself out again, which
  // drops them and lays out the parent that read them.
  bool readIntrinsicsStillHold();

 private:
  enum class Intrinsic { minWidth, maxWidth, minHeight, maxHeight };
  double intrinsic(Intrinsic kind, double argument);

  std::map<std::pair<Intrinsic, double>, double> intrinsicCache_;
  BoxConstraints constraints_;
  Size size_;
  bool hasSize_ = false;
  bool hasConstraints_ = false;
};

// The offset of a child box in its parent (from its BoxParentData).
Offset childOffset(const RenderObject& child);
void setChildOffset(RenderObject& child, Offset offset);

}  // namespace ve
