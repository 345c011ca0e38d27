#pragma once
// Elements are the places in the tree where components are shown. An element keeps its place
// across rebuilds: a parent's new component for the same place updates the element when the
// type and key match (canUpdate) and replaces it otherwise. Elements own their children
// (std::unique_ptr); parent() is a non-owning back pointer.
//
// A build context is the element a component is being built at. It walks ancestors (nearest
// first) and visits children in order, finds inherited data (registering a dependency so the
// element rebuilds when that data changes), ancestor states and render objects.
//
// Unmounting runs children first, so a state's teardown still sees its ancestors.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/components/build_owner.h"
#include "engine/components/component.h"

namespace ve {

class RenderObject;
class RenderBox;
class StateBase;
class InheritedElement;
class RenderObjectElement;
class Element;
using BuildContext = Element;

class Element {
 public:
  Element() = default;
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  // ---- What it shows -------------------------------------------------------------------
  const Component& component() const { return *component_; }
  const ComponentRef& componentRef() const { return component_; }
  template <class T>
  const T& componentAs() const {
    return static_cast<const T&>(*component_);
  }

  // ---- Where it is ---------------------------------------------------------------------
  Element* parent() const { return parent_; }
  int depth() const { return depth_; }
  int slot() const { return slot_; }
  BuildOwner* owner() const { return owner_; }
  bool mounted() const { return lifecycle_ == Lifecycle::active; }
  bool dirty() const { return dirty_; }

  // Children in order.
  virtual void visitChildren(const std::function<void(Element&)>& visitor) const {}
  // Ancestors from the parent up to the root; the visitor returns false to stop.
  void visitAncestors(const std::function<bool(Element&)>& visitor) const;
  // The nearest ancestor whose state is an S, or null.
  template <class S>
  S* findAncestorState() const {
    for (Element* e = parent_; e; e = e->parent_)
      if (auto* s = dynamic_cast<S*>(e->stateBase())) return s;
    return nullptr;
  }
  // The nearest ancestor element whose component is exactly a T, or null.
  template <class T>
  Element* findAncestorComponent() const {
    for (Element* e = parent_; e; e = e->parent_)
      if (e->component().isExactly<T>()) return e;
    return nullptr;
  }
  // The state of a stateful element, null for other elements.
  virtual StateBase* stateBase() const { return nullptr; }
  // The first render object at or below this element (null before it is built).
  virtual RenderObject* renderObject() const;
  // renderObject() when it is a box.
  RenderBox* renderBox() const;

  // ---- Inherited data ------------------------------------------------------------------
  // The nearest ancestor inherited component of exactly type T, or null. This element
  // rebuilds whenever that component is replaced by one that reports a change.
  template <class T>
  const T* dependOn() {
    InheritedElement* e = findInherited(typeid(T));
    if (!e) return nullptr;
    addDependency(*e);
    return static_cast<const T*>(inheritedComponent(*e));
  }
  // The same without a dependency.
  template <class T>
  const T* findInherited() const {
    InheritedElement* e = findInherited(typeid(T));
    return e ? static_cast<const T*>(inheritedComponent(*e)) : nullptr;
  }

  // ---- Building ------------------------------------------------------------------------
  // Asks for this element to be built again in the next frame.
  void markNeedsBuild();
  // Builds now if dirty (called by the owner and by parents).
  void rebuild();

  // ---- Lifecycle (the framework calls these) -------------------------------------------
  virtual void mount(Element* parent, int slot);
  virtual void update(ComponentRef newComponent);
  virtual void unmount();
  // An inherited component this element depends on changed.
  virtual void didChangeDependencies() { markNeedsBuild(); }
  virtual void updateSlot(int slot) { slot_ = slot; }
  // Hands this subtree's top render object over to its render parent (attach) or takes it
  // back from there (detach) when the subtree joins or leaves the tree.
  virtual void attachRenderObject(int slot) {}
  virtual void detachRenderObject() {}
  virtual InheritedElement* asInheritedElement() { return nullptr; }
  virtual RenderObjectElement* asRenderObjectElement() { return nullptr; }

  // Mounts `component` as the root of a tree driven by `owner`.
  static std::unique_ptr<Element> inflateRoot(const ComponentRef& component, BuildOwner& owner);

 protected:
  virtual void performRebuild() {}
  // Builds now, dirty or not (after a new configuration from the parent).
  void rebuildNow() {
    dirty_ = true;
    rebuild();
  }
  // Reconciles one child place: keeps, updates, replaces or removes `child` for `newComponent`
  // (null removes). The same component object as before leaves the child untouched.
  std::unique_ptr<Element> updateChild(std::unique_ptr<Element> child, const ComponentRef& newComponent, int slot);
  std::unique_ptr<Element> inflate(const ComponentRef& component, int slot);
  // Takes a child out of the tree for good: its render objects leave the render tree, then the
  // whole subtree unmounts and is destroyed.
  void discardChild(std::unique_ptr<Element> child);

 private:
  friend class BuildOwner;
  enum class Lifecycle { initial, active, defunct };

  InheritedElement* findInherited(const std::type_info& type) const;
  static const Component* inheritedComponent(const InheritedElement& e);
  void addDependency(InheritedElement& e);

  ComponentRef component_;
  Element* parent_ = nullptr;
  BuildOwner* owner_ = nullptr;
  int depth_ = 0;
  int slot_ = 0;
  Lifecycle lifecycle_ = Lifecycle::initial;
  bool dirty_ = true;
  bool inDirtyList_ = false;
  std::vector<InheritedElement*> dependencies_;
};

// Elements that build one child from their component: stateless, stateful, and the proxies
// (inherited data, parent data) whose child is a field of the component.
class ComponentElement : public Element {
 public:
  void visitChildren(const std::function<void(Element&)>& visitor) const override {
    if (child_) visitor(*child_);
  }
  RenderObject* renderObject() const override;
  Element* child() const { return child_.get(); }

  void mount(Element* parent, int slot) override;
  void unmount() override;
  void updateSlot(int slot) override;
  void attachRenderObject(int slot) override;
  void detachRenderObject() override;

 protected:
  virtual ComponentRef build() = 0;
  void performRebuild() override;

 private:
  std::unique_ptr<Element> child_;
};

}  // namespace ve
