#pragma once
// One row of a popup menu: `content` (a label, or an icon and a label) on a row of `height`,
// standing for `value`. Choosing it (a tap, or Enter or Space while it has focus) closes the
// menu with that value. It shows hover, focus and press with the Material state layers; the
// focus layer shows only while the keyboard drives the interface. A disabled row is dimmed,
// takes no focus and cannot be chosen.
//
// To assistive technology the row is a button, enabled or not, named by its content's text.
#include <any>
#include <memory>

#include "engine/components/core/stateful.h"

namespace ve {

struct PopupMenuItemOptions {
  double height = 48;
  bool enabled = true;
};

class PopupMenuItem final : public StatefulComponent {
 public:
  PopupMenuItem(std::any value, ComponentRef content, PopupMenuItemOptions options = {}, Key key = {})
      : StatefulComponent(std::move(key)), value(std::move(value)), content(std::move(content)), options(options) {}
  const std::any value;
  const ComponentRef content;
  const PopupMenuItemOptions options;

  std::shared_ptr<StateBase> createState() const override;
};

using PopupMenuItemRef = std::shared_ptr<const PopupMenuItem>;

}  // namespace ve
