#pragma once
// Builds its child while being laid out, from the constraints its parent gives: for layouts
// that depend on the room available. The builder runs again when the constraints change, when
// the component is replaced, and when inherited data it read changes.
#include <functional>

#include "engine/components/core/render_object_component.h"
#include "engine/rendering/box_constraints.h"
#include "engine/rendering/render_layout_builder.h"

namespace ve {

class LayoutBuilder : public RenderObjectComponentOf<RenderLayoutBuilder, RenderObjectComponent> {
 public:
  using Builder = std::function<ComponentRef(BuildContext&, const BoxConstraints&)>;
  explicit LayoutBuilder(Builder builder, Key key = {}) : RenderObjectComponentOf(std::move(key)), builder(std::move(builder)) {}
  const Builder builder;

  std::unique_ptr<RenderLayoutBuilder> makeRenderObject(BuildContext&) const override {
    return std::make_unique<RenderLayoutBuilder>();
  }
  std::unique_ptr<Element> createElement() const override;
};

class LayoutBuilderElement : public SingleChildRenderObjectElement {
 public:
  void mount(Element* parent, int slot) override;
  void unmount() override;

 protected:
  void performRebuild() override;

 private:
  void buildChild(const BoxConstraints& constraints);
};

}  // namespace ve
