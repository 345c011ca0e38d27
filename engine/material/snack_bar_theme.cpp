/*
 * Builds the snack bar theme with all entries set, and leaves filling and blending to the shared
 * field helpers.
 */
#include "engine/material/snack_bar_theme.h"

#include "engine/material/state_layer.h"
#include "engine/material/theme_fields.h"

namespace ve {

SnackBarTheme SnackBarTheme::material3Defaults(const ColorScheme& s, const TextTheme& t) {
  SnackBarTheme d;
  // The bar uses the scheme's inverse roles, so text, action and close icon must come from that
  // group too.
  d.backgroundColor = s.inverseSurface;
  d.actionTextColor = s.inversePrimary;
  d.contentTextStyle = t.bodyMedium.merge({.color = s.onInverseSurface});
  d.elevation = 6.0;
  d.shape = OutlinedShape::rounded(4);
  d.behavior = SnackBarBehavior::fixed;
  // Has an effect only once behavior is set to floating.
  d.insetPadding = EdgeInsets(15, 5, 15, 10);
  d.closeIconColor = s.onInverseSurface;
  return d;
}

SnackBarTheme SnackBarTheme::withDefaults(const SnackBarTheme& defaults) const {
  return withDefaultsOf(*this, defaults);
}

SnackBarTheme SnackBarTheme::lerp(const SnackBarTheme& a, const SnackBarTheme& b, double t) {
  return lerpFields(a, b, t);
}

}  // namespace ve
