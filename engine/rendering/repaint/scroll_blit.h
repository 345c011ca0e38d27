#pragma once
// Scrolling by moving pixels. When only a viewport's scroll offset changed, the frame moves the
// pixels already painted inside it by the scroll delta and repaints only the strip that came
// into view, plus whatever else is dirty. A viewport asks for this with requestScrollCopy()
// when its offset changes and answers scrollDeltaSinceLastPaint(); anything else that changes
// inside it is repainted where it was (moved by the copy) and where it is now.
//
// The copy must give exactly what a full repaint would, so the rule is conservative:
//  - no floating layer in the tree (their cached backdrop would have to move as well);
//  - the viewport lies wholly in the view, on whole device pixels, where it was last painted,
//    and the delta is a whole number of device pixels shorter than the viewport;
//  - every ancestor says what it paints itself (RenderObject::ownPaint()): one that does not,
//    such as a transform, an opacity group or a clip, stops the copy, and the transform to the
//    root must be a plain translation;
//  - what lies behind the viewport is one opaque colour: the nearest ancestor that fills with
//    one (the view's background, or a box filled with an opaque colour) covers the viewport,
//    and nothing painted between that fill and the viewport overlaps it. The copy moves the
//    pixels behind the content too, which is exact only when they are the same everywhere;
//  - what is painted over the viewport (later siblings of it or of an ancestor, an ancestor's
//    foreground such as a scrollbar) is repainted where it was, where the copy moved it, and
//    where it is now.
#include <optional>

#include "engine/base/geometry.h"
#include "engine/rendering/render_object.h"

namespace ve {

struct ScrollCopyPlan {
  Rect area;      // the viewport, device pixels
  int dx = 0;     // how far its pixels move, device pixels
  int dy = 0;
  Rect exposed;   // the part of `area` that no moved pixel covers
  Rect overlays;  // inside `area`: what is painted over the viewport, before and after the move
};

// Whether `viewport`'s pixels may move this frame, and how; `view` is the view in device pixels.
std::optional<ScrollCopyPlan> planScrollCopy(const RenderObject& viewport, double devicePixelRatio, const Rect& view);

// Moves the pixels of `plan.area` in `target` by the plan's delta (what moves out is lost; what
// is left behind in `plan.exposed` keeps its old pixels until repainted).
class PixelBuffer;
void moveScrolledPixels(PixelBuffer& target, const ScrollCopyPlan& plan);

}  // namespace ve
