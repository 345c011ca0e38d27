#pragma once
// What an app sets on its Material 3 theme. Every entry it leaves unset, down to each entry of
// each component theme, falls back to the Material 3 default for the theme's colour scheme
// (ThemeData::material3).
#include <optional>

#include "engine/base/color.h"
#include "engine/material/app_bar_theme.h"
#include "engine/material/bottom_sheet_theme.h"
#include "engine/material/button_style.h"
#include "engine/material/card_theme.h"
#include "engine/material/checkbox_theme.h"
#include "engine/material/chip_theme.h"
#include "engine/material/dialog_theme.h"
#include "engine/material/icon_theme.h"
#include "engine/material/input_decoration_theme.h"
#include "engine/material/list_tile_theme.h"
#include "engine/material/popup_menu_theme.h"
#include "engine/material/scrollbar_theme.h"
#include "engine/material/search_bar_theme.h"
#include "engine/material/snack_bar_theme.h"
#include "engine/material/switch_theme.h"
#include "engine/material/text_theme.h"
#include "engine/material/tooltip_theme.h"
#include "engine/material/visual_density.h"

namespace ve {

struct ThemeOverrides {
  std::optional<Color> scaffoldBackgroundColor{};
  // Merged style by style over the default text theme (only the fields it sets change).
  std::optional<TextTheme> textTheme{};
  std::optional<IconThemeData> iconTheme{};
  std::optional<VisualDensity> visualDensity{};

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
};

}  // namespace ve
