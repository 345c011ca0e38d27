#include "engine/rendering/render_icon.h"

#include "engine/rendering/painting_context.h"
#include "engine/rendering/pipeline_owner.h"

namespace ve {

void RenderIcon::setIcon(std::optional<IconData> icon, double size, Color color) {
  if (size != size_) {
    size_ = size;
    markNeedsLayout();
  }
  if (icon != icon_ || color != color_) {
    icon_ = icon;
    color_ = color;
    markNeedsPaint();
  }
}

void RenderIcon::paint(PaintingContext& context, Offset offset) {
  if (!icon_ || color_.isTransparent()) return;
  // The glyph fills a square of the icon size centred in the box.
  Offset topLeft = offset + Offset((size().width - size_) / 2, (size().height - size_) / 2);
  paintIcon(context.canvas(), *icon_, topLeft, size_, color_, owner()->textResources());
}

}  // namespace ve
