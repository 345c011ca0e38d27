#pragma once
// A component whose changing parts live in a state object. The state survives rebuilds at
// the same place in the tree (same type and key) and has a lifecycle:
//
//   createState -> initState -> didChangeDependencies -> build ...
//     -> didUpdateComponent(old) (each new configuration from the parent) -> build ...
//     -> dispose (teardown; mounted() is false from then on).
//
// setState() applies a change and marks the element dirty, which schedules a frame. After
// teardown it does nothing, so a late callback cannot touch a dead tree. Callbacks that may
// outlive the state (timers, futures) are made with bindWeak(): they do nothing once the
// state is gone or torn down.
#include <functional>
#include <memory>

#include "engine/components/core/element.h"
#include "engine/runtime/weak_callback.h"

namespace ve {

class StatefulElement;

class StateBase : public std::enable_shared_from_this<StateBase> {
 public:
  virtual ~StateBase() = default;

  bool mounted() const { return element_ != nullptr; }
  // The element this state is mounted at; only valid while mounted().
  BuildContext& context() const;
  const Component& componentBase() const { return *component_; }

  void setState(const std::function<void()>& change);

  // A callback that runs `f(state, args...)` only while this state is alive and mounted.
  template <class S, class F>
  auto bindWeak(F f) {
    std::weak_ptr<S> weak = std::static_pointer_cast<S>(shared_from_this());
    return weakCallback(std::move(weak), [f = std::move(f)](S& s, auto&&... args) mutable {
      if (s.mounted()) std::invoke(f, s, std::forward<decltype(args)>(args)...);
    });
  }

 protected:
  virtual void initState() {}
  virtual void didChangeDependencies() {}
  virtual void didUpdateComponentBase(const Component& oldComponent) {}
  virtual void dispose() {}
  virtual ComponentRef build(BuildContext& context) = 0;

 private:
  friend class StatefulElement;
  StatefulElement* element_ = nullptr;
  ComponentRef component_;
};

// The typed state: component() is the current configuration as its own type.
template <class C>
class State : public StateBase {
 public:
  const C& component() const { return static_cast<const C&>(componentBase()); }

 protected:
  virtual void didUpdateComponent(const C& oldComponent) {}

 private:
  void didUpdateComponentBase(const Component& oldComponent) final {
    didUpdateComponent(static_cast<const C&>(oldComponent));
  }
};

class StatefulComponent : public Component {
 public:
  using Component::Component;
  virtual std::shared_ptr<StateBase> createState() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

class StatefulElement : public ComponentElement {
 public:
  StateBase* stateBase() const override { return state_.get(); }

  void mount(Element* parent, int slot) override;
  void update(ComponentRef newComponent) override;
  void unmount() override;
  void didChangeDependencies() override;

 protected:
  ComponentRef build() override;

 private:
  std::shared_ptr<StateBase> state_;
  bool dependenciesChanged_ = false;
};

}  // namespace ve
