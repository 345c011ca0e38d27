#pragma once
// Paints with painter objects behind and in front of its child. A new painter repaints when
// it is of another type or its shouldRepaint() says so.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_custom_paint.h"

namespace ve {

class CustomPaint : public SingleChildRenderObjectComponentOf<RenderCustomPaint> {
 public:
  CustomPaint(std::shared_ptr<const CustomPainter> painter, ComponentRef child = nullptr, Size size = {},
              std::shared_ptr<const CustomPainter> foregroundPainter = nullptr, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)),
        painter(std::move(painter)),
        foregroundPainter(std::move(foregroundPainter)),
        size(size) {}
  const std::shared_ptr<const CustomPainter> painter;
  const std::shared_ptr<const CustomPainter> foregroundPainter;
  const Size size;  // without a child

  std::unique_ptr<RenderCustomPaint> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderCustomPaint>(painter, foregroundPainter, size);
  }
  void configureRenderObject(BuildContext&, RenderCustomPaint& box) const override {
    box.setPainter(painter);
    box.setForegroundPainter(foregroundPainter);
    box.setPreferredSize(size);
  }
};

}  // namespace ve
