#pragma once
// Rectangles in device pixels: the root's logical coordinates times the device pixel ratio,
// with (0, 0) at the view's top left. Half-open, as every Rect.
#include "engine/base/geometry.h"
#include "engine/rendering/render_object.h"

namespace ve {

inline Rect toDevice(const Rect& logical, double dpr) {
  return {logical.left * dpr, logical.top * dpr, logical.right * dpr, logical.bottom * dpr};
}

// `local`, in `node`'s coordinates, through the node's transform to the root.
inline Rect deviceRectOf(const RenderObject& node, const Rect& local, double dpr) {
  return toDevice(node.transformTo(nullptr).transformRect(local), dpr);
}

// The whole device pixels that `r` touches.
Rect outwardToWholePixels(const Rect& r);
// The same, inside `bounds`: a region of whole pixels, none of whose edges is blended twice.
inline Rect wholePixels(const Rect& r, const Rect& bounds) { return outwardToWholePixels(r).intersect(bounds); }

}  // namespace ve
