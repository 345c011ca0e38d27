#pragma once
// How the scrollables below behave: which pointer devices may drag their content, their
// physics, and a hook that decorates each scrollable with a scrollbar. ScrollConfiguration
// provides a behaviour to a subtree; without one the default applies (touch and pen drag,
// the mouse does not; clamping physics; no scrollbar).
//
// The hook receives the scrollable's build context, its content (the viewport with the
// scrollable's gesture handling) and its details; it returns the content decorated or as is.
#include <memory>
#include <set>

#include "engine/base/input_event.h"
#include "engine/components/core/inherited.h"
#include "engine/components/scrolling/scroll_physics.h"
#include "engine/rendering/axis_direction.h"

namespace ve {

class ScrollController;

struct ScrollableDetails {
  AxisDirection direction = AxisDirection::down;
  // The scrollable's controller; null when it has none.
  std::shared_ptr<ScrollController> controller;
};

class ScrollBehavior {
 public:
  virtual ~ScrollBehavior() = default;
  virtual std::set<PointerDeviceKind> dragDevices() const;
  virtual std::shared_ptr<const ScrollPhysics> physics(BuildContext& context) const;
  virtual ComponentRef buildScrollbar(BuildContext& context, ComponentRef child, const ScrollableDetails& details) const;
};

class ScrollConfiguration final : public InheritedComponent {
 public:
  ScrollConfiguration(std::shared_ptr<const ScrollBehavior> behavior, ComponentRef child, Key key = {})
      : InheritedComponent(std::move(child), std::move(key)), behavior(std::move(behavior)) {}
  const std::shared_ptr<const ScrollBehavior> behavior;

  // The nearest behaviour (the default when none); the context rebuilds when it changes.
  static std::shared_ptr<const ScrollBehavior> of(BuildContext& context);
  static std::shared_ptr<const ScrollBehavior> defaultBehavior();

  bool updateShouldNotify(const InheritedComponent& old) const override {
    return static_cast<const ScrollConfiguration&>(old).behavior != behavior;
  }
};

}  // namespace ve
