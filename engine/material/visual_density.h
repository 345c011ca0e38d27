#pragma once
// How compact controls are laid out: each step of density takes 4 logical pixels off (or adds
// them to) a control's height or width. Values are clamped to [-4, 4]; 0 is the standard
// layout, negative is denser. Desktop programs usually run compact (-2): an icon button, 40
// across at standard density, is then 32.
#include "engine/base/geometry.h"

namespace ve {

struct VisualDensity {
  static constexpr double kMinimum = -4.0;
  static constexpr double kMaximum = 4.0;

  double horizontal = 0.0;
  double vertical = 0.0;

  static constexpr VisualDensity standard() { return {0, 0}; }
  static constexpr VisualDensity comfortable() { return {-1, -1}; }
  static constexpr VisualDensity compact() { return {-2, -2}; }
  static VisualDensity of(double horizontal, double vertical);  // clamped

  // What a control adds to its size: 4 per step on each axis.
  Offset baseSizeAdjustment() const { return {horizontal * 4.0, vertical * 4.0}; }
  bool operator==(const VisualDensity&) const = default;

  static VisualDensity lerp(const VisualDensity& a, const VisualDensity& b, double t);
};

}  // namespace ve
