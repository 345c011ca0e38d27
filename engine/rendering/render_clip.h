#pragma once
// Boxes that clip their child's painting and hit testing to a shape of their own size.
#include "engine/rendering/border_radius.h"
#include "engine/rendering/render_proxy_box.h"

namespace ve {

enum class ClipShape { rect, roundedRect, circle };

// `radius` applies to the rounded rectangle; the circle is the largest one centred in the box.
class RenderClip : public RenderProxyBox {
 public:
  explicit RenderClip(ClipShape shape = ClipShape::rect, BorderRadius radius = {}) : shape_(shape), radius_(radius) {}
  ClipShape shape() const { return shape_; }
  void setShape(ClipShape shape, BorderRadius radius = {});

  void paint(PaintingContext& context, Offset offset) override;
  bool hitTest(HitTestResult& result, Offset position) override;

 protected:
  std::optional<Rect> childClip() const override { return paintBounds(); }

 private:
  bool contains(Offset p) const;
  ClipShape shape_;
  BorderRadius radius_;
};

}  // namespace ve
