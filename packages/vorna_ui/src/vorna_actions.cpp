/*
 * Builds the components behind a bar's actions and its menu rows. A BarAction becomes an icon
 * button inside barActionSlot(), the same wrapper VornaAppBar puts round its menu button, so both
 * take equal room. vornaIconMenuItem() makes the leading circle and leaves the rest to
 * vornaMenuRow().
 */
#include "packages/vorna_ui/src/vorna_actions.h"

#include <optional>

#include "engine/components/basic/align.h"
#include "engine/components/basic/builder.h"
#include "engine/components/basic/flex.h"
#include "engine/components/basic/sized_box.h"
#include "engine/components/basic/text.h"
#include "engine/material/icon_button.h"
#include "engine/material/theme.h"
#include "packages/vorna_ui/src/vorna_tokens.h"

namespace vorna_ui {

ve::ComponentRef barActionSlot(ve::ComponentRef button) {
  // The fixed square keeps the width equal to what VornaAppBar::fit() counts for an action,
  // whatever size the button inside has.
  return ve::make<ve::SizedBox>(kBarActionSlot, kBarActionSlot, ve::make<ve::Center>(std::move(button)));
}

ve::ComponentRef BarAction::build(ve::BuildContext&) const {
  return barActionSlot(ve::make<ve::IconButton>(icon, onTap, ve::ButtonOptions{.tooltip = label}));
}

ve::PopupMenuItemRef vornaMenuRow(std::any value, ve::ComponentRef leading, std::string label) {
  // The label's style is the theme's at the row, read when the menu builds it.
  ve::ComponentRef content = ve::make<ve::Builder>([leading = std::move(leading), label = std::move(label)](ve::BuildContext& context) {
    const ve::TextStyle style = ve::Theme::of(context).textTheme.titleMedium.merge({.fontWeight = ve::FontWeight::w600});
    // The captured parts are copied here, not moved out, because the builder may run again for the
    // same row.
    return ve::make<ve::Row>(std::vector<ve::ComponentRef>{
        leading,
        ve::make<ve::SizedBox>(16.0, std::nullopt),
        ve::make<ve::Expanded>(ve::make<ve::Text>(label, style)),
    });
  });
  return ve::make<ve::PopupMenuItem>(std::move(value), std::move(content),
                                     ve::PopupMenuItemOptions{.height = kVornaMenuRowHeight, .enabled = true});
}

ve::PopupMenuItemRef vornaIconMenuItem(std::any value, std::string icon, ve::Color color, std::string label) {
  return vornaMenuRow(std::move(value), ve::make<VornaIconCircle>(std::move(icon), color, kVornaMenuCircleSize), std::move(label));
}

}  // namespace vorna_ui
