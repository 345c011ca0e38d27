#pragma once
// How icons look where nothing else says: colour, size and opacity. Unset entries fall back
// to the enclosing theme's (merge), and finally to the Material 3 default (material3Defaults).
#include <optional>

#include "engine/base/color.h"

namespace ve {

struct IconThemeData {
  std::optional<Color> color{};
  std::optional<double> size{};
  std::optional<double> opacity{};  // 0 to 1, multiplies the colour's own alpha

  // This theme with every entry that `over` sets replaced by `over`'s.
  IconThemeData merge(const IconThemeData& over) const;
  bool operator==(const IconThemeData&) const = default;

  // Size 24 in `color` (onSurface for a theme's icons), fully opaque.
  static IconThemeData material3Defaults(Color color);
  static IconThemeData lerp(const IconThemeData& a, const IconThemeData& b, double t);
};

}  // namespace ve
