/*
 * A component that holds a matrix and an origin and hands both to its render object: through the
 * constructor when one is made, through setTransform() when a later component updates it.
 */
#pragma once
// Paints and hit tests its child through a transform about an origin; layout is unaffected.
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_transform.h"

namespace ve {

class Transform : public SingleChildRenderObjectComponentOf<RenderTransform> {
 public:
  Transform(Matrix4 transform, ComponentRef child, Offset origin = {}, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), transform(transform), origin(origin) {}
  static std::shared_ptr<const Transform> translate(Offset by, ComponentRef child) {
    return make<Transform>(Matrix4::translation(by.dx, by.dy), std::move(child));
  }
  // Scaling keeps the origin in place: with s = 2 about (10, 10), the point (15, 10) is shown at
  // (20, 10).
  static std::shared_ptr<const Transform> scale(double s, ComponentRef child, Offset origin = {}) {
    return make<Transform>(Matrix4::scaling(s, s), std::move(child), origin);
  }
  const Matrix4 transform;
  const Offset origin;

  std::unique_ptr<RenderTransform> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderTransform>(transform, origin);
  }
  // A value passed in makeRenderObject() must be passed here too, or updates would keep the old
  // one.
  void configureRenderObject(BuildContext&, RenderTransform& r) const override {
    r.setTransform(transform, origin);
  }
};

}  // namespace ve
