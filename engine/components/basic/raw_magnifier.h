#pragma once
// A lens of `size` that shows the pixels painted beneath it, scaled by `magnification` about a
// focal point (an offset from its centre), clipped to the decoration's shape, with its border,
// its shadows and `child` over the magnified pixels. See render_magnifier.h for how it repaints
// and render_view.h for the cached backdrop it reads.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_magnifier.h"

namespace ve {

class RawMagnifier : public SingleChildRenderObjectComponentOf<RenderMagnifier> {
 public:
  RawMagnifier(Size size, double magnification, Offset focalPointOffset = {}, MagnifierDecoration decoration = {},
               ComponentRef child = nullptr, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)),
        size(size),
        magnification(magnification),
        focalPointOffset(focalPointOffset),
        decoration(std::move(decoration)) {}
  const Size size;
  const double magnification;
  const Offset focalPointOffset;
  const MagnifierDecoration decoration;

  std::unique_ptr<RenderMagnifier> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderMagnifier>();
  }
  void configureRenderObject(BuildContext&, RenderMagnifier& r) const override {
    r.setPreferredSize(size);
    r.setMagnification(magnification);
    r.setFocalPointOffset(focalPointOffset);
    r.setDecoration(decoration);
  }
};

}  // namespace ve
