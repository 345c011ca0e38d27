#pragma once
// App-bar actions and the rows of the bar's overflow menu.
//
// - BarAction: an icon button (the icon at the default size and colour) whose tooltip is the
//   label, centred in a 48-square slot (the touch target of a bar's action, and the width the
//   bar counts for it); pressing it calls onTap. Without onTap the button is disabled.
// - vornaMenuRow: a popup-menu row 56 high standing for `value`: the leading part, a 16-wide
//   gap and the label in titleMedium at weight 600, filling the rest.
// - vornaIconMenuItem: such a row led by the icon in a 40-wide VornaIconCircle of `color`.
#include <any>
#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/components/core/stateless.h"
#include "engine/material/popup_menu_item.h"

namespace vorna_ui {

class BarAction final : public ve::StatelessComponent {
 public:
  BarAction(std::string icon, std::string label, std::function<void()> onTap = nullptr, ve::Key key = {})
      : StatelessComponent(std::move(key)), icon(std::move(icon)), label(std::move(label)), onTap(std::move(onTap)) {}
  const std::string icon;
  const std::string label;
  const std::function<void()> onTap;

  ve::ComponentRef build(ve::BuildContext& context) const override;
};

inline constexpr double kBarActionSlot = 48;
inline constexpr double kVornaMenuRowHeight = 56;
inline constexpr double kVornaMenuCircleSize = 40;

// `button` centred in a slot of kBarActionSlot square.
ve::ComponentRef barActionSlot(ve::ComponentRef button);

ve::PopupMenuItemRef vornaMenuRow(std::any value, ve::ComponentRef leading, std::string label);
ve::PopupMenuItemRef vornaIconMenuItem(std::any value, std::string icon, ve::Color color, std::string label);

}  // namespace vorna_ui
