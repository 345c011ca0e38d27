#pragma once
// The fifteen styles of the Material 3 type scale, display down to label, large to small.
// A text theme layers like a text style: merge() lets the argument's set fields win, style by
// style. Any style can also be reached by its TypeScaleStyle, for code that walks all of them.
#include <cstddef>
#include <string_view>

#include "engine/base/color.h"
#include "engine/text/text_style.h"

namespace ve {

enum class TypeScaleStyle {
  displayLarge, displayMedium, displaySmall,
  headlineLarge, headlineMedium, headlineSmall,
  titleLarge, titleMedium, titleSmall,
  bodyLarge, bodyMedium, bodySmall,
  labelLarge, labelMedium, labelSmall,
};
inline constexpr size_t kTypeScaleStyleCount = size_t(TypeScaleStyle::labelSmall) + 1;
std::string_view typeScaleStyleName(TypeScaleStyle style);

struct TextTheme {
  TextStyle displayLarge{};
  TextStyle displayMedium{};
  TextStyle displaySmall{};
  TextStyle headlineLarge{};
  TextStyle headlineMedium{};
  TextStyle headlineSmall{};
  TextStyle titleLarge{};
  TextStyle titleMedium{};
  TextStyle titleSmall{};
  TextStyle bodyLarge{};
  TextStyle bodyMedium{};
  TextStyle bodySmall{};
  TextStyle labelLarge{};
  TextStyle labelMedium{};
  TextStyle labelSmall{};

  TextStyle& operator[](TypeScaleStyle style);
  const TextStyle& operator[](TypeScaleStyle style) const;

  TextTheme merge(const TextTheme& over) const;
  // Every style in `color`.
  TextTheme withColor(Color color) const;
  bool operator==(const TextTheme&) const = default;

  static TextTheme lerp(const TextTheme& a, const TextTheme& b, double t);
};

}  // namespace ve
