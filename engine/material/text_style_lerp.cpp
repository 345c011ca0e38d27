/*
 * Blends two text styles field by field. Numbers set on both sides are interpolated; the rest go
 * through discrete, which takes one side whole.
 */
#include "engine/material/text_style_lerp.h"

#include <algorithm>
#include <cmath>

namespace ve {
namespace {

template <class T>
std::optional<T> discrete(const std::optional<T>& a, const std::optional<T>& b, double t) {
  return t < 0.5 ? a : b;
}

// With one side unset there is nothing to interpolate from, so the result may be unset for half of
// the range.
std::optional<double> number(const std::optional<double>& a, const std::optional<double>& b, double t) {
  if (a && b) return *a + (*b - *a) * t;
  return discrete(a, b, t);
}

}  // namespace

TextStyle lerpTextStyle(const TextStyle& a, const TextStyle& b, double t) {
  t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
  TextStyle r;
  r.fontFamily = discrete(a.fontFamily, b.fontFamily, t);
  r.fontSize = number(a.fontSize, b.fontSize, t);
  if (a.fontWeight && b.fontWeight) {
    // From 400 to 700 at t = 0.5, w is 550; 5.5 rounds away from zero to 6, giving 600.
    const double w = int(*a.fontWeight) + (int(*b.fontWeight) - int(*a.fontWeight)) * t;
    r.fontWeight = FontWeight(std::clamp(int(std::lround(w / 100.0)) * 100, 100, 900));
  } else {
    r.fontWeight = discrete(a.fontWeight, b.fontWeight, t);
  }
  r.fontStyle = discrete(a.fontStyle, b.fontStyle, t);
  r.color = a.color && b.color ? std::optional(Color::lerp(*a.color, *b.color, t)) : discrete(a.color, b.color, t);
  r.letterSpacing = number(a.letterSpacing, b.letterSpacing, t);
  r.height = number(a.height, b.height, t);
  r.fontFeatures = discrete(a.fontFeatures, b.fontFeatures, t);
  return r;
}

}  // namespace ve
