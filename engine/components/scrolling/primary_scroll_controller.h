#pragma once
// The controller of the primary scrollable in a subtree (a page): a primary list or scroll view
// without a controller of its own attaches to it, so that what is around the page (an app bar
// that scrolls the page to its top, say) can reach the page's list without being given it.
// A null controller stops the one above from reaching further down.
#include <memory>

#include "engine/components/core/inherited.h"
#include "engine/components/scrolling/scroll_controller.h"

namespace ve {

class PrimaryScrollController final : public InheritedComponent {
 public:
  PrimaryScrollController(std::shared_ptr<ScrollController> controller, ComponentRef child, Key key = {})
      : InheritedComponent(std::move(child), std::move(key)), controller(std::move(controller)) {}
  const std::shared_ptr<ScrollController> controller;

  // The nearest one's controller, or null; the context rebuilds when it changes.
  static std::shared_ptr<ScrollController> of(BuildContext& context);

  bool updateShouldNotify(const InheritedComponent& old) const override {
    return static_cast<const PrimaryScrollController&>(old).controller != controller;
  }
};

}  // namespace ve
