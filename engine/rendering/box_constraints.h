#pragma once
// The constraints a parent gives a box: a range of widths and heights. The box picks a size
// inside the range. Infinite maxima mean "unbounded" along that axis.
#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/geometry.h"

namespace ve {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct BoxConstraints {
  double minWidth = 0, maxWidth = kInfinity, minHeight = 0, maxHeight = kInfinity;

  constexpr BoxConstraints() = default;
  constexpr BoxConstraints(double minW, double maxW, double minH, double maxH)
      : minWidth(minW), maxWidth(maxW), minHeight(minH), maxHeight(maxH) {}
  static constexpr BoxConstraints tight(Size s) { return {s.width, s.width, s.height, s.height}; }
  // Tight along the axes given, unconstrained along the others.
  static constexpr BoxConstraints tightFor(std::optional<double> width, std::optional<double> height) {
    return {width.value_or(0), width.value_or(kInfinity), height.value_or(0), height.value_or(kInfinity)};
  }
  static constexpr BoxConstraints loose(Size s) { return {0, s.width, 0, s.height}; }

  constexpr bool operator==(const BoxConstraints&) const = default;

  constexpr bool hasTightWidth() const { return minWidth >= maxWidth; }
  constexpr bool hasTightHeight() const { return minHeight >= maxHeight; }
  constexpr bool isTight() const { return hasTightWidth() && hasTightHeight(); }
  bool hasBoundedWidth() const { return std::isfinite(maxWidth); }
  bool hasBoundedHeight() const { return std::isfinite(maxHeight); }

  double constrainWidth(double w) const { return std::clamp(w, minWidth, std::max(minWidth, maxWidth)); }
  double constrainHeight(double h) const { return std::clamp(h, minHeight, std::max(minHeight, maxHeight)); }
  Size constrain(Size s) const { return {constrainWidth(s.width), constrainHeight(s.height)}; }
  Size biggest() const { return {constrainWidth(kInfinity), constrainHeight(kInfinity)}; }
  Size smallest() const { return {minWidth, minHeight}; }

  // Same maxima, no minima.
  constexpr BoxConstraints loosen() const { return {0, maxWidth, 0, maxHeight}; }
  // The room left inside after taking `e` off every side (never negative).
  BoxConstraints deflate(const EdgeInsets& e) const {
    double h = e.horizontal(), v = e.vertical();
    double minW = std::max(0.0, minWidth - h), minH = std::max(0.0, minHeight - v);
    return {minW, std::max(minW, maxWidth - h), minH, std::max(minH, maxHeight - v)};
  }
  // These constraints, clamped to lie within `parent`.
  BoxConstraints enforce(const BoxConstraints& parent) const {
    auto cw = [&](double v) { return std::clamp(v, parent.minWidth, parent.maxWidth); };
    auto ch = [&](double v) { return std::clamp(v, parent.minHeight, parent.maxHeight); };
    return {cw(minWidth), cw(maxWidth), ch(minHeight), ch(maxHeight)};
  }
  // Tight along the given axes as far as these constraints allow.
  BoxConstraints tighten(std::optional<double> width, std::optional<double> height) const {
    BoxConstraints c = *this;
    if (width) c.minWidth = c.maxWidth = constrainWidth(*width);
    if (height) c.minHeight = c.maxHeight = constrainHeight(*height);
    return c;
  }
};

}  // namespace ve
