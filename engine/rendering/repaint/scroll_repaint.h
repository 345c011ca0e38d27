#pragma once
// What a frame repaints after a scroll copy has moved a viewport's pixels (scroll_blit.h): the
// strip that came into view, with what changed inside the viewport where it is now; and
// whatever else changed, where it was, where the copy moved it, and what is painted over the
// viewport. As two regions when that draws less than their bounds would (a scrollbar's thumb
// at the side, far from the strip); where the two overlap, the second paints the same pixels
// again.
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/rendering/repaint/dirty_regions.h"
#include "engine/rendering/repaint/scroll_blit.h"

namespace ve {

// The regions, in whole device pixels inside `view`, or nothing when one of them would cover
// the whole viewport: the copy saves nothing then, and is not made. `innerStale` is where
// things inside the viewport were painted before they changed (last frame's device pixels);
// `dirty` was collected with the viewport as the scrolled one.
std::optional<std::vector<Rect>> regionsAfterScrollCopy(const ScrollCopyPlan& plan, const Rect& view,
                                                        const Rect& innerStale, const DirtyRegions& dirty);

}  // namespace ve
