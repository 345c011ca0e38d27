/*
 * Both components hand their build to a stored function. ListenableBuilder's state subscribes when
 * initialised, moves the subscription when a new component brings another listenable, and drops it
 * on disposal. A notification calls setState, and the build that follows runs the current
 * component's function.
 */
#pragma once
// Components whose build is a function: Builder builds once per rebuild of its parent (for a
// context below a provider the parent builds); ListenableBuilder builds again whenever a
// listenable (an observable value, an animation) notifies.
#include <functional>
#include <memory>

#include "engine/base/change_notifier.h"
#include "engine/components/core/stateful.h"
#include "engine/components/core/stateless.h"

namespace ve {

class Builder : public StatelessComponent {
 public:
  using Build = std::function<ComponentRef(BuildContext&)>;
  explicit Builder(Build builder, Key key = {}) : StatelessComponent(std::move(key)), builder(std::move(builder)) {}
  const Build builder;
  ComponentRef build(BuildContext& context) const override { return builder(context); }
};

class ListenableBuilder : public StatefulComponent {
 public:
  using Build = std::function<ComponentRef(BuildContext&)>;
  ListenableBuilder(std::shared_ptr<Listenable> listenable, Build builder, Key key = {})
      : StatefulComponent(std::move(key)), listenable(std::move(listenable)), builder(std::move(builder)) {}
  const std::shared_ptr<Listenable> listenable;
  const Build builder;
  std::shared_ptr<StateBase> createState() const override;
};

class ListenableBuilderState : public State<ListenableBuilder> {
 protected:
  void initState() override { listen(); }
  void didUpdateComponent(const ListenableBuilder& old) override {
    // Listenables are compared by pointer, so the same one keeps its subscription. A new builder
    // function needs no handling here, since build() reads it from the current component.
    if (old.listenable == component().listenable) return;
    // The id was issued by the old listenable, so it has to be removed there, and before listen()
    // overwrites id_.
    unlisten(old.listenable);
    listen();
  }
  void dispose() override { unlisten(component().listenable); }
  ComponentRef build(BuildContext& context) override { return component().builder(context); }

 private:
  void listen() {
    if (component().listenable)
      id_ = component().listenable->addListener(bindWeak<ListenableBuilderState>([](ListenableBuilderState& s) {
        s.setState(nullptr);
      }));
  }
  void unlisten(const std::shared_ptr<Listenable>& l) {
    // An id of 0 stands for no subscription, so a repeated call removes nothing.
    if (l && id_) l->removeListener(id_);
    id_ = 0;
  }
  ListenerId id_ = 0;
};

inline std::shared_ptr<StateBase> ListenableBuilder::createState() const {
  return std::make_shared<ListenableBuilderState>();
}

}  // namespace ve
