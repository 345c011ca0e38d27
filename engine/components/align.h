#pragma once
// Places its child at an alignment within itself. Without factors it is as big as it may be;
// a factor makes it that multiple of the child's size along its axis. Center is Align at
// the centre.
#include <optional>

#include "engine/components/render_object_component.h"
#include "engine/rendering/render_positioned_box.h"

namespace ve {

class Align : public SingleChildRenderObjectComponent {
 public:
  Align(Alignment alignment, ComponentRef child, std::optional<double> widthFactor = {},
        std::optional<double> heightFactor = {}, Key key = {})
      : SingleChildRenderObjectComponent(std::move(child), std::move(key)),
        alignment(alignment),
        widthFactor(widthFactor),
        heightFactor(heightFactor) {}
  const Alignment alignment;
  const std::optional<double> widthFactor, heightFactor;

  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override {
    return std::make_unique<RenderPositionedBox>(alignment, widthFactor, heightFactor);
  }
  void updateRenderObject(BuildContext&, RenderObject& r) const override {
    auto& box = static_cast<RenderPositionedBox&>(r);
    box.setAlignment(alignment);
    box.setFactors(widthFactor, heightFactor);
  }
};

class Center : public Align {
 public:
  explicit Center(ComponentRef child, Key key = {}) : Align(Alignment::center(), std::move(child), {}, {}, std::move(key)) {}
};

}  // namespace ve
