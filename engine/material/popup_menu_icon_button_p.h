#pragma once
// The icon button that opens a popup menu, standing in for the shared icon button until that
// is available here: an icon in a circle of state layers (hover, focus, press), a focus ring
// while the keyboard drives the interface, a hand cursor, Enter and Space while focused, and
// a button with its tooltip to assistive technology.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/components/core/stateful.h"
#include "engine/components/focus/focus_node.h"

namespace ve {

struct MenuIconButtonOptions {
  std::string icon;
  std::string tooltip;
  EdgeInsets padding;
  // Disabled without it.
  std::function<void()> onPressed;
  std::shared_ptr<FocusNode> focusNode;
};

class MenuIconButton final : public StatefulComponent {
 public:
  explicit MenuIconButton(MenuIconButtonOptions options, Key key = {})
      : StatefulComponent(std::move(key)), options(std::move(options)) {}
  const MenuIconButtonOptions options;
  std::shared_ptr<StateBase> createState() const override;
};

}  // namespace ve
