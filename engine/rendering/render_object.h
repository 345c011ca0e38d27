#pragma once
// The base of the render tree: tree links, the layout and paint dirty marks, transforms and
// the visual extent used to repaint only what changed.
//
// Ownership: a parent owns its children (std::unique_ptr, held by the subclass that knows its
// child model); parent() is a non-owning back pointer. attached() is true while the object is
// part of a tree driven by a PipelineOwner.
//
// Layout: an object is a relayout boundary when its size cannot affect its parent (the parent
// does not read it, the constraints are tight, or the size depends on the constraints alone).
// markNeedsLayout() marks up to the nearest boundary, which the owner lays out again.
//
// Paint: the frame repaints the union of the old and new on-screen extents of everything
// marked with markNeedsPaint() (and of everything laid out again); painting skips subtrees
// whose extent misses that region.
//
// Floating layers: an object that says isFloatingLayer() is painted, with everything painted
// after it, over a cached picture of what was painted before it (the backdrop; see
// render_view.h). Changes inside a floating layer repaint only the layer's area, restored
// from that picture, and a layer may read the backdrop's pixels (backdropReadBounds()).
// Semantics: while someone asked for them (PipelineOwner::ensureSemantics), the frame builds
// the semantics tree again around everything laid out or marked with markNeedsSemanticsUpdate().
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/rendering/hit_testing.h"
#include "engine/rendering/parent_data.h"
#include "engine/rendering/semantics/semantics_id.h"

namespace ve {

class PipelineOwner;
class PaintingContext;
class RenderBox;
struct SemanticsConfiguration;

class RenderObject : public HitTestTarget {
 public:
  RenderObject();
  ~RenderObject() override;

  // ---- Tree ------------------------------------------------------------------------------
  RenderObject* parent() const { return parent_; }
  int depth() const { return depth_; }
  bool attached() const { return owner_ != nullptr; }
  PipelineOwner* owner() const { return owner_; }
  ParentData* parentData() const { return parentData_.get(); }
  virtual RenderBox* asBox() { return nullptr; }
  virtual const RenderBox* asBox() const { return nullptr; }
  // Children in paint order (back to front).
  virtual void visitChildren(const std::function<void(RenderObject&)>& visitor) const {}

  // Child management used by the element tree. Indexes count in paint order; an index past
  // the end appends. The default implementations are for objects without children.
  virtual RenderObject* insertChild(std::unique_ptr<RenderObject> child, int index);
  virtual std::unique_ptr<RenderObject> removeChild(RenderObject& child);
  // Puts the children in the given order (which must hold exactly the current children).
  virtual void reorderChildren(const std::vector<RenderObject*>& order) {}

  void attach(PipelineOwner& owner);
  void detach();

  // ---- Layout ----------------------------------------------------------------------------
  bool needsLayout() const { return needsLayout_; }
  bool isRelayoutBoundary() const { return isRelayoutBoundary_; }
  void markNeedsLayout();
  // Lays out a relayout boundary again with its last constraints (called by the owner).
  void layoutAgain();

  // ---- Paint -----------------------------------------------------------------------------
  bool needsPaint() const { return inPaintList_; }
  void markNeedsPaint();
  // Paints this object and its children with its top-left at `offset`.
  virtual void paint(PaintingContext& context, Offset offset) {}
  // What this object draws itself, in local coordinates (children are added separately).
  virtual Rect paintBounds() const { return {}; }
  // Everything this object and its descendants draw, in local coordinates; cached.
  Rect visualBounds() const;
  // The last extent this subtree was painted at, in device pixels (empty before the first).
  const Rect& lastDeviceRect() const { return lastDeviceRect_; }

  // ---- Floating layers -------------------------------------------------------------------
  // Fixed for a type: the tree's bookkeeping reads it once, when the object is attached.
  virtual bool isFloatingLayer() const { return false; }
  // For a floating layer that shows the pixels painted beneath it: the rect it reads them
  // from, in local coordinates (may reach beyond its own extent). The frame repaints the layer
  // whenever what lies there changed.
  virtual std::optional<Rect> backdropReadBounds() const { return std::nullopt; }
  // Whether this object or a descendant it paints is a floating layer; cached like
  // visualBounds().
  bool containsFloatingLayer() const;
  // Whether this object is a floating layer or lies inside one.
  bool isOverBackdrop() const;

  // ---- Scroll copy (repaint/scroll_blit.h) -----------------------------------------------
  // What this object draws itself, besides its children. `unknown` (the default) keeps a
  // scrolled viewport beneath it from moving its pixels; `opaqueFill` fills paintBounds() with
  // one opaque colour before the children.
  enum class OwnPaint { unknown, nothing, opaqueFill };
  virtual OwnPaint ownPaint() const { return OwnPaint::unknown; }
  // For an object whose ownPaint() is known: what it draws over its children, local coordinates.
  virtual Rect foregroundBounds() const { return {}; }
  // For a viewport that asked for a scroll copy: how far its content moved on screen since it
  // was last painted (logical pixels), or nothing when it cannot tell.
  virtual std::optional<Offset> scrollDeltaSinceLastPaint() const { return std::nullopt; }

  // ---- Transforms ------------------------------------------------------------------------
  // Applies to `transform` the mapping from `child`'s coordinates to this object's.
  virtual void applyPaintTransform(const RenderObject& child, Matrix4& transform) const;
  // The transform from this object's coordinates to `ancestor`'s (the root's when null or
  // when `ancestor` is not an ancestor).
  Matrix4 transformTo(const RenderObject* ancestor = nullptr) const;

  // ---- Semantics -------------------------------------------------------------------------
  // What this object says to assistive technology (semantics_configuration.h): nothing by
  // default. An object whose answer changes calls markNeedsSemanticsUpdate().
  virtual void describeSemanticsConfiguration(SemanticsConfiguration& config) const {}
  // The children whose semantics count: all by default, none for a hidden or excluded subtree.
  virtual void visitChildrenForSemantics(const std::function<void(RenderObject&)>& visitor) const {
    visitChildren(visitor);
  }
  // The next frame builds the semantics around this object again. Layout marks what it lays
  // out; call this for a new configuration, or for a move that no layout reports (a new
  // transform or scroll offset). Does nothing while semantics are off.
  void markNeedsSemanticsUpdate();
  // The id of the node this object forms, fixed for the object's life and unique in the process.
  SemanticsId semanticsId() const;
  // What a node formed by this object covers, in its own coordinates: a box's rect.
  Rect semanticBounds() const;

  void handleEvent(const PointerEvent& event, const HitTestEntry& entry) override {}

 protected:
  // Subclasses call these when a child joins or leaves them.
  void adoptChild(RenderObject& child);
  void dropChild(RenderObject& child);
  // Gives a new child the parent data this parent's layout reads.
  virtual void setupParentData(RenderObject& child) const;
  template <class Data>
  static void ensureParentData(RenderObject& child) {
    if (!dynamic_cast<Data*>(child.parentData_.get())) child.parentData_ = std::make_unique<Data>();
  }

  virtual void performLayout() = 0;
  // How far the children's extent is cut when this object paints them (none by default).
  virtual std::optional<Rect> childClip() const { return std::nullopt; }
  // A box that draws nothing itself and cuts nothing off: laying it out again changes no pixel
  // but those of the children it moves, which repaint (and those it lays out again, which
  // repaint themselves). Others repaint their whole extent, so opening a popup over a screen
  // does not repaint the overlay that holds both.
  bool repaintsOnlyMovedChildren() const { return ownPaint() == OwnPaint::nothing && !childClip(); }
  // False when this object never paints its children (offstage).
  virtual bool paintsChildren() const { return true; }
  // Where the children are drawn, for a box that after layout repaints only the children it
  // moved (repaintsOnlyMovedChildren); empty for other boxes. Taken before performLayout().
  using ChildPlacements = std::vector<std::pair<const RenderObject*, Matrix4>>;
  ChildPlacements childPlacements() const;
  // Called by layout() of subclasses when the layout has run, with the placements from before.
  void setLaidOut(bool relayoutBoundary, const ChildPlacements& before);
  void setRelayoutBoundary(bool boundary) { isRelayoutBoundary_ = boundary; }
  // The next frame may move this viewport's painted pixels by scrollDeltaSinceLastPaint()
  // instead of repainting it (repaint/scroll_blit.h); call before marking it for paint or layout.
  void requestScrollCopy();
  // Something besides the scroll offset changed inside this viewport: repaint it whole.
  void cancelScrollCopy();
  // Forgets the cached visual extent here and in every ancestor.
  void invalidateVisualBounds();
  // Forgets what this object cached from its last layout for its parent's use (intrinsic
  // sizes); true when it had anything. The parent may have laid itself out from those values,
  // so markNeedsLayout() then marks the parent too, even past a relayout boundary.
  virtual bool dropParentLayoutCaches() { return false; }

  std::unique_ptr<ParentData> parentData_;

 private:
  friend class PipelineOwner;
  friend class PaintingContext;
  void redepthChildren();

  RenderObject* parent_ = nullptr;
  PipelineOwner* owner_ = nullptr;
  int depth_ = 0;
  bool needsLayout_ = true;
  bool isRelayoutBoundary_ = false;
  bool inLayoutList_ = false;
  bool inPaintList_ = false;
  bool inFloatingList_ = false;
  bool inSemanticsList_ = false;
  mutable SemanticsId semanticsId_ = kNoSemanticsId;
  mutable bool visualBoundsValid_ = false;
  mutable bool containsFloatingLayer_ = false;  // valid with visualBounds_
  mutable Rect visualBounds_;
  Rect lastDeviceRect_;
};

}  // namespace ve
