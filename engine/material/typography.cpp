/*
 * Builds the Material text themes from two halves: set() gives every style a family and colour,
 * materialTypeScale() gives sizes, weights and spacing, and textThemeFor() merges and recolours
 * them.
 */
#include "engine/material/typography.h"

namespace ve {
namespace {

// Primary and secondary text: 87 % and 54 % black on light, 100 % and 70 % white on dark.
constexpr Color kBlackPrimary{0xdd000000};
constexpr Color kBlackSecondary{0x8a000000};
constexpr Color kWhitePrimary{0xffffffff};
constexpr Color kWhiteSecondary{0xb3ffffff};

TextTheme set(Color primary, Color secondary) {
  auto style = [](Color c) { return TextStyle{.fontFamily = "Roboto", .color = c}; };
  TextTheme t;
  for (size_t i = 0; i < kTypeScaleStyleCount; ++i) t[TypeScaleStyle(i)] = style(primary);
  // These six styles overwrite what the loop above gave them, so this pass has to come second.
  for (auto s : {TypeScaleStyle::displayLarge, TypeScaleStyle::displayMedium, TypeScaleStyle::displaySmall,
                 TypeScaleStyle::headlineLarge, TypeScaleStyle::headlineMedium, TypeScaleStyle::bodySmall}) {
    t[s] = style(secondary);
  }
  return t;
}

TextStyle scale(double size, double lineHeight, double letterSpacing, FontWeight weight) {
  return TextStyle{.fontSize = size, .fontWeight = weight, .letterSpacing = letterSpacing, .height = lineHeight / size};
}

}  // namespace

TextTheme materialTypeScale() {
  constexpr auto regular = FontWeight::w400;
  constexpr auto medium = FontWeight::w500;
  return TextTheme{
      .displayLarge = scale(57, 64, -0.25, regular),
      .displayMedium = scale(45, 52, 0, regular),
      .displaySmall = scale(36, 44, 0, regular),
      .headlineLarge = scale(32, 40, 0, regular),
      .headlineMedium = scale(28, 36, 0, regular),
      .headlineSmall = scale(24, 32, 0, regular),
      .titleLarge = scale(22, 28, 0, regular),
      .titleMedium = scale(16, 24, 0.15, medium),
      .titleSmall = scale(14, 20, 0.1, medium),
      .bodyLarge = scale(16, 24, 0.5, regular),
      .bodyMedium = scale(14, 20, 0.25, regular),
      .bodySmall = scale(12, 16, 0.4, regular),
      .labelLarge = scale(14, 20, 0.1, medium),
      .labelMedium = scale(12, 16, 0.5, medium),
      .labelSmall = scale(11, 16, 0.5, medium),
  };
}

Typography Typography::material2021() {
  return {set(kBlackPrimary, kBlackSecondary), set(kWhitePrimary, kWhiteSecondary), materialTypeScale()};
}

TextTheme textThemeFor(Brightness brightness, Color onSurface) {
  const Typography t = Typography::material2021();
  const TextTheme& base = brightness == Brightness::dark ? t.white : t.black;
  // The set has no size and the scale no colour or family, so neither half overrides the other.
  // withColor then replaces the set's colours, opacities included; as the two sets differ only in
  // colour, both brightnesses give the same result for the same onSurface.
  return base.merge(t.englishLike).withColor(onSurface);
}

}  // namespace ve
