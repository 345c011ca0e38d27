#pragma once
// Components that own a render object: they create it, configure it on every update, and
// their elements put the render objects of their children into it.
//
// A render object element's render object is owned by its render parent while attached; the
// element keeps a non-owning pointer, and owns the object itself only while it is not attached
// (just created, or taken back when the element leaves the tree).
#include <cassert>
#include <memory>
#include <vector>

#include "engine/components/core/element.h"
#include "engine/rendering/render_object.h"

namespace ve {

class RenderObjectComponent : public Component {
 public:
  using Component::Component;
  virtual std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const = 0;
  // Copies this component's configuration onto the render object it created earlier.
  virtual void updateRenderObject(BuildContext& context, RenderObject& renderObject) const {}
};

// Without children.
class LeafRenderObjectComponent : public RenderObjectComponent {
 public:
  using RenderObjectComponent::RenderObjectComponent;
  std::unique_ptr<Element> createElement() const override;
};

// With at most one child (null for none).
class SingleChildRenderObjectComponent : public RenderObjectComponent {
 public:
  explicit SingleChildRenderObjectComponent(ComponentRef child = nullptr, Key key = {})
      : RenderObjectComponent(std::move(key)), child(std::move(child)) {}
  std::unique_ptr<Element> createElement() const override;
  const ComponentRef child;
};

// With a list of children, in paint order.
class MultiChildRenderObjectComponent : public RenderObjectComponent {
 public:
  explicit MultiChildRenderObjectComponent(std::vector<ComponentRef> children = {}, Key key = {})
      : RenderObjectComponent(std::move(key)), children(std::move(children)) {}
  std::unique_ptr<Element> createElement() const override;
  const std::vector<ComponentRef> children;
};

// A render-object component whose render object is an R, created and configured through typed
// hooks: the one place where the framework's RenderObject& becomes the R it created.
//   class Padding : public SingleChildRenderObjectComponentOf<RenderPadding> {
//     Padding(EdgeInsets p, ComponentRef child) : RenderObjectComponentOf(std::move(child)), padding(p) {}
//     std::unique_ptr<RenderPadding> makeRenderObject(BuildContext&) const override { ... }
//     void configureRenderObject(BuildContext&, RenderPadding& r) const override { r.setPadding(padding); }
//   };
// A new render object is made and then configured, so makeRenderObject() need not repeat what
// configureRenderObject() sets.
template <class R, class Children>
class RenderObjectComponentOf : public Children {
 public:
  using Children::Children;

  virtual std::unique_ptr<R> makeRenderObject(BuildContext& context) const = 0;
  virtual void configureRenderObject(BuildContext& context, R& renderObject) const {}

  std::unique_ptr<RenderObject> createRenderObject(BuildContext& context) const final {
    std::unique_ptr<R> made = makeRenderObject(context);
    if (made) configureRenderObject(context, *made);
    return made;
  }
  void updateRenderObject(BuildContext& context, RenderObject& renderObject) const final {
    assert(dynamic_cast<R*>(&renderObject) && "The render object was not made by this component's type.");
    configureRenderObject(context, static_cast<R&>(renderObject));
  }
};

template <class R>
using LeafRenderObjectComponentOf = RenderObjectComponentOf<R, LeafRenderObjectComponent>;
template <class R>
using SingleChildRenderObjectComponentOf = RenderObjectComponentOf<R, SingleChildRenderObjectComponent>;
template <class R>
using MultiChildRenderObjectComponentOf = RenderObjectComponentOf<R, MultiChildRenderObjectComponent>;

class RenderObjectElement : public Element {
 public:
  ~RenderObjectElement() override;
  RenderObject* renderObject() const override { return renderObject_; }
  // The render object as the R its component made (null before mount).
  template <class R>
  R* renderObjectAs() const {
    assert((!renderObject_ || dynamic_cast<R*>(renderObject_)) && "This element's render object is no such type.");
    return static_cast<R*>(renderObject_);
  }
  RenderObjectElement* asRenderObjectElement() override { return this; }

  void mount(Element* parent, int slot) override;
  void update(ComponentRef newComponent) override;
  void unmount() override;
  void updateSlot(int slot) override;
  // Inherited data read while configuring the render object changed: configure it again.
  void didChangeDependencies() override;
  void attachRenderObject(int slot) override;
  void detachRenderObject() override;

  // Child render objects arrive and leave through these.
  virtual void insertRenderObjectChild(std::unique_ptr<RenderObject> child, int slot);
  virtual std::unique_ptr<RenderObject> removeRenderObjectChild(RenderObject& child);

 protected:
  // For the root, whose render object (the view) is owned elsewhere.
  void mountWithRenderObject(Element* parent, int slot, RenderObject& external);
  // Puts the render object into the ancestor and applies parent data from the proxies between.
  void attachToAncestor(int slot);
  void updateChildrenNow() {
    rebuildNow();
  }

 private:
  RenderObject* renderObject_ = nullptr;
  std::unique_ptr<RenderObject> owned_;  // only while not attached to a render parent
  RenderObjectElement* ancestor_ = nullptr;
};

class LeafRenderObjectElement : public RenderObjectElement {};

// One child place: for single-child components, and for elements whose one child comes from
// elsewhere (the view's root, a layout-time builder), which override childComponent() or
// fill the place themselves through updateSingleChild().
class SingleChildRenderObjectElement : public RenderObjectElement {
 public:
  void visitChildren(const std::function<void(Element&)>& visitor) const override {
    if (child_) visitor(*child_);
  }
  void unmount() override;
  Element* child() const { return child_.get(); }

 protected:
  void performRebuild() override { updateSingleChild(childComponent()); }
  // What the child place shows: the single-child component's child by default.
  virtual ComponentRef childComponent() const;
  void updateSingleChild(const ComponentRef& component) { child_ = updateChild(std::move(child_), component, 0); }

 private:
  std::unique_ptr<Element> child_;
};

// Children are matched to the new list by key (keyed ones) and in order (keyless ones);
// afterwards the render children are put in the new order.
class MultiChildRenderObjectElement : public RenderObjectElement {
 public:
  void visitChildren(const std::function<void(Element&)>& visitor) const override {
    for (const auto& c : children_) visitor(*c);
  }
  void unmount() override;

 protected:
  void performRebuild() override;

 private:
  std::vector<std::unique_ptr<Element>> children_;
};

}  // namespace ve
