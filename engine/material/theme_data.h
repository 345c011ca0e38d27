#pragma once
// A complete Material 3 theme: the colour scheme, the text theme, the icon theme, the visual
// density and one theme per component kind, every entry set. Made from a scheme and the app's
// overrides (material3), so components read their values without checking for gaps.
//
// A plain value: copies are cheap (state-dependent entries share their rules). Themes blend
// as a whole (lerp) for an animated switch between light and dark.
#include "engine/base/color.h"
#include "engine/base/view_metrics.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/theme_overrides.h"

namespace ve {

struct ThemeData {
  ColorScheme colorScheme{};
  Color scaffoldBackgroundColor{};
  TextTheme textTheme{};
  IconThemeData iconTheme{};
  VisualDensity visualDensity{};

  AppBarTheme appBar{};
  InputDecorationTheme inputDecoration{};
  DialogTheme dialog{};
  SearchBarTheme searchBar{};
  ButtonStyle filledButton{};
  ButtonStyle outlinedButton{};
  ButtonStyle textButton{};
  ButtonStyle elevatedButton{};
  ButtonStyle segmentedButton{};
  ButtonStyle iconButton{};
  CardTheme card{};
  SwitchTheme switchTheme{};
  CheckboxTheme checkbox{};
  ChipTheme chip{};
  PopupMenuTheme popupMenu{};
  BottomSheetTheme bottomSheet{};
  SnackBarTheme snackBar{};
  ListTileTheme listTile{};
  TooltipTheme tooltip{};
  ScrollbarTheme scrollbar{};

  Brightness brightness() const { return colorScheme.brightness; }

  // The scheme's theme with the overrides applied and everything else at its Material 3
  // default: surface behind screens, the type scale in onSurface, icons 24 in onSurface,
  // standard density.
  static ThemeData material3(const ColorScheme& scheme, const ThemeOverrides& overrides = {});
  // The same for the tonal-spot scheme of `seed` at standard contrast.
  static ThemeData fromSeed(Color seed, Brightness brightness, const ThemeOverrides& overrides = {});

  // Everything blended at t (clamped to [0, 1]): colours channel by channel, sizes and
  // elevations linearly, state-dependent entries state by state; flags, enums and durations
  // switch at 0.5. t = 0 gives a's values, t = 1 b's.
  static ThemeData lerp(const ThemeData& a, const ThemeData& b, double t);
};

}  // namespace ve
