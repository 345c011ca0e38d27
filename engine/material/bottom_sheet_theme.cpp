/*
 * Supplies the bottom sheet's Material 3 look and fills or blends such records through the shared
 * field helpers. The defaults set every entry listed in fields(), so a record completed from them
 * can be read without checking for unset values.
 */
#include "engine/material/bottom_sheet_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

BottomSheetTheme BottomSheetTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  BottomSheetTheme d;
  d.backgroundColor = s.surfaceContainerLow;
  d.elevation = 1.0;
  d.modalElevation = 1.0;
  d.shadowColor = colors::transparent;
  d.surfaceTintColor = colors::transparent;
  OutlinedShape topRounded;
  // Only the top corners are given a radius, as the sheet rises from the bottom edge; the bottom
  // ones keep what OutlinedShape starts with.
  topRounded.topLeft = topRounded.topRight = Radius::circular(28);
  d.shape = topRounded;
  d.showDragHandle = false;
  d.dragHandleColor = s.onSurfaceVariant;
  d.dragHandleSize = Size(32, 4);
  d.maxWidth = 640.0;
  return d;
}

BottomSheetTheme BottomSheetTheme::withDefaults(const BottomSheetTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

BottomSheetTheme BottomSheetTheme::lerp(const BottomSheetTheme& a, const BottomSheetTheme& b, double t) {
  return lerpFields(a, b, t);
}

}  // namespace ve
