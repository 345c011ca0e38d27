#pragma once
// Blending the values themes are made of, for animated theme changes. Continuous values
// (numbers, colours, insets, sizes, styles, shapes) blend linearly; anything else switches from
// a to b at t = 0.5. An optional entry set on both sides blends; set on one side only, it
// switches at 0.5 too. t is clamped to [0, 1] by each value's own lerp where it has one.
#include <chrono>
#include <optional>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/graphics/canvas.h"
#include "engine/material/icon_theme.h"
#include "engine/material/shape.h"
#include "engine/material/state_property.h"
#include "engine/material/text_style_lerp.h"

namespace ve {

inline double lerpValue(double a, double b, double t) { return a + (b - a) * t; }
inline Color lerpValue(Color a, Color b, double t) { return Color::lerp(a, b, t); }
inline EdgeInsets lerpValue(const EdgeInsets& a, const EdgeInsets& b, double t) {
  return {lerpValue(a.left, b.left, t), lerpValue(a.top, b.top, t), lerpValue(a.right, b.right, t),
          lerpValue(a.bottom, b.bottom, t)};
}
inline Offset lerpValue(Offset a, Offset b, double t) { return {lerpValue(a.dx, b.dx, t), lerpValue(a.dy, b.dy, t)}; }
inline Size lerpValue(const Size& a, const Size& b, double t) {
  return {lerpValue(a.width, b.width, t), lerpValue(a.height, b.height, t)};
}
inline TextStyle lerpValue(const TextStyle& a, const TextStyle& b, double t) { return lerpTextStyle(a, b, t); }
inline BorderSide lerpValue(const BorderSide& a, const BorderSide& b, double t) { return BorderSide::lerp(a, b, t); }
inline OutlinedShape lerpValue(const OutlinedShape& a, const OutlinedShape& b, double t) {
  return OutlinedShape::lerp(a, b, t);
}
inline IconThemeData lerpValue(const IconThemeData& a, const IconThemeData& b, double t) {
  return IconThemeData::lerp(a, b, t);
}
inline BoxShadow lerpValue(const BoxShadow& a, const BoxShadow& b, double t) {
  return {Color::lerp(a.color, b.color, t), lerpValue(a.offset, b.offset, t), lerpValue(a.blurRadius, b.blurRadius, t),
          lerpValue(a.spreadRadius, b.spreadRadius, t)};
}
// Everything without a blend of its own (flags, enums, durations, icons) switches halfway.
template <class T>
T lerpValue(const T& a, const T& b, double t) {
  return t < 0.5 ? a : b;
}

template <class T>
std::optional<T> lerpValue(const std::optional<T>& a, const std::optional<T>& b, double t);

template <class T>
StateProperty<T> lerpValue(const StateProperty<T>& a, const StateProperty<T>& b, double t) {
  return StateProperty<T>::lerp(a, b, t, [](const T& x, const T& y, double u) { return lerpValue(x, y, u); });
}

template <class T>
std::optional<T> lerpValue(const std::optional<T>& a, const std::optional<T>& b, double t) {
  if (a && b) return lerpValue(*a, *b, t);
  return t < 0.5 ? a : b;
}

// One theme entry.
template <class T>
std::optional<T> lerpField(const std::optional<T>& a, const std::optional<T>& b, double t) {
  return lerpValue(a, b, t);
}

// Fills an unset entry from the defaults.
template <class T>
void fallBack(std::optional<T>& entry, const std::optional<T>& defaultValue) {
  if (!entry) entry = defaultValue;
}

}  // namespace ve
