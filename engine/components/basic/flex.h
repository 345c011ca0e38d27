#pragma once
// Rows and columns, and the flexible children that share their free room.
#include "engine/components/core/parent_data_component.h"
#include "engine/components/core/render_object_component.h"
#include "engine/rendering/render_flex.h"

namespace ve {

class Flex : public MultiChildRenderObjectComponentOf<RenderFlex> {
 public:
  Flex(FlexLayout layout, std::vector<ComponentRef> children, Key key = {})
      : RenderObjectComponentOf(std::move(children), std::move(key)), layout(layout) {}
  const FlexLayout layout;

  std::unique_ptr<RenderFlex> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderFlex>(layout);
  }
  void configureRenderObject(BuildContext&, RenderFlex& r) const override {
    r.setFlexLayout(layout);
  }
};

// The layout options of a row or column, apart from the direction.
struct FlexOptions {
  MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
  MainAxisSize mainAxisSize = MainAxisSize::max;
  CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
};

class Row : public Flex {
 public:
  explicit Row(std::vector<ComponentRef> children, FlexOptions o = {}, Key key = {})
      : Flex({Axis::horizontal, o.mainAxisAlignment, o.mainAxisSize, o.crossAxisAlignment}, std::move(children),
             std::move(key)) {}
};

class Column : public Flex {
 public:
  explicit Column(std::vector<ComponentRef> children, FlexOptions o = {}, Key key = {})
      : Flex({Axis::vertical, o.mainAxisAlignment, o.mainAxisSize, o.crossAxisAlignment}, std::move(children),
             std::move(key)) {}
};

// A child of a row or column that takes a share of the free room by its flex factor: with a
// loose fit it may be smaller than its share, with a tight fit (Expanded) it fills it.
class Flexible : public ParentDataComponent {
 public:
  Flexible(ComponentRef child, int flex = 1, FlexFit fit = FlexFit::loose, Key key = {})
      : ParentDataComponent(std::move(child), std::move(key)), flex(flex), fit(fit) {}
  const int flex;
  const FlexFit fit;

  void applyParentData(RenderObject& renderObject) const override;
};

class Expanded : public Flexible {
 public:
  explicit Expanded(ComponentRef child, int flex = 1, Key key = {})
      : Flexible(std::move(child), flex, FlexFit::tight, std::move(key)) {}
};

}  // namespace ve
