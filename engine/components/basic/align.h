#pragma once
// Places its child at an alignment within itself. Without factors it is as big as it may be;
// a factor makes it that multiple of the child's size along its axis. Center is Align at
// the centre.
#include <optional>

#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_positioned_box.h"

namespace ve {

class Align : public SingleChildRenderObjectComponentOf<RenderPositionedBox> {
 public:
  Align(Alignment alignment, ComponentRef child, std::optional<double> widthFactor = {},
        std::optional<double> heightFactor = {}, Key key = {})
      : RenderObjectComponentOf(std::move(child), std::move(key)),
        alignment(alignment),
        widthFactor(widthFactor),
        heightFactor(heightFactor) {}
  const Alignment alignment;
  const std::optional<double> widthFactor, heightFactor;

  std::unique_ptr<RenderPositionedBox> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderPositionedBox>(alignment, widthFactor, heightFactor);
  }
  void configureRenderObject(BuildContext&, RenderPositionedBox& box) const override {
    box.setAlignment(alignment);
    box.setFactors(widthFactor, heightFactor);
  }
};

class Center : public Align {
 public:
  explicit Center(ComponentRef child, Key key = {}) : Align(Alignment::center(), std::move(child), {}, {}, std::move(key)) {}
};

}  // namespace ve
