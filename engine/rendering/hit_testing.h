#pragma once
// Hit testing: which targets lie under a point, deepest first.
//
// A hit path is ordered with the front-most (deepest) target first; the targets that enclose it
// follow, and the input system may append entries of its own that are not render objects (the
// view itself). Each entry keeps the transform from the root's logical coordinates to the
// target's own, so an event can be expressed locally. Entries do not own their targets: an
// entry whose target has been destroyed reports isAlive() false and must be skipped.
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/input_event.h"

namespace ve {

struct HitTestEntry;

class HitTestTarget {
 public:
  HitTestTarget() = default;
  virtual ~HitTestTarget();
  HitTestTarget(const HitTestTarget&) = delete;
  HitTestTarget& operator=(const HitTestTarget&) = delete;

  // `event` is in the root's logical coordinates; entry.localPosition() gives the local point.
  virtual void handleEvent(const PointerEvent& event, const HitTestEntry& entry) = 0;

  // Expires when the target is destroyed.
  std::weak_ptr<const void> liveness() const;

 private:
  mutable std::shared_ptr<const int> alive_;
};

struct HitTestEntry {
  HitTestTarget* target = nullptr;
  std::weak_ptr<const void> alive;
  Matrix4 transform;  // root logical coordinates -> target's local coordinates

  bool isAlive() const { return target && !alive.expired(); }
  Offset localPosition(Offset global) const { return transform.transformPoint(global); }
};

class HitTestResult {
 public:
  const std::vector<HitTestEntry>& path() const { return path_; }
  bool empty() const { return path_.empty(); }

  // Appends `target` with the current transform.
  void add(HitTestTarget& target);

  // Runs `hitTest(result, childPosition)` for a child painted at `offset` from the current
  // target; the child's entries get the transform that includes the offset.
  template <class F>
  bool addWithPaintOffset(Offset offset, Offset position, F&& hitTest) {
    pushTransform(Matrix4::translation(-offset.dx, -offset.dy));
    bool hit = hitTest(*this, position - offset);
    popTransform();
    return hit;
  }
  // As above for a child painted through `childToParent`; a singular transform hits nothing.
  template <class F>
  bool addWithPaintTransform(const Matrix4& childToParent, Offset position, F&& hitTest) {
    Matrix4 inverse;
    if (!childToParent.invert(inverse)) return false;
    pushTransform(inverse);
    bool hit = hitTest(*this, inverse.transformPoint(position));
    popTransform();
    return hit;
  }

 private:
  void pushTransform(const Matrix4& parentToChild);
  void popTransform();
  std::vector<HitTestEntry> path_;
  std::vector<Matrix4> transforms_;  // current root -> local, innermost last
};

}  // namespace ve
