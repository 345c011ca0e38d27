#pragma once
// Elements are the places in the tree where components are shown. An element keeps its place
// across rebuilds: a parent's new component for the same place updates the element when the
// type and key match (canUpdate) and replaces it otherwise. Elements own their children
// (std::unique_ptr); parent() is a non-owning back pointer.
//
// A build context is what build() sees of the element it builds at: it reads inherited data
// (registering a dependency so the element rebuilds when that data changes), walks ancestors
// (nearest first), visits children in order and finds ancestor states and render objects. It
// cannot mount, unmount or rebuild anything: that lifecycle belongs to the elements.
//
// Unmounting runs children first, so a state's teardown still sees its ancestors.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/components/core/build_owner.h"
#include "engine/components/core/component.h"

namespace ve {

class RenderObject;
class RenderBox;
class StateBase;
class InheritedElement;
class RenderObjectElement;
class Element;
struct TreeServices;

class BuildContext;

// A handle on a build context for callbacks that may run after the context has left the tree
// (a menu's choice, a timer): get() gives the context while its element is mounted, and null
// from the moment it unmounts. Copies share the handle; an empty handle gives null.
class WeakContext {
 public:
  WeakContext() = default;
  BuildContext* get() const;

 private:
  friend class BuildContext;
  explicit WeakContext(std::shared_ptr<Element*> anchor) : anchor_(std::move(anchor)) {}
  std::shared_ptr<Element*> anchor_;
};

class BuildContext {
 public:
  BuildContext(const BuildContext&) = delete;
  BuildContext& operator=(const BuildContext&) = delete;

  const Component& component() const;
  template <class T>
  const T& componentAs() const {
    return static_cast<const T&>(component());
  }
  bool mounted() const;
  BuildContext* parent() const;
  WeakContext weak();

  // Children in order.
  void visitChildElements(const std::function<void(BuildContext&)>& visitor) const;
  // Ancestors from the parent up to the root; the visitor returns false to stop.
  void visitAncestors(const std::function<bool(BuildContext&)>& visitor) const;
  // The nearest ancestor whose state is an S, or null.
  template <class S>
  S* findAncestorState() const;
  // The nearest ancestor whose component is exactly a T, or null.
  template <class T>
  BuildContext* findAncestorComponent() const;
  // The state of a stateful element, null for other elements.
  StateBase* state() const;
  // The first render object at or below this element (null before it is built).
  RenderObject* renderObject() const;
  // renderObject() when it is a box.
  RenderBox* renderBox() const;
  // The services of the binding that shows this tree (engine/components/core/tree_services.h),
  // or null for a tree that no binding shows. Found in one step: the tree's owner holds them.
  TreeServices* services() const;

  // The nearest ancestor inherited component of exactly type T, or null. This element
  // rebuilds whenever that component is replaced by one that reports a change.
  template <class T>
  const T* dependOn();
  // The same without a dependency.
  template <class T>
  const T* findInherited() const;

 private:
  friend class Element;
  BuildContext() = default;
  ~BuildContext() = default;
  const Element& element() const;
  Element& element();
};

class Element : public BuildContext {
 public:
  Element() = default;
  virtual ~Element();

  // ---- What it shows -------------------------------------------------------------------
  const Component& component() const { return *component_; }
  const ComponentRef& componentRef() const { return component_; }

  // ---- Where it is ---------------------------------------------------------------------
  Element* parent() const { return parent_; }
  int depth() const { return depth_; }
  int slot() const { return slot_; }
  BuildOwner* owner() const { return owner_; }
  bool mounted() const { return lifecycle_ == Lifecycle::active; }
  bool dirty() const { return dirty_; }

  // Children in order.
  virtual void visitChildren(const std::function<void(Element&)>& visitor) const {}
  // The state of a stateful element, null for other elements.
  virtual StateBase* stateBase() const { return nullptr; }
  // The first render object at or below this element (null before it is built).
  virtual RenderObject* renderObject() const;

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
  friend class BuildContext;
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
  // What weak() handles point through; cleared when the element unmounts.
  std::shared_ptr<Element*> anchor_;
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

// ---- The build context's templates, now that Element is complete --------------------------

inline const Element& BuildContext::element() const { return static_cast<const Element&>(*this); }
inline Element& BuildContext::element() { return static_cast<Element&>(*this); }
inline const Component& BuildContext::component() const { return element().component(); }
inline bool BuildContext::mounted() const { return element().mounted(); }
inline BuildContext* BuildContext::parent() const { return element().parent(); }
inline StateBase* BuildContext::state() const { return element().stateBase(); }
inline RenderObject* BuildContext::renderObject() const { return element().renderObject(); }

template <class S>
S* BuildContext::findAncestorState() const {
  for (Element* e = element().parent_; e; e = e->parent_)
    if (auto* s = dynamic_cast<S*>(e->stateBase())) return s;
  return nullptr;
}

template <class T>
BuildContext* BuildContext::findAncestorComponent() const {
  for (Element* e = element().parent_; e; e = e->parent_)
    if (e->component().isExactly<T>()) return e;
  return nullptr;
}

template <class T>
const T* BuildContext::dependOn() {
  InheritedElement* e = element().findInherited(typeid(T));
  if (!e) return nullptr;
  element().addDependency(*e);
  return static_cast<const T*>(Element::inheritedComponent(*e));
}

template <class T>
const T* BuildContext::findInherited() const {
  InheritedElement* e = element().findInherited(typeid(T));
  return e ? static_cast<const T*>(Element::inheritedComponent(*e)) : nullptr;
}

}  // namespace ve
