/*
 * Hands a shape and a radius to a RenderClip, through its constructor at first and through
 * setShape when configured again. The subclasses only fix constructor arguments and inherit both
 * steps.
 */
#pragma once
// Clip its child to its own rect, rounded rect or circle (painting and hit testing).
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_clip.h"

namespace ve {

class Clip : public SingleChildRenderObjectComponentOf<RenderClip> {
 public:
  Clip(ClipShape shape, ComponentRef child, BorderRadius radius = {}, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)), shape(shape), radius(radius) {}
  const ClipShape shape;
  const BorderRadius radius;

  std::unique_ptr<RenderClip> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderClip>(shape, radius);
  }
  void configureRenderObject(BuildContext&, RenderClip& r) const override {
    // Passes the same values as makeRenderObject. A field added to Clip has to go into both
    // methods, or an existing render object would keep its first value.
    r.setShape(shape, radius);
  }
};

class ClipRect : public Clip {
 public:
  explicit ClipRect(ComponentRef child, Key key = {}) : Clip(ClipShape::rect, std::move(child), {}, std::move(key)) {}
};

class ClipRRect : public Clip {
 public:
  ClipRRect(BorderRadius radius, ComponentRef child, Key key = {})
      : Clip(ClipShape::roundedRect, std::move(child), radius, std::move(key)) {}
};

class ClipOval : public Clip {
 public:
  explicit ClipOval(ComponentRef child, Key key = {}) : Clip(ClipShape::circle, std::move(child), {}, std::move(key)) {}
};

}  // namespace ve
