#include "engine/rendering/repaint/scroll_repaint.h"

#include "engine/rendering/repaint/device_pixels.h"

namespace ve {

std::optional<std::vector<Rect>> regionsAfterScrollCopy(const ScrollCopyPlan& plan, const Rect& view,
                                                        const Rect& innerStale, const DirtyRegions& dirty) {
  const Rect& area = plan.area;
  const Offset moved(plan.dx, plan.dy);
  // What came into view, and what changed inside the viewport (moved along with it).
  const Rect inside = wholePixels(innerStale, view).shift(moved).expandToInclude(dirty.inside);
  const Rect strip = plan.exposed.expandToInclude(wholePixels(inside, area));
  // Whatever else changed over the viewport was moved along with it: repaint it there too.
  const Rect other = wholePixels(dirty.all, view);
  const Rect elsewhere =
      other.expandToInclude(other.intersect(area).shift(moved).intersect(area)).expandToInclude(plan.overlays);
  const Rect bounds = strip.expandToInclude(elsewhere);
  std::vector<Rect> parts{bounds};
  const double apart = strip.width() * strip.height() + elsewhere.width() * elsewhere.height();
  if (!strip.isEmpty() && !elsewhere.isEmpty() && apart < bounds.width() * bounds.height()) parts = {strip, elsewhere};
  for (const Rect& r : parts)
    if (r.intersect(area) == area) return std::nullopt;
  return parts;
}

}  // namespace ve
