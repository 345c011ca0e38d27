/*
 * Starts from the owner's stale regions and adds the current extents of marked nodes. A walk up
 * the ancestors decides whether a node is skipped, kept apart or merged.
 */
#include "engine/rendering/repaint/dirty_regions.h"

#include "engine/rendering/repaint/device_pixels.h"

namespace ve {

DirtyRegions collectDirtyRegions(const PipelineOwner& owner, double dpr, const RenderObject* scrolled) {
  DirtyRegions dirty{owner.staleDeviceRegion(), owner.staleBackdropRegion(), {}};
  for (RenderObject* node : owner.nodesNeedingPaint()) {
    if (node == scrolled) continue;
    // An ancestor that repaints covers this node's new extent too (a scrolled viewport only
    // repaints a strip).
    bool covered = false, inside = false;
    for (RenderObject* p = node->parent(); p && !covered && !inside; p = p->parent()) {
      // Tested before the mark, so the scrolled viewport's own mark does not count as cover. A
      // marked ancestor below it ends the walk first and does cover the node.
      inside = p == scrolled;
      covered = !inside && p->needsPaint();
    }
    if (covered) continue;
    const Rect device = deviceRectOf(*node, node->visualBounds(), dpr);
    if (inside) {
      dirty.inside = dirty.inside.expandToInclude(device);
      continue;
    }
    dirty.all = dirty.all.expandToInclude(device);
    if (!node->isOverBackdrop()) dirty.backdrop = dirty.backdrop.expandToInclude(device);
  }
  return dirty;
}

}  // namespace ve
