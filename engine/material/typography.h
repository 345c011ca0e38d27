#pragma once
// The Material 2021 typography for the default (mobile) platform.
//
// - black and white: the dark-text set (for light backgrounds) and the white-text set (for
//   dark ones). Each style gives the family Roboto and a colour (display and headline styles
//   and bodySmall at the secondary-text opacity, the rest at the primary one) and no size, so
//   text styled by a set alone gets the default size (TextStyle::kDefaultFontSize, 14) unless
//   something else gives one.
// - englishLike: the Material 3 type scale, sizes, line heights, letter spacings and weights,
//   without family or colour.
//
// A theme's text theme is englishLike merged over the set for its brightness, coloured with
// the scheme's onSurface (textThemeFor).
//
// Weight 600 (asked for by some of the suite's styles) has no Roboto face of its own; the text
// layer draws it with the nearest face, Bold, as CSS font matching does.
#include "engine/base/color.h"
#include "engine/base/view_metrics.h"
#include "engine/material/text_theme.h"

namespace ve {

struct Typography {
  TextTheme black;
  TextTheme white;
  TextTheme englishLike;

  static Typography material2021();
};

// The Material 3 type scale alone (Typography::englishLike).
TextTheme materialTypeScale();

// The text theme of a Material 3 theme: the type scale over the brightness's set, every style
// in `onSurface`.
TextTheme textThemeFor(Brightness brightness, Color onSurface);

}  // namespace ve
