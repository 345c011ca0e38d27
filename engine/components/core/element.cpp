/*
 * Keeps the tree of elements in step with the components it is given. Building a ComponentElement
 * yields a component that is matched against the current child, which is then kept, updated in
 * place or replaced by a newly mounted one. markNeedsBuild() queues an element with the
 * BuildOwner, whose next pass comes back through rebuild(). The lifecycle runs one way, from
 * initial through active to defunct, and both marking and building do nothing outside active.
 */
#include "engine/components/core/element.h"

#include <algorithm>
#include <cassert>

#include "engine/components/core/inherited.h"
#include "engine/rendering/render_box.h"

namespace ve {

Element::~Element() {
  if (anchor_) *anchor_ = nullptr;
}

WeakContext BuildContext::weak() {
  Element& e = element();
  if (!e.anchor_) e.anchor_ = std::make_shared<Element*>(&e);
  return WeakContext(e.anchor_);
}

BuildContext* WeakContext::get() const {
  Element* e = anchor_ ? *anchor_ : nullptr;
  // The mounted() check covers a handle taken before mounting or after unmounting, when the anchor
  // can still point at the element.
  return e && e->mounted() ? e : nullptr;
}

void BuildContext::visitChildElements(const std::function<void(BuildContext&)>& visitor) const {
  element().visitChildren([&](Element& child) { visitor(child); });
}

void BuildContext::visitAncestors(const std::function<bool(BuildContext&)>& visitor) const {
  for (Element* e = element().parent_; e; e = e->parent_)
    if (!visitor(*e)) return;
}

RenderBox* BuildContext::renderBox() const {
  RenderObject* r = renderObject();
  return r ? r->asBox() : nullptr;
}

TreeServices* BuildContext::services() const {
  BuildOwner* owner = element().owner();
  return owner ? owner->services() : nullptr;
}

RenderObject* Element::renderObject() const {
  RenderObject* found = nullptr;
  visitChildren([&](Element& child) {
    // The visitor cannot stop the walk, so later children are skipped by hand and the first render
    // object in child order wins.
    if (!found) found = child.renderObject();
  });
  return found;
}

InheritedElement* Element::findInherited(const std::type_info& type) const {
  // The search starts at the parent, so a provider that looks up its own type finds the next one
  // above it, not itself.
  for (Element* e = parent_; e; e = e->parent_) {
    InheritedElement* ie = e->asInheritedElement();
    if (!ie) continue;
    const Component& component = ie->component();
    if (typeid(component) == type) return ie;
  }
  return nullptr;
}

const Component* Element::inheritedComponent(const InheritedElement& e) { return &e.component(); }

void Element::addDependency(InheritedElement& e) {
  // Reading the same provider twice registers once, so this element is told of a change once. The
  // link lasts across rebuilds until unmount() removes it.
  if (std::find(dependencies_.begin(), dependencies_.end(), &e) != dependencies_.end()) return;
  dependencies_.push_back(&e);
  e.addDependent(*this);
}

void Element::markNeedsBuild() {
  if (lifecycle_ != Lifecycle::active || dirty_) return;
  dirty_ = true;
  if (owner_) owner_->scheduleBuildFor(*this);
}

void Element::rebuild() {
  if (lifecycle_ != Lifecycle::active || !dirty_) return;
  // Cleared before building, so that a mark made during the build queues the element again. It
  // also turns the owner's later call into a no-op when a parent has already built this element.
  dirty_ = false;
  if (owner_) owner_->countBuild();
  performRebuild();
}

void Element::mount(Element* parent, int slot) {
  assert(lifecycle_ == Lifecycle::initial && "An element is mounted once.");
  parent_ = parent;
  slot_ = slot;
  if (parent) {
    // A root keeps depth 0, its child gets 1, and so on; the owner sorts by this to build parents
    // before their descendants.
    depth_ = parent->depth_ + 1;
    owner_ = parent->owner_;
  }
  lifecycle_ = Lifecycle::active;
  if (auto* global = dynamic_cast<detail::GlobalKeyImpl*>(component_->key().impl_.get())) {
    assert(!global->element && "A global key is used by two mounted components at once.");
    global->element = this;
  }
}

void Element::update(ComponentRef newComponent) {
  assert(newComponent && canUpdate(*component_, *newComponent));
  component_ = std::move(newComponent);
}

void Element::unmount() {
  for (InheritedElement* e : dependencies_) e->removeDependent(*this);
  dependencies_.clear();
  if (owner_) owner_->forget(*this);
  if (auto* global = dynamic_cast<detail::GlobalKeyImpl*>(component_->key().impl_.get())) {
    // Another element may hold the key by now if the assertion in mount() is compiled out; its
    // registration must stay.
    if (global->element == this) global->element = nullptr;
  }
  lifecycle_ = Lifecycle::defunct;
  if (anchor_) *anchor_ = nullptr;
}

std::unique_ptr<Element> Element::updateChild(std::unique_ptr<Element> child, const ComponentRef& newComponent,
                                              int slot) {
  if (!newComponent) {
    if (child) discardChild(std::move(child));
    return nullptr;
  }
  if (child) {
    if (child->component_ == newComponent) {
      if (child->slot_ != slot) child->updateSlot(slot);
      return child;
    }
    if (canUpdate(*child->component_, *newComponent)) {
      if (child->slot_ != slot) child->updateSlot(slot);
      child->update(newComponent);
      return child;
    }
    // The old child unmounts before the new one mounts, which frees a global key that both
    // components carry.
    discardChild(std::move(child));
  }
  return inflate(newComponent, slot);
}

std::unique_ptr<Element> Element::inflate(const ComponentRef& component, int slot) {
  std::unique_ptr<Element> e = component->createElement();
  // Set before mount(), which reads the component's key.
  e->component_ = component;
  e->mount(this, slot);
  return e;
}

std::unique_ptr<Element> Element::inflateRoot(const ComponentRef& component, BuildOwner& owner) {
  std::unique_ptr<Element> e = component->createElement();
  e->component_ = component;
  // With no parent to inherit from, the root must have its owner before mount(), since a
  // ComponentElement already builds there.
  e->owner_ = &owner;
  e->mount(nullptr, 0);
  return e;
}

void Element::discardChild(std::unique_ptr<Element> child) {
  // Detaching comes first, while the subtree is still mounted; the child is destroyed when this
  // function returns.
  child->detachRenderObject();
  child->unmount();
}

// ---- ComponentElement ------------------------------------------------------------------

RenderObject* ComponentElement::renderObject() const { return child_ ? child_->renderObject() : nullptr; }

void ComponentElement::mount(Element* parent, int slot) {
  Element::mount(parent, slot);
  // Runs the first build at once: the element is active by now and dirty_ starts out true.
  rebuild();
}

void ComponentElement::performRebuild() {
  ComponentRef built = build();
  assert(built && "build() must return a component.");
  // A child that takes the new component updates in place rather than out of child_, so that
  // what it builds still reaches this element's render object (a new overlay entry's content
  // asking for its overlay's box while the overlay rebuilds).
  if (child_ && child_->componentRef() != built && canUpdate(child_->component(), *built)) {
    if (child_->slot() != slot()) child_->updateSlot(slot());
    child_->update(built);
    return;
  }
  // child_ is null while this call runs, so renderObject() gives null to anything built below
  // during a first build or a replacement.
  child_ = updateChild(std::move(child_), built, slot());
}

void ComponentElement::unmount() {
  if (child_) child_->unmount();
  Element::unmount();
}

void ComponentElement::updateSlot(int slot) {
  Element::updateSlot(slot);
  // The child sits in the same slot as this element, so a move is passed down the chain.
  if (child_) child_->updateSlot(slot);
}

void ComponentElement::attachRenderObject(int slot) {
  if (child_) child_->attachRenderObject(slot);
}

void ComponentElement::detachRenderObject() {
  if (child_) child_->detachRenderObject();
}

}  // namespace ve
