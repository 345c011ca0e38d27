#pragma once
// A lens: shows, inside its own box, the pixels painted beneath it in the same frame, scaled by
// `magnification` about a focal point, clipped to its shape, with shadows around it, a border
// inside its edge and its child painted over the magnified pixels (clipped to the shape too).
//
// It is a floating layer (render_object.h, render_view.h): the view keeps the pixels painted
// before it in a cached backdrop, so a lens that moves or changes repaints only its own area
// (and the rect it reads), and the content beneath is not painted again. Content beneath that
// changes inside the rect it reads repaints the lens. Move it by a paint transform (a
// Transform) or by a layout inside a FloatingLayer, so that what repaints lies over the backdrop.
//
// Sampling is bilinear. At fractional scales such as 1.5, nearest sampling would show every
// other source pixel twice, which makes text strokes visibly uneven; bilinear keeps them even
// at the price of a slight softness.
//
// Edge behaviour:
// - The box takes `size` within its constraints; its child is laid out tight to the box.
// - Point p of the box shows the backdrop at centre + focalPointOffset + (p - centre) / m.
// - A magnification that is not a positive finite number counts as 1.
// - An empty box draws nothing and reads nothing.
// - Pixels beyond the view's edge repeat the edge's; a lens reading wholly outside the view
//   shows transparency.
#include <optional>

#include "engine/rendering/magnifier_decoration.h"
#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderMagnifier : public RenderProxyBox {
 public:
  explicit RenderMagnifier(Size size = {}, double magnification = 1.0, Offset focalPointOffset = {},
                           MagnifierDecoration decoration = {});

  Size preferredSize() const { return size_; }
  void setPreferredSize(Size size);
  double magnification() const { return magnification_; }
  void setMagnification(double magnification);
  Offset focalPointOffset() const { return focalPointOffset_; }
  void setFocalPointOffset(Offset offset);
  const MagnifierDecoration& decoration() const { return decoration_; }
  void setDecoration(MagnifierDecoration decoration);

  bool isFloatingLayer() const override { return true; }
  std::optional<Rect> backdropReadBounds() const override;
  Rect paintBounds() const override { return decoration_.paintBounds(size()); }
  void paint(PaintingContext& context, Offset offset) override;

 protected:
  void performLayout() override;
  std::optional<Rect> childClip() const override { return Rect::fromOffsetSize({}, size()); }
  bool hitTestSelf(Offset position) override;

 private:
  static double sanitized(double magnification);

  Size size_;
  double magnification_;
  Offset focalPointOffset_;
  MagnifierDecoration decoration_;
};

}  // namespace ve
