#pragma once
// What a frame repaints, decided before anything is painted (RenderView::paintFrame carries it
// out). In order of preference:
//  - everything, when the view asks for it (a resize, a full repaint, a backdrop to capture);
//  - after a scroll copy (scroll_blit.h), the regions of scroll_repaint.h;
//  - otherwise the bounds of what changed in whole device pixels, grown by the floating layers
//    that read the backdrop; with floating layers, painted over the cached backdrop, which is
//    repainted only where the content beneath changed (backdrop_cache.h).
// A viewport that asked to move its pixels but cannot is repainted whole: where it and what
// changed inside it were, and where they are now.
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/rendering/pipeline_owner.h"
#include "engine/rendering/repaint/scroll_blit.h"

namespace ve {

struct RepaintPlan {
  Rect dirty;                 // the bounds of what repaints, whole device pixels; empty: nothing
  std::vector<Rect> regions;  // painted one by one, their bounds `dirty`
  // Paint over the cached backdrop, repainting it in `backdropDirty` first; otherwise each
  // region is painted in one pass over the whole tree.
  bool overBackdrop = false;
  Rect backdropDirty;
  std::optional<ScrollCopyPlan> scrollCopy;  // pixels to move in the target first
};

struct RepaintInput {
  double devicePixelRatio = 1;
  Rect view;                // the target, device pixels
  bool floating = false;    // the tree holds a floating layer
  bool everything = false;  // repaint the whole view
};

RepaintPlan planRepaint(const PipelineOwner& owner, const RepaintInput& in);

}  // namespace ve
