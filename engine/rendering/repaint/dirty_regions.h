#pragma once
// Where a frame's paint marks and stale rects fall, in device pixels, before any rounding.
#include "engine/base/geometry.h"
#include "engine/rendering/pipeline_owner.h"
#include "engine/rendering/render_object.h"

namespace ve {

struct DirtyRegions {
  Rect all;       // to repaint
  Rect backdrop;  // the part of it where the content beneath floating layers changed
  Rect inside;    // new extents of what changed inside `scrolled` (when given), kept apart
};

// The owner's stale regions grown by the new extent of each object marked for paint that no
// marked ancestor covers. `scrolled`, when given, is a viewport that may move its pixels: its
// own mark covers nothing (only a strip of it repaints), and what is marked inside it goes to
// `inside`.
DirtyRegions collectDirtyRegions(const PipelineOwner& owner, double dpr, const RenderObject* scrolled = nullptr);

}  // namespace ve
