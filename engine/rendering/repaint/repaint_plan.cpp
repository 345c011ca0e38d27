#include "engine/rendering/repaint/repaint_plan.h"

#include "engine/rendering/repaint/backdrop_cache.h"
#include "engine/rendering/repaint/device_pixels.h"
#include "engine/rendering/repaint/dirty_regions.h"
#include "engine/rendering/repaint/scroll_repaint.h"

namespace ve {

RepaintPlan planRepaint(const PipelineOwner& owner, const RepaintInput& in) {
  RepaintPlan plan;
  if (in.everything) {
    plan.dirty = in.view;
    plan.regions = {plan.dirty};
    return plan;
  }
  const double dpr = in.devicePixelRatio;
  // Floating layers keep a backdrop that would have to move too: no copy with them.
  const RenderObject* requested = owner.scrollCopyViewport();
  const RenderObject* scrolled = in.floating ? nullptr : requested;
  DirtyRegions regions = collectDirtyRegions(owner, dpr, scrolled);
  if (scrolled) {
    if (std::optional<ScrollCopyPlan> copy = planScrollCopy(*scrolled, dpr, in.view)) {
      if (auto parts = regionsAfterScrollCopy(*copy, in.view, owner.scrollCopyInnerStale(), regions)) {
        plan.scrollCopy = copy;
        plan.regions = std::move(*parts);
        for (const Rect& r : plan.regions) plan.dirty = plan.dirty.expandToInclude(r);
        return plan;
      }
    }
  }
  if (requested) {
    // Repainted whole after all: where it and what changed inside it were, and (when they were
    // kept apart above) where they are now.
    Rect whole = owner.scrollCopyViewportStale().expandToInclude(owner.scrollCopyInnerStale());
    if (scrolled) {
      whole = whole.expandToInclude(deviceRectOf(*scrolled, scrolled->visualBounds(), dpr));
      whole = whole.expandToInclude(regions.inside);
    }
    regions.all = regions.all.expandToInclude(whole);
    if (!requested->isOverBackdrop()) regions.backdrop = regions.backdrop.expandToInclude(whole);
  }
  plan.backdropDirty = wholePixels(regions.backdrop, in.view);
  const Rect all = in.floating
                       ? withBackdropReaders(owner.floatingLayers(), regions.all.expandToInclude(plan.backdropDirty),
                                             dpr, in.view)
                       : regions.all;
  plan.dirty = wholePixels(all, in.view);
  plan.regions = {plan.dirty};
  plan.overBackdrop = in.floating;
  return plan;
}

}  // namespace ve
