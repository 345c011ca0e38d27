#include "engine/components/core/stateful.h"

#include <cassert>

#include "engine/components/core/stateless.h"

namespace ve {

std::unique_ptr<Element> StatelessComponent::createElement() const { return std::make_unique<StatelessElement>(); }

std::unique_ptr<Element> StatefulComponent::createElement() const { return std::make_unique<StatefulElement>(); }

BuildContext& StateBase::context() const {
  assert(element_ && "context() of a state that is not mounted.");
  return *element_;
}

void StateBase::setState(const std::function<void()>& change) {
  if (!element_) return;
  if (change) change();
  element_->markNeedsBuild();
}

void StatefulElement::mount(Element* parent, int slot) {
  state_ = componentAs<StatefulComponent>().createState();
  assert(state_ && "createState() must return a state.");
  state_->element_ = this;
  state_->component_ = componentRef();
  // The element is not mounted yet: mark it active first so that initState may read
  // inherited data through context().
  Element::mount(parent, slot);
  state_->initState();
  state_->didChangeDependencies();
  rebuild();
}

void StatefulElement::update(ComponentRef newComponent) {
  ComponentRef old = componentRef();
  ComponentElement::update(std::move(newComponent));
  state_->component_ = componentRef();
  state_->didUpdateComponentBase(*old);
  rebuildNow();
}

void StatefulElement::didChangeDependencies() {
  dependenciesChanged_ = true;
  ComponentElement::didChangeDependencies();
}

ComponentRef StatefulElement::build() {
  if (dependenciesChanged_) {
    dependenciesChanged_ = false;
    state_->didChangeDependencies();
  }
  return state_->build(*this);
}

void StatefulElement::unmount() {
  ComponentElement::unmount();
  state_->dispose();
  state_->element_ = nullptr;
  // The state goes with the element unless a callback of it is running right now.
  state_.reset();
}

}  // namespace ve
