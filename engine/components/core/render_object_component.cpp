/*
 * Ties elements to render objects: an element creates its object on mount, hands it to the nearest
 * render object element above, and configures it again when its component or inherited data
 * changes. Ownership moves with attachment: owned_ is filled only while the object is detached,
 * and renderObject_ remains as the plain pointer. Multi-child elements also match their old
 * children to each new list, then put the render children in the same order.
 */
#include "engine/components/core/render_object_component.h"

#include <cassert>
#include <unordered_map>

#include "engine/components/core/parent_data_component.h"

namespace ve {

std::unique_ptr<Element> LeafRenderObjectComponent::createElement() const {
  return std::make_unique<LeafRenderObjectElement>();
}
std::unique_ptr<Element> SingleChildRenderObjectComponent::createElement() const {
  return std::make_unique<SingleChildRenderObjectElement>();
}
std::unique_ptr<Element> MultiChildRenderObjectComponent::createElement() const {
  return std::make_unique<MultiChildRenderObjectElement>();
}

RenderObjectElement::~RenderObjectElement() = default;

void RenderObjectElement::mount(Element* parent, int slot) {
  Element::mount(parent, slot);
  owned_ = componentAs<RenderObjectComponent>().createRenderObject(*this);
  assert(owned_ && "createRenderObject() must return a render object.");
  renderObject_ = owned_.get();
  // Attaching empties owned_, so renderObject_ is set before it. Children mounted by rebuild()
  // insert themselves through renderObject_ and need it too.
  attachToAncestor(slot);
  rebuild();
}

void RenderObjectElement::mountWithRenderObject(Element* parent, int slot, RenderObject& external) {
  Element::mount(parent, slot);
  // owned_ stays null and nothing is attached, so the object remains with its outside owner.
  renderObject_ = &external;
  rebuild();
}

void RenderObjectElement::update(ComponentRef newComponent) {
  Element::update(std::move(newComponent));
  componentAs<RenderObjectComponent>().updateRenderObject(*this, *renderObject_);
  rebuildNow();
}

void RenderObjectElement::didChangeDependencies() {
  if (renderObject_) componentAs<RenderObjectComponent>().updateRenderObject(*this, *renderObject_);
}

void RenderObjectElement::unmount() {
  Element::unmount();
  ancestor_ = nullptr;
  renderObject_ = nullptr;
  // Destroys the object only if it was detached before; while attached, owned_ is already null and
  // the render parent decides its lifetime.
  owned_.reset();
}

void RenderObjectElement::updateSlot(int slot) {
  // The multi-child parent puts its render children in order after updating them all.
  Element::updateSlot(slot);
}

void RenderObjectElement::attachToAncestor(int slot) {
  ancestor_ = nullptr;
  for (Element* e = parent(); e && !ancestor_; e = e->parent()) ancestor_ = e->asRenderObjectElement();
  // With no ancestor the object stays in owned_. An empty owned_ means there is nothing to hand
  // over.
  if (!ancestor_ || !owned_) return;
  ancestor_->insertRenderObjectChild(std::move(owned_), slot);
  // Parent data components between this element and its render parent describe how the
  // parent lays this object out.
  for (Element* e = parent(); e && e != ancestor_; e = e->parent()) {
    // Runs after insertion, from the innermost proxy outwards, so if two write the same field the
    // outer one has the last word.
    if (auto* p = dynamic_cast<ParentDataElement*>(e)) p->applyTo(*renderObject_);
  }
}

void RenderObjectElement::attachRenderObject(int slot) { attachToAncestor(slot); }

void RenderObjectElement::detachRenderObject() {
  // The !owned_ test makes a second detach harmless: an object already taken back is not asked for
  // again.
  if (ancestor_ && !owned_ && renderObject_) owned_ = ancestor_->removeRenderObjectChild(*renderObject_);
  ancestor_ = nullptr;
}

void RenderObjectElement::insertRenderObjectChild(std::unique_ptr<RenderObject> child, int slot) {
  renderObject_->insertChild(std::move(child), slot);
}

std::unique_ptr<RenderObject> RenderObjectElement::removeRenderObjectChild(RenderObject& child) {
  return renderObject_->removeChild(child);
}

// ---- One child ---------------------------------------------------------------------------

ComponentRef SingleChildRenderObjectElement::childComponent() const {
  return componentAs<SingleChildRenderObjectComponent>().child;
}

void SingleChildRenderObjectElement::unmount() {
  // The child drops its render pointer before the base can destroy the render object that owns the
  // child's.
  if (child_) child_->unmount();
  RenderObjectElement::unmount();
}

// ---- Many children -----------------------------------------------------------------------

void MultiChildRenderObjectElement::performRebuild() {
  const std::vector<ComponentRef>& next = componentAs<MultiChildRenderObjectComponent>().children;
  std::vector<std::unique_ptr<Element>> old = std::move(children_);
  children_.clear();

  // Match each new component with an old element: keyed ones by key, keyless ones in order.
  std::unordered_map<Key, size_t, KeyHash> keyed;
  // emplace keeps the first index for a repeated key, so a later old element with that key is
  // never matched and is discarded.
  for (size_t i = 0; i < old.size(); ++i)
    if (old[i]->component().key()) keyed.emplace(old[i]->component().key(), i);
  // Index of the old element to reuse for each new component; -1 means none.
  std::vector<long> match(next.size(), -1);
  std::vector<bool> taken(old.size(), false);
  size_t nextKeyless = 0;
  for (size_t i = 0; i < next.size(); ++i) {
    assert(next[i] && "A child component list holds a null component.");
    const Component& c = *next[i];
    if (c.key()) {
      auto it = keyed.find(c.key());
      // The taken check gives an old element to one component only: a second new component with
      // the same key gets no match.
      if (it != keyed.end() && !taken[it->second] && canUpdate(old[it->second]->component(), c)) {
        match[i] = long(it->second);
        taken[it->second] = true;
      }
      continue;
    }
    while (nextKeyless < old.size() && (old[nextKeyless]->component().key() || taken[nextKeyless])) ++nextKeyless;
    if (nextKeyless < old.size()) {
      if (canUpdate(old[nextKeyless]->component(), c)) {
        match[i] = long(nextKeyless);
        taken[nextKeyless] = true;
      }
      // Advances even on a type mismatch, so keyless children pair by position: old A, B, C
      // against new A, X, C reuses A and C and discards B.
      ++nextKeyless;
    }
  }
  // Old elements that found no match leave first, so their global keys are free again.
  for (size_t i = 0; i < old.size(); ++i)
    if (!taken[i]) discardChild(std::move(old[i]));

  children_.reserve(next.size());
  for (size_t i = 0; i < next.size(); ++i) {
    // Each matched index occurs once, so no old element is moved out twice; the new position i
    // becomes the slot.
    std::unique_ptr<Element> child = match[i] >= 0 ? std::move(old[size_t(match[i])]) : nullptr;
    children_.push_back(updateChild(std::move(child), next[i], int(i)));
  }

  // Reused children may have changed places without their render objects moving, so the order is
  // set once here. Children without a render object are skipped.
  std::vector<RenderObject*> order;
  order.reserve(children_.size());
  for (const auto& c : children_)
    if (RenderObject* r = c->renderObject()) order.push_back(r);
  renderObject()->reorderChildren(order);
}

void MultiChildRenderObjectElement::unmount() {
  for (auto& c : children_) c->unmount();
  RenderObjectElement::unmount();
}

}  // namespace ve
