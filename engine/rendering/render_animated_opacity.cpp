#include "engine/rendering/render_animated_opacity.h"

#include <algorithm>
#include <cmath>

namespace ve {

RenderAnimatedOpacity::RenderAnimatedOpacity(std::shared_ptr<ValueListenable<double>> opacity)
    : opacity_(std::move(opacity)) {
  // A fade that starts from nothing must tell the semantics when its child first appears.
  visibleToSemantics_ = currentOpacity() > 0;
  listen();
}

RenderAnimatedOpacity::~RenderAnimatedOpacity() { unlisten(); }

void RenderAnimatedOpacity::setOpacity(std::shared_ptr<ValueListenable<double>> opacity) {
  if (opacity == opacity_) return;
  unlisten();
  opacity_ = std::move(opacity);
  listen();
  changed();
}

void RenderAnimatedOpacity::changed() {
  markNeedsPaint();
  // Semantics skip a fully transparent child: tell them only when it appears or goes, not at
  // every tick of a fade.
  bool visible = currentOpacity() > 0;
  if (visible == visibleToSemantics_) return;
  visibleToSemantics_ = visible;
  markNeedsSemanticsUpdate();
}

void RenderAnimatedOpacity::listen() {
  if (opacity_) listener_ = opacity_->addListener([this] { changed(); });
}

void RenderAnimatedOpacity::unlisten() {
  if (opacity_ && listener_) opacity_->removeListener(listener_);
  listener_ = 0;
}

double RenderAnimatedOpacity::currentOpacity() const {
  if (!opacity_) return 1.0;
  double v = opacity_->value();
  return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}

void RenderAnimatedOpacity::paint(PaintingContext& context, Offset offset) {
  double opacity = currentOpacity();
  if (!child_ || opacity <= 0) return;
  context.pushOpacity(offset, opacity, child_->visualBounds().shift(childOffset(*child_)),
                      [this](PaintingContext& ctx, Offset o) { ctx.paintChild(*child_, o); });
}

}  // namespace ve
