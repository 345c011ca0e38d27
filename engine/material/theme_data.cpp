/*
 * Builds complete themes and blends two of them. A seed becomes a colour scheme, and material3
 * lays the app's overrides over the defaults derived from that scheme, the text theme first
 * because the component defaults are made from it. lerp then works on two finished themes, member
 * by member, and does not derive anything from the blended scheme again.
 */
#include "engine/material/theme_data.h"

#include <algorithm>
#include <cmath>

#include "engine/material/button_defaults.h"
#include "engine/material/dynamic_color/tonal_spot_scheme.h"
#include "engine/material/theme_fields.h"
#include "engine/material/typography.h"

namespace ve {

ThemeData ThemeData::material3(const ColorScheme& s, const ThemeOverrides& o) {
  // The component themes start out unset, so one added to ThemeData needs its own line here and
  // another in lerp.
  ThemeData d;
  d.colorScheme = s;
  d.scaffoldBackgroundColor = o.scaffoldBackgroundColor.value_or(s.surface);
  const TextTheme defaultText = textThemeFor(s.brightness, s.onSurface);
  // The merge goes field by field: an override that sets only titleLarge's weight keeps the
  // default size of 22 and the onSurface colour.
  d.textTheme = o.textTheme ? defaultText.merge(*o.textTheme) : defaultText;
  // An absent icon override becomes an empty IconThemeData, which leaves the defaults as they are.
  d.iconTheme = IconThemeData::material3Defaults(s.onSurface).merge(o.iconTheme.value_or(IconThemeData{}));
  d.visualDensity = o.visualDensity.value_or(VisualDensity::standard());

  // Component defaults follow the theme's own text theme, overrides included.
  const TextTheme& t = d.textTheme;
  // In the component themes a set entry wins whole, with no merge inside it: a titleTextStyle that
  // sets only a weight gets no size from the default.
  d.appBar = o.appBar.withDefaults(AppBarTheme::material3Defaults(s, t));
  d.inputDecoration = o.inputDecoration.withDefaults(InputDecorationTheme::material3Defaults(s, t));
  d.dialog = o.dialog.withDefaults(DialogTheme::material3Defaults(s, t));
  d.searchBar = o.searchBar.withDefaults(SearchBarTheme::material3Defaults(s, t));
  d.filledButton = o.filledButton.withDefaults(filledButtonDefaults(s, t));
  d.outlinedButton = o.outlinedButton.withDefaults(outlinedButtonDefaults(s, t));
  d.textButton = o.textButton.withDefaults(textButtonDefaults(s, t));
  d.elevatedButton = o.elevatedButton.withDefaults(elevatedButtonDefaults(s, t));
  d.segmentedButton = o.segmentedButton.withDefaults(segmentedButtonDefaults(s, t));
  d.iconButton = o.iconButton.withDefaults(iconButtonDefaults(s, t));
  d.card = o.card.withDefaults(CardTheme::material3Defaults(s, t));
  d.switchTheme = o.switchTheme.withDefaults(SwitchTheme::material3Defaults(s, t));
  d.checkbox = o.checkbox.withDefaults(CheckboxTheme::material3Defaults(s, t));
  d.chip = o.chip.withDefaults(ChipTheme::material3Defaults(s, t));
  d.popupMenu = o.popupMenu.withDefaults(PopupMenuTheme::material3Defaults(s, t));
  d.bottomSheet = o.bottomSheet.withDefaults(BottomSheetTheme::material3Defaults(s, t));
  d.snackBar = o.snackBar.withDefaults(SnackBarTheme::material3Defaults(s, t));
  d.listTile = o.listTile.withDefaults(ListTileTheme::material3Defaults(s, t));
  // The tooltip's text style stays as the overrides set it: a component that draws in the
  // tooltip's look can then tell "the app chose none" and pick its own fallback; the tooltip
  // itself falls back to Material's default when it draws.
  d.tooltip = o.tooltip.withDefaults(TooltipTheme::material3Defaults(s, t));
  // withDefaults has just filled the style in, so this must come after it to put the app's own
  // value, or none, back.
  d.tooltip.textStyle = o.tooltip.textStyle;
  d.scrollbar = o.scrollbar.withDefaults(ScrollbarTheme::material3Defaults(s, t));
  return d;
}

ThemeData ThemeData::fromSeed(Color seed, Brightness brightness, const ThemeOverrides& overrides) {
  // The seed acts only through the scheme, so material3 called with the same tonal-spot scheme
  // gives the same theme.
  return material3(tonalSpotScheme(seed, brightness), overrides);
}

ThemeData ThemeData::lerp(const ThemeData& a, const ThemeData& b, double t) {
  // clamp alone would let NaN through, because comparisons with it are false, so NaN becomes 0
  // first. Other values are cut to the range: 7 becomes 1.
  t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
  ThemeData r;
  r.colorScheme = ColorScheme::lerp(a.colorScheme, b.colorScheme, t);
  r.scaffoldBackgroundColor = Color::lerp(a.scaffoldBackgroundColor, b.scaffoldBackgroundColor, t);
  r.textTheme = TextTheme::lerp(a.textTheme, b.textTheme, t);
  r.iconTheme = IconThemeData::lerp(a.iconTheme, b.iconTheme, t);
  r.visualDensity = VisualDensity::lerp(a.visualDensity, b.visualDensity, t);
  // lerpFields starts from an empty theme and walks the type's fields(), so an entry missing from
  // that list would be lost in the blend.
  r.appBar = lerpFields(a.appBar, b.appBar, t);
  r.inputDecoration = lerpFields(a.inputDecoration, b.inputDecoration, t);
  r.dialog = lerpFields(a.dialog, b.dialog, t);
  r.searchBar = lerpFields(a.searchBar, b.searchBar, t);
  r.filledButton = lerpFields(a.filledButton, b.filledButton, t);
  r.outlinedButton = lerpFields(a.outlinedButton, b.outlinedButton, t);
  r.textButton = lerpFields(a.textButton, b.textButton, t);
  r.elevatedButton = lerpFields(a.elevatedButton, b.elevatedButton, t);
  r.segmentedButton = lerpFields(a.segmentedButton, b.segmentedButton, t);
  r.iconButton = lerpFields(a.iconButton, b.iconButton, t);
  r.card = lerpFields(a.card, b.card, t);
  r.switchTheme = lerpFields(a.switchTheme, b.switchTheme, t);
  r.checkbox = lerpFields(a.checkbox, b.checkbox, t);
  r.chip = lerpFields(a.chip, b.chip, t);
  r.popupMenu = lerpFields(a.popupMenu, b.popupMenu, t);
  r.bottomSheet = lerpFields(a.bottomSheet, b.bottomSheet, t);
  r.snackBar = lerpFields(a.snackBar, b.snackBar, t);
  r.listTile = lerpFields(a.listTile, b.listTile, t);
  r.tooltip = lerpFields(a.tooltip, b.tooltip, t);
  r.scrollbar = lerpFields(a.scrollbar, b.scrollbar, t);
  return r;
}

}  // namespace ve
