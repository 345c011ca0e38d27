/*
 * Declares a proxy box whose decoration supplies its painting, its paint bounds and its own hit
 * area, the last two worked out from the box's current size. The decoration is held by value, so
 * changes go through setDecoration, which asks for the repaint.
 */
#pragma once
// Paints a decoration behind its child (or, with `foreground`, in front of it).
#include "engine/rendering/box_decoration.h"
#include "engine/rendering/render_proxy_box.h"

namespace ve {

class RenderDecoratedBox : public RenderProxyBox {
 public:
  explicit RenderDecoratedBox(BoxDecoration decoration = {}, bool foreground = false)
      : decoration_(std::move(decoration)), foreground_(foreground) {}
  const BoxDecoration& decoration() const { return decoration_; }
  // Leaving out `foreground` moves the decoration behind the child; the current side is not kept.
  void setDecoration(BoxDecoration decoration, bool foreground = false);

  void paint(PaintingContext& context, Offset offset) override;
  Rect paintBounds() const override { return decoration_.paintBounds(size()); }
  OwnPaint ownPaint() const override;

 protected:
  bool hitTestSelf(Offset position) override { return decoration_.hitTest(size(), position); }

 private:
  BoxDecoration decoration_;
  bool foreground_;
};

}  // namespace ve
