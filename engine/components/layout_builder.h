#pragma once
// Builds its child while being laid out, from the constraints its parent gives: for layouts
// that depend on the room available. The builder runs again when the constraints change, when
// the component is replaced, and when inherited data it read changes.
#include <functional>

#include "engine/components/render_object_component.h"
#include "engine/rendering/box_constraints.h"

namespace ve {

class LayoutBuilder : public RenderObjectComponent {
 public:
  using Builder = std::function<ComponentRef(BuildContext&, const BoxConstraints&)>;
  explicit LayoutBuilder(Builder builder, Key key = {}) : RenderObjectComponent(std::move(key)), builder(std::move(builder)) {}
  const Builder builder;

  std::unique_ptr<RenderObject> createRenderObject(BuildContext&) const override;
  std::unique_ptr<Element> createElement() const override;
};

class LayoutBuilderElement : public RenderObjectElement {
 public:
  void visitChildren(const std::function<void(Element&)>& visitor) const override {
    if (child_) visitor(*child_);
  }
  void mount(Element* parent, int slot) override;
  void unmount() override;

 protected:
  void performRebuild() override;

 private:
  void buildChild(const BoxConstraints& constraints);
  std::unique_ptr<Element> child_;
};

}  // namespace ve
