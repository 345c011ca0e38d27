/*
 * Translates colour roles to their published names and back. Both directions use one table, in
 * which a name's position is the numeric value of its role.
 */
#include "engine/material/dynamic_color/color_role.h"

#include <iterator>

namespace ve {
namespace {

constexpr std::string_view kNames[] = {
    "primary",
    "onPrimary",
    "primaryContainer",
    "onPrimaryContainer",
    "secondary",
    "onSecondary",
    "secondaryContainer",
    "onSecondaryContainer",
    "tertiary",
    "onTertiary",
    "tertiaryContainer",
    "onTertiaryContainer",
    "error",
    "onError",
    "errorContainer",
    "onErrorContainer",
    "surface",
    "onSurface",
    "surfaceVariant",
    "onSurfaceVariant",
    "surfaceDim",
    "surfaceBright",
    "surfaceContainerLowest",
    "surfaceContainerLow",
    "surfaceContainer",
    "surfaceContainerHigh",
    "surfaceContainerHighest",
    "outline",
    "outlineVariant",
    "shadow",
    "scrim",
    "inverseSurface",
    "inverseOnSurface",
    "inversePrimary",
    "surfaceTint",
};

// Catches a missing or surplus name but not two swapped ones, so the order has to be kept by hand.
static_assert(std::size(kNames) == kColorRoleCount, "one name per colour role");

}  // namespace

std::string_view colorRoleName(ColorRole role) { return kNames[size_t(role)]; }

// The match is exact and case-sensitive: "inverseOnSurface" gives ColorRole::onInverseSurface,
// while "onInverseSurface" gives nullopt.
std::optional<ColorRole> colorRoleFromName(std::string_view name) {
  for (size_t i = 0; i < std::size(kNames); ++i) {
    if (kNames[i] == name) return ColorRole(i);
  }
  return std::nullopt;
}

}  // namespace ve
