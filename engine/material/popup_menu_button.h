#pragma once
// An icon button that opens a popup menu at itself. The rows come from itemBuilder, called
// anew each time the menu opens, so they show the state of that moment. Choosing a row calls
// onSelected with its value; closing the menu without a choice calls onCanceled. Neither is
// called once the button has left the tree.
//
// The button takes focus like any control; Enter or Space open the menu, and the focus comes
// back to the button when the menu closes. A disabled button neither opens nor takes focus.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/components/core/stateful.h"
#include "engine/material/popup_menu_item.h"
#include "engine/runtime/future.h"

namespace ve {

class FocusNode;

struct PopupMenuButtonOptions {
  std::string icon = "more_vert";
  // Said by assistive technology (and shown on hover once tooltips wrap the button).
  std::string tooltip{};
  EdgeInsets padding = EdgeInsets::all(8);
  bool enabled = true;
  std::function<void(const std::any& value)> onSelected{};
  std::function<void()> onCanceled{};
  // The caller's focus node; one of the button's own when null.
  std::shared_ptr<FocusNode> focusNode = nullptr;
};

class PopupMenuButton final : public StatefulComponent {
 public:
  using ItemBuilder = std::function<std::vector<PopupMenuItemRef>(BuildContext&)>;
  explicit PopupMenuButton(ItemBuilder itemBuilder, PopupMenuButtonOptions options = {}, Key key = {})
      : StatefulComponent(std::move(key)), itemBuilder(std::move(itemBuilder)), options(std::move(options)) {}
  const ItemBuilder itemBuilder;
  const PopupMenuButtonOptions options;

  std::shared_ptr<StateBase> createState() const override;
};

class PopupMenuButtonState : public State<PopupMenuButton> {
 public:
  // Opens the menu at the button, as a tap does. The future completes with the chosen value,
  // or empty when the menu closes without a choice (or could not open).
  Future<std::any> showButtonMenu();

 protected:
  void initState() override;
  ComponentRef build(BuildContext& context) override;

 private:
  const std::shared_ptr<FocusNode>& focusNode() const;
  std::shared_ptr<FocusNode> ownNode_;
};

}  // namespace ve
