#pragma once
// The colour roles of a Material 3 colour scheme, in the order the published reference lists
// them. A table indexed by role is static_asserted against kColorRoleCount.
#include <cstddef>
#include <optional>
#include <string_view>

namespace ve {

enum class ColorRole {
  primary,
  onPrimary,
  primaryContainer,
  onPrimaryContainer,
  secondary,
  onSecondary,
  secondaryContainer,
  onSecondaryContainer,
  tertiary,
  onTertiary,
  tertiaryContainer,
  onTertiaryContainer,
  error,
  onError,
  errorContainer,
  onErrorContainer,
  surface,
  onSurface,
  surfaceVariant,
  onSurfaceVariant,
  surfaceDim,
  surfaceBright,
  surfaceContainerLowest,
  surfaceContainerLow,
  surfaceContainer,
  surfaceContainerHigh,
  surfaceContainerHighest,
  outline,
  outlineVariant,
  shadow,
  scrim,
  inverseSurface,
  onInverseSurface,
  inversePrimary,
  surfaceTint,
};

inline constexpr size_t kColorRoleCount = size_t(ColorRole::surfaceTint) + 1;

// The role's name in the published scheme files ("primary", ..., "inverseOnSurface").
std::string_view colorRoleName(ColorRole role);
std::optional<ColorRole> colorRoleFromName(std::string_view name);

}  // namespace ve
