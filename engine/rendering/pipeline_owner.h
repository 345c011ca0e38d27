#pragma once
// Drives the render tree's frame work: which boundaries need layout, which objects need paint
// and which device pixels the next frame must repaint. Asks for a frame through the callback
// given at construction whenever something is marked; it never polls.
//
// Semantics cost nothing until someone asks for them: ensureSemantics() turns them on for as
// long as its handle lives, and from then on each frame's flushSemantics() keeps the tree up to
// date and tells the handles' listeners what changed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/rendering/semantics/semantics_handle.h"

namespace ve {

class RenderObject;
class SemanticsOwner;
class SemanticsTree;
struct TextResources;

// What the last frame did, for diagnostics and measurements.
struct FrameStats {
  int builds = 0;   // elements rebuilt (counted by the component tree above)
  int layouts = 0;  // boxes whose layout ran
  int paints = 0;   // objects whose paint ran
  Rect repainted;   // device pixels drawn again, empty when nothing was drawn
  // The regions drawn, whose bounds `repainted` is: one, or after a scroll copy, the strip that
  // came into view apart from what changed elsewhere (a scrollbar at the side).
  std::vector<Rect> repaintedRegions;
  // Of those, where the content beneath floating layers was painted again; the rest of
  // `repainted` came from the cached backdrop. Equal to `repainted` without floating layers.
  Rect backdropRepainted;
  // Device pixels a scroll copy moved instead of repainting (repaint/scroll_blit.h); empty
  // without one.
  Rect scrollCopied;
};

class PipelineOwner {
 public:
  explicit PipelineOwner(std::function<void()> onNeedsVisualUpdate = {});
  ~PipelineOwner();
  PipelineOwner(const PipelineOwner&) = delete;
  PipelineOwner& operator=(const PipelineOwner&) = delete;

  void setOnNeedsVisualUpdate(std::function<void()> callback) { onNeedsVisualUpdate_ = std::move(callback); }

  // The fonts and glyph cache the tree's text and icons use; set by whoever drives the tree
  // before anything lays out text. The owner does not own them.
  void setTextResources(TextResources* text) { text_ = text; }
  TextResources& textResources() const;

  // True when a layout or a repaint is waiting.
  bool hasDirtyWork() const;
  // Lays out every boundary marked dirty, shallowest first.
  void flushLayout();
  bool doingLayout() const { return doingLayout_; }

  // Paint bookkeeping, read by the root when it paints a frame.
  const std::vector<RenderObject*>& nodesNeedingPaint() const { return paintList_; }
  // Device pixels that must be repainted because something was there before it changed.
  const Rect& staleDeviceRegion() const { return staleRegion_; }
  // The part of it where what changed was not in a floating layer (the backdrop is stale).
  const Rect& staleBackdropRegion() const { return staleBackdropRegion_; }
  void addStaleDeviceRect(const Rect& r, bool overBackdrop = false) {
    staleRegion_ = staleRegion_.expandToInclude(r);
    if (!overBackdrop) staleBackdropRegion_ = staleBackdropRegion_.expandToInclude(r);
  }
  // Routes the stale rect of `node` (or of a child it just dropped): inside a viewport that may
  // move its pixels this frame, it is kept apart, as the copy moves those pixels too.
  void addStaleRectOf(const RenderObject& node, const Rect& r);

  // ---- Scroll copy (repaint/scroll_blit.h) -----------------------------------------------
  // One viewport a frame may move its pixels; a second one, or a cancel, repaints both whole.
  void requestScrollCopy(RenderObject& viewport);
  // Something else changed inside `viewport`: it repaints whole this frame.
  void cancelScrollCopy(RenderObject& viewport);
  // The viewport that asked, or null (none, or cancelled).
  RenderObject* scrollCopyViewport() const { return scrollCopy_.cancelled ? nullptr : scrollCopy_.viewport; }
  // Where things inside that viewport were painted before they were marked (device pixels, of
  // the last frame).
  const Rect& scrollCopyInnerStale() const { return scrollCopy_.innerStale; }
  // The viewport's own former extent, for when the frame repaints it after all.
  const Rect& scrollCopyViewportStale() const { return scrollCopy_.viewportStale; }

  // The attached floating layers, in no particular order.
  const std::vector<RenderObject*>& floatingLayers() const { return floatingLayers_; }
  // Ends a paint pass: clears every paint mark and the stale region.
  void clearPaintMarks();

  FrameStats& stats() { return stats_; }

  // ---- Semantics -------------------------------------------------------------------------
  // The root of the tree this owner drives; the view sets itself when it attaches.
  void setRootNode(RenderObject* root);
  // Semantics stay on while the returned handle (or any other) lives; `listener`, when given,
  // receives the changes of every frame that changed the tree, until the handle goes.
  [[nodiscard]] SemanticsHandle ensureSemantics(SemanticsListener listener = {});
  bool semanticsEnabled() const;
  // The tree as of the last flushSemantics(); null while semantics are off.
  const SemanticsTree* semanticsTree() const;
  // Activates a node as a tap would (SemanticsOwner::performTap); false while semantics are
  // off or when the node has no tap action.
  bool performSemanticsTap(SemanticsId id);
  // Builds the semantics again around what was marked since the last call (after layout).
  void flushSemantics();

 private:
  friend class RenderObject;
  void scheduleLayout(RenderObject& node);
  void schedulePaint(RenderObject& node);
  void scheduleSemantics(RenderObject& node);
  void forget(RenderObject& node);  // removes a detaching node from every list
  void registerFloatingLayer(RenderObject& node);
  void cancelScrollCopy();
  void requestVisualUpdate();

  std::function<void()> onNeedsVisualUpdate_;
  TextResources* text_ = nullptr;
  std::vector<RenderObject*> layoutList_;
  std::vector<RenderObject*> batch_;  // the boundaries being laid out now
  std::vector<RenderObject*> paintList_;
  std::vector<RenderObject*> floatingLayers_;
  std::vector<RenderObject*> semanticsList_;
  RenderObject* rootNode_ = nullptr;
  // Shared with the handles, which hold it weakly: a handle may outlive this owner.
  std::shared_ptr<SemanticsOwner> semantics_;
  Rect staleRegion_;
  Rect staleBackdropRegion_;
  struct ScrollCopyRequest {
    RenderObject* viewport = nullptr;
    bool cancelled = false;
    Rect innerStale;
    Rect viewportStale;
  };
  ScrollCopyRequest scrollCopy_;
  bool doingLayout_ = false;
  FrameStats stats_;
};

}  // namespace ve
