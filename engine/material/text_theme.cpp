/*
 * Gives the text theme's fields access by TypeScaleStyle and applies whole-theme operations to
 * them. Two parallel tables, of member pointers and of names, are indexed by the enum's value, and
 * merge, withColor and lerp loop over the first.
 */
#include "engine/material/text_theme.h"

#include <iterator>

#include "engine/material/text_style_lerp.h"

namespace ve {
namespace {

// The order must match TypeScaleStyle and kNames. The assertions check only the lengths, so two
// swapped rows would compile and return the wrong style.
constexpr TextStyle TextTheme::* kStyles[] = {
    &TextTheme::displayLarge,
    &TextTheme::displayMedium,
    &TextTheme::displaySmall,
    &TextTheme::headlineLarge,
    &TextTheme::headlineMedium,
    &TextTheme::headlineSmall,
    &TextTheme::titleLarge,
    &TextTheme::titleMedium,
    &TextTheme::titleSmall,
    &TextTheme::bodyLarge,
    &TextTheme::bodyMedium,
    &TextTheme::bodySmall,
    &TextTheme::labelLarge,
    &TextTheme::labelMedium,
    &TextTheme::labelSmall,
};

static_assert(std::size(kStyles) == kTypeScaleStyleCount, "one field per type-scale style");

constexpr std::string_view kNames[] = {
    "displayLarge",
    "displayMedium",
    "displaySmall",
    "headlineLarge",
    "headlineMedium",
    "headlineSmall",
    "titleLarge",
    "titleMedium",
    "titleSmall",
    "bodyLarge",
    "bodyMedium",
    "bodySmall",
    "labelLarge",
    "labelMedium",
    "labelSmall",
};

static_assert(std::size(kNames) == kTypeScaleStyleCount, "one name per type-scale style");

}  // namespace

std::string_view typeScaleStyleName(TypeScaleStyle style) { return kNames[size_t(style)]; }

TextStyle& TextTheme::operator[](TypeScaleStyle style) { return this->*kStyles[size_t(style)]; }

const TextStyle& TextTheme::operator[](TypeScaleStyle style) const { return this->*kStyles[size_t(style)]; }

// Each style is merged with its counterpart in `over`; neither theme is changed.
TextTheme TextTheme::merge(const TextTheme& over) const {
  TextTheme r = *this;
  for (auto field : kStyles) r.*field = (this->*field).merge(over.*field);
  return r;
}

// Replaces the colour of every style, including those that already had one.
TextTheme TextTheme::withColor(Color color) const {
  TextTheme r = *this;
  for (auto field : kStyles) (r.*field).color = color;
  return r;
}

// t is passed on as it is, since lerpTextStyle clamps it.
TextTheme TextTheme::lerp(const TextTheme& a, const TextTheme& b, double t) {
  TextTheme r;
  for (auto field : kStyles) r.*field = lerpTextStyle(a.*field, b.*field, t);
  return r;
}

}  // namespace ve
