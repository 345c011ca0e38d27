#include "engine/rendering/box_decoration.h"

#include <cmath>

#include "engine/graphics/blur.h"

namespace ve {

bool BoxDecoration::operator==(const BoxDecoration& o) const {
  if (color != o.color || border != o.border || borderRadius != o.borderRadius || shape != o.shape) return false;
  if (shadows.size() != o.shadows.size()) return false;
  for (size_t i = 0; i < shadows.size(); ++i) {
    const BoxShadow &a = shadows[i], &b = o.shadows[i];
    if (a.color != b.color || a.offset != b.offset || a.blurRadius != b.blurRadius || a.spreadRadius != b.spreadRadius)
      return false;
  }
  return true;
}

Rect BoxDecoration::paintBounds(Size size) const {
  Rect box = Rect::fromOffsetSize({}, size);
  Rect bounds = box;
  for (const BoxShadow& s : shadows) {
    // The blur fades out three standard deviations beyond the shape; the canvas's box blurs
    // and its coarse grid for wide blurs reach up to two pixels further.
    const double reach = 3 * shadowSigmaForBlurRadius(s.blurRadius) + 2;
    bounds = bounds.expandToInclude(box.inflate(s.spreadRadius + reach).shift(s.offset));
  }
  return bounds;
}

void BoxDecoration::paint(Canvas& canvas, const Rect& rect) const {
  RRect shape = this->shape == BoxShape::circle
                    ? RRect::circular(Rect::fromCircle(rect.center(), std::min(rect.width(), rect.height()) / 2),
                                      std::min(rect.width(), rect.height()) / 2)
                    : borderRadius.toRRect(rect);
  for (const BoxShadow& s : shadows) canvas.drawShadow(shape, s);
  if (color && !color->isTransparent()) {
    Paint fill{*color};
    if (shape.isRect()) {
      canvas.drawRect(shape.rect, fill);
    } else {
      canvas.drawRRect(shape, fill);
    }
  }
  if (border.width > 0 && !border.color.isTransparent()) {
    // The stroke is centred on its outline: inset by half the width so it stays inside.
    Paint stroke{border.color, PaintStyle::stroke, border.width};
    canvas.drawRRect(shape.inflate(-border.width / 2), stroke);
  }
}

bool BoxDecoration::hitTest(Size size, Offset point) const {
  Rect box = Rect::fromOffsetSize({}, size);
  if (!box.contains(point)) return false;
  if (shape == BoxShape::circle) return (point - box.center()).distance() <= std::min(box.width(), box.height()) / 2;
  return true;
}

}  // namespace ve
