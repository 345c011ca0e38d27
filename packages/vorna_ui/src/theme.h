#pragma once
// The suite's two themes, light and dark, from its one seed colour: a Material 3 colour scheme
// (tonal spot, standard contrast) and the component themes with the suite's own shapes, sizes
// and state colours. Every entry not set here keeps the Material 3 default.
//
// Text styles said to come from the standard typography start from the dark-text set of the
// Material 2021 typography (family Roboto, no size of its own), with the colour and weight set
// here on top: where such a style stands alone it draws at the default size.
#include "engine/base/color.h"
#include "engine/base/view_metrics.h"
#include "engine/material/dynamic_color/color_scheme.h"
#include "engine/material/input_decoration_theme.h"
#include "engine/material/shape.h"
#include "engine/material/theme_data.h"

namespace vorna_ui {

class AppTheme {
 public:
  AppTheme() = delete;

  static constexpr ve::Color kSeed{0xff3d5afe};

  static ve::ThemeData light();
  static ve::ThemeData dark();

  // Text fields: filled in surfaceContainerLow, padded 16 by 12, outlined by state.
  static ve::InputDecorationTheme fieldTheme(const ve::ColorScheme& s);
  // The outline of a text field: all four corners of radius 16 (its side comes by state).
  static ve::OutlinedShape fieldBorder();

 private:
  static ve::ThemeData build(ve::Brightness brightness);
  static ve::ThemeData themed(const ve::ColorScheme& s);
};

}  // namespace vorna_ui
