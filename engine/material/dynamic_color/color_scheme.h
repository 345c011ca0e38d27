#pragma once
// A Material 3 colour scheme: one colour per role and the brightness it was made for. Any
// role can also be reached by its ColorRole, for code that walks all of them.
//
// onInverseSurface is the role the published files call "inverseOnSurface".
#include "engine/base/color.h"
#include "engine/base/view_metrics.h"
#include "engine/material/dynamic_color/color_role.h"

namespace ve {

struct ColorScheme {
  Brightness brightness = Brightness::light;
  Color primary{};
  Color onPrimary{};
  Color primaryContainer{};
  Color onPrimaryContainer{};
  Color secondary{};
  Color onSecondary{};
  Color secondaryContainer{};
  Color onSecondaryContainer{};
  Color tertiary{};
  Color onTertiary{};
  Color tertiaryContainer{};
  Color onTertiaryContainer{};
  Color error{};
  Color onError{};
  Color errorContainer{};
  Color onErrorContainer{};
  Color surface{};
  Color onSurface{};
  Color surfaceVariant{};
  Color onSurfaceVariant{};
  Color surfaceDim{};
  Color surfaceBright{};
  Color surfaceContainerLowest{};
  Color surfaceContainerLow{};
  Color surfaceContainer{};
  Color surfaceContainerHigh{};
  Color surfaceContainerHighest{};
  Color outline{};
  Color outlineVariant{};
  Color shadow{};
  Color scrim{};
  Color inverseSurface{};
  Color onInverseSurface{};
  Color inversePrimary{};
  Color surfaceTint{};

  Color& operator[](ColorRole role);
  Color operator[](ColorRole role) const;

  bool operator==(const ColorScheme&) const = default;

  // Role by role, channel by channel; the brightness switches at the midpoint.
  static ColorScheme lerp(const ColorScheme& a, const ColorScheme& b, double t);
};

}  // namespace ve
