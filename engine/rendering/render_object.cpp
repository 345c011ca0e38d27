#include "engine/rendering/render_object.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <vector>

#include "engine/rendering/pipeline_owner.h"
#include "engine/rendering/render_box.h"

namespace ve {

RenderObject::RenderObject() = default;

RenderObject::~RenderObject() {
  // A subclass destroys its children before this runs; an attached object being destroyed
  // must still leave the owner's lists.
  if (owner_) owner_->forget(*this);
}

RenderObject* RenderObject::insertChild(std::unique_ptr<RenderObject>, int) {
  assert(false && "This render object takes no children; wrap it or use a container box.");
  return nullptr;
}

std::unique_ptr<RenderObject> RenderObject::removeChild(RenderObject&) {
  assert(false && "removeChild() on a render object that has no children.");
  return nullptr;
}

void RenderObject::attach(PipelineOwner& owner) {
  owner_ = &owner;
  if (isFloatingLayer()) owner.registerFloatingLayer(*this);
  // A boundary that became dirty while detached must be queued now that there is an owner.
  if (needsLayout_ && (isRelayoutBoundary_ || !parent_)) {
    needsLayout_ = false;
    markNeedsLayout();
  }
  visitChildren([&](RenderObject& child) { child.attach(owner); });
}

void RenderObject::detach() {
  if (owner_) owner_->forget(*this);
  owner_ = nullptr;
  visitChildren([](RenderObject& child) { child.detach(); });
}

void RenderObject::markNeedsLayout() {
  invalidateVisualBounds();
  const bool parentReadCaches = dropParentLayoutCaches();
  if (needsLayout_ && !parentReadCaches) return;
  const bool wasMarked = needsLayout_;
  needsLayout_ = true;
  if (parent_ && (parentReadCaches || !isRelayoutBoundary_)) {
    parent_->markNeedsLayout();
  } else if (!wasMarked && owner_) {
    owner_->scheduleLayout(*this);
  }
}

void RenderObject::layoutAgain() {
  const ChildPlacements before = childPlacements();
  performLayout();
  setLaidOut(isRelayoutBoundary_, before);
}

RenderObject::ChildPlacements RenderObject::childPlacements() const {
  ChildPlacements placements;
  if (!repaintsOnlyMovedChildren()) return placements;
  const_cast<RenderObject*>(this)->visitChildren([&](RenderObject& child) {
    Matrix4 m;
    applyPaintTransform(child, m);
    placements.emplace_back(&child, m);
  });
  return placements;
}

void RenderObject::setLaidOut(bool relayoutBoundary, const ChildPlacements& before) {
  needsLayout_ = false;
  isRelayoutBoundary_ = relayoutBoundary;
  if (owner_) ++owner_->stats().layouts;
  // Its semantics nodes may have new rects or text.
  markNeedsSemanticsUpdate();
  if (!repaintsOnlyMovedChildren()) {
    // Whatever was laid out may have moved or changed size: repaint its old and new extent.
    markNeedsPaint();
    return;
  }
  invalidateVisualBounds();
  // A child laid out again has marked itself; one that kept its layout repaints if it moved.
  // A new child is laid out, a dropped one left its extent to repaint.
  visitChildren([&](RenderObject& child) {
    Matrix4 now;
    applyPaintTransform(child, now);
    auto it = std::find_if(before.begin(), before.end(), [&](const auto& p) { return p.first == &child; });
    if (it == before.end() || !(it->second == now)) child.markNeedsPaint();
  });
}

void RenderObject::markNeedsPaint() {
  invalidateVisualBounds();
  if (inPaintList_ || !owner_) return;
  owner_->schedulePaint(*this);
}

void RenderObject::requestScrollCopy() {
  if (owner_) owner_->requestScrollCopy(*this);
}

void RenderObject::cancelScrollCopy() {
  if (owner_) owner_->cancelScrollCopy(*this);
}

void RenderObject::markNeedsSemanticsUpdate() {
  if (inSemanticsList_ || !owner_ || !owner_->semanticsEnabled()) return;
  owner_->scheduleSemantics(*this);
}

SemanticsId RenderObject::semanticsId() const {
  // Unique in the process rather than per owner, so that an id never names two objects even
  // when semantics are turned off and on again.
  static std::atomic<SemanticsId> next{1};
  if (semanticsId_ == kNoSemanticsId) semanticsId_ = next++;
  return semanticsId_;
}

Rect RenderObject::semanticBounds() const {
  const RenderBox* box = asBox();
  if (box) return box->hasSize() ? Rect::fromOffsetSize({}, box->size()) : Rect();
  return paintBounds();
}

void RenderObject::invalidateVisualBounds() {
  for (RenderObject* node = this; node && node->visualBoundsValid_; node = node->parent_)
    node->visualBoundsValid_ = false;
}

Rect RenderObject::visualBounds() const {
  if (visualBoundsValid_) return visualBounds_;
  Rect bounds = paintBounds();
  bool floating = false;
  if (paintsChildren()) {
    Rect children;
    visitChildren([&](RenderObject& child) {
      Matrix4 m;
      applyPaintTransform(child, m);
      children = children.expandToInclude(m.transformRect(child.visualBounds()));
      floating = floating || child.isFloatingLayer() || child.containsFloatingLayer_;
    });
    if (auto clip = childClip()) children = children.intersect(*clip);
    bounds = bounds.expandToInclude(children);
  }
  visualBounds_ = bounds;
  containsFloatingLayer_ = floating;
  visualBoundsValid_ = true;
  return bounds;
}

bool RenderObject::containsFloatingLayer() const {
  visualBounds();
  return containsFloatingLayer_;
}

bool RenderObject::isOverBackdrop() const {
  for (const RenderObject* node = this; node; node = node->parent_)
    if (node->inFloatingList_) return true;
  return false;
}

void RenderObject::applyPaintTransform(const RenderObject& child, Matrix4& transform) const {
  if (auto* data = dynamic_cast<const BoxParentData*>(child.parentData())) {
    if (data->offset.dx != 0 || data->offset.dy != 0) transform.translate(data->offset.dx, data->offset.dy);
  }
}

Matrix4 RenderObject::transformTo(const RenderObject* ancestor) const {
  std::vector<const RenderObject*> path;
  for (const RenderObject* node = this; node && node != ancestor; node = node->parent_) path.push_back(node);
  // path runs from this object up to (not including) the ancestor; apply top-down so that
  // the result maps this object's coordinates into the ancestor's.
  Matrix4 transform;
  if (ancestor && !path.empty() && path.back()->parent_ == ancestor) ancestor->applyPaintTransform(*path.back(), transform);
  for (size_t i = path.size(); i-- > 1;) path[i]->applyPaintTransform(*path[i - 1], transform);
  // When `ancestor` is not on the path, path.back() is the root: the transform is to the root.
  return transform;
}

void RenderObject::adoptChild(RenderObject& child) {
  assert(child.parent_ == nullptr && "The render object already has a parent.");
  setupParentData(child);
  child.parent_ = this;
  child.depth_ = depth_ + 1;
  child.redepthChildren();
  if (owner_) child.attach(*owner_);
  markNeedsLayout();
}

void RenderObject::dropChild(RenderObject& child) {
  assert(child.parent_ == this);
  // Its pixels stay until something paints over them; the parent's repaint usually does, but a
  // scroll copy would move them instead. They never reached beyond the parent's extent.
  if (owner_) owner_->addStaleRectOf(*this, child.lastDeviceRect_.intersect(lastDeviceRect_));
  child.parent_ = nullptr;
  if (child.owner_) child.detach();
  markNeedsLayout();
}

void RenderObject::setupParentData(RenderObject& child) const {
  ensureParentData<BoxParentData>(child);
}

void RenderObject::redepthChildren() {
  visitChildren([&](RenderObject& child) {
    child.depth_ = depth_ + 1;
    child.redepthChildren();
  });
}

}  // namespace ve
