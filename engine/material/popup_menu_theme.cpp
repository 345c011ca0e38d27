/*
 * Supplies the popup-menu theme's Material 3 values and hands filling in and blending to shared
 * helpers driven by the struct's fields() list, so a new entry must be added there too.
 */
#include "engine/material/popup_menu_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

PopupMenuTheme PopupMenuTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  PopupMenuTheme d;
  d.color = s.surfaceContainer;
  d.shape = OutlinedShape::rounded(4);
  d.elevation = 3.0;
  d.shadowColor = s.shadow;
  d.surfaceTintColor = colors::transparent;
  // Keeps the label style's font and size and replaces only its colour.
  d.textStyle = t.labelLarge.merge({.color = s.onSurface});
  // Adds 16 to the menu's height: one row of 48 makes a menu of 64.
  d.menuPadding = EdgeInsets(0, 8, 0, 8);
  d.itemPadding = EdgeInsets(12, 0, 12, 0);
  d.minWidth = 112.0;
  d.maxWidth = 280.0;
  d.iconColor = s.onSurfaceVariant;
  d.iconSize = 24.0;
  return d;
}

PopupMenuTheme PopupMenuTheme::withDefaults(const PopupMenuTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

PopupMenuTheme PopupMenuTheme::lerp(const PopupMenuTheme& a, const PopupMenuTheme& b, double t) {
  return lerpFields(a, b, t);
}

}  // namespace ve
