/*
 * Lets code reach a scheme's colours by ColorRole and blends two schemes that way. A table of
 * member pointers, indexed by the role's numeric value, links each role to its field, and lerp
 * walks it through operator[].
 */
#include "engine/material/dynamic_color/color_scheme.h"

#include <iterator>

namespace ve {
namespace {

// The order must follow the ColorRole enumerators, since a misplaced entry would silently read and
// write another role's colour.
constexpr Color ColorScheme::* kFields[] = {
    &ColorScheme::primary,
    &ColorScheme::onPrimary,
    &ColorScheme::primaryContainer,
    &ColorScheme::onPrimaryContainer,
    &ColorScheme::secondary,
    &ColorScheme::onSecondary,
    &ColorScheme::secondaryContainer,
    &ColorScheme::onSecondaryContainer,
    &ColorScheme::tertiary,
    &ColorScheme::onTertiary,
    &ColorScheme::tertiaryContainer,
    &ColorScheme::onTertiaryContainer,
    &ColorScheme::error,
    &ColorScheme::onError,
    &ColorScheme::errorContainer,
    &ColorScheme::onErrorContainer,
    &ColorScheme::surface,
    &ColorScheme::onSurface,
    &ColorScheme::surfaceVariant,
    &ColorScheme::onSurfaceVariant,
    &ColorScheme::surfaceDim,
    &ColorScheme::surfaceBright,
    &ColorScheme::surfaceContainerLowest,
    &ColorScheme::surfaceContainerLow,
    &ColorScheme::surfaceContainer,
    &ColorScheme::surfaceContainerHigh,
    &ColorScheme::surfaceContainerHighest,
    &ColorScheme::outline,
    &ColorScheme::outlineVariant,
    &ColorScheme::shadow,
    &ColorScheme::scrim,
    &ColorScheme::inverseSurface,
    &ColorScheme::onInverseSurface,
    &ColorScheme::inversePrimary,
    &ColorScheme::surfaceTint,
};

// Compares the counts only; it cannot notice entries in the wrong order.
static_assert(std::size(kFields) == kColorRoleCount, "one field per colour role");

}  // namespace

// The reference points into this scheme, so assigning through it changes the field itself. The
// role indexes the table unchecked and must be a real enumerator.
Color& ColorScheme::operator[](ColorRole role) { return this->*kFields[size_t(role)]; }

Color ColorScheme::operator[](ColorRole role) const { return this->*kFields[size_t(role)]; }

ColorScheme ColorScheme::lerp(const ColorScheme& a, const ColorScheme& b, double t) {
  // The copy is there for the brightness, which has no role and cannot be blended; at exactly 0.5
  // it comes from b. The loop then overwrites every colour.
  ColorScheme out = t < 0.5 ? a : b;
  for (size_t i = 0; i < kColorRoleCount; ++i) {
    const auto role = ColorRole(i);
    out[role] = Color::lerp(a[role], b[role], t);
  }
  return out;
}

}  // namespace ve
