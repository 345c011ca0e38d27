#pragma once
// The box a Material surface draws: its shadows, its fill, its content clipped to the shape,
// and the shape's border side on top. Hits land only inside the shape, and the whole shape is
// hit (a surface is solid under the pointer even where its content is not).
#include "engine/components/core/render_object_component.h"
#include "engine/material/elevation.h"
#include "engine/material/shape.h"
#include "engine/rendering/render_proxy_box.h"

namespace ve {

struct SurfacePaint {
  Color color = colors::transparent;  // the fill, tint already applied
  ElevationShadows shadows{};
  OutlinedShape shape{};
  bool clip = true;
  bool operator==(const SurfacePaint& o) const;
};

// Whether `p` lies inside the rounded rectangle.
bool rrectContains(const RRect& r, Offset p);

class RenderMaterialShape : public RenderProxyBox {
 public:
  explicit RenderMaterialShape(SurfacePaint surface) : surface_(std::move(surface)) {}
  const SurfacePaint& surface() const { return surface_; }
  void setSurface(SurfacePaint surface);

  void paint(PaintingContext& context, Offset offset) override;
  Rect paintBounds() const override;
  bool hitTest(HitTestResult& result, Offset position) override;

 protected:
  bool hitTestSelf(Offset position) override { return true; }
  std::optional<Rect> childClip() const override;

 private:
  SurfacePaint surface_;
};

class MaterialShape : public SingleChildRenderObjectComponentOf<RenderMaterialShape> {
 public:
  MaterialShape(SurfacePaint surface, ComponentRef child, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), surface(std::move(surface)) {}
  const SurfacePaint surface;

  std::unique_ptr<RenderMaterialShape> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderMaterialShape>(surface);
  }
  void configureRenderObject(BuildContext&, RenderMaterialShape& r) const override { r.setSurface(surface); }
};

}  // namespace ve
