#pragma once
// One side of a border: its colour and width (a width of 0 draws nothing). Decorated boxes draw
// it on every side; shapes and controls blend it between states.
#include "engine/base/color.h"

namespace ve {

struct BorderSide {
  Color color = colors::black;
  double width = 1.0;
  static constexpr BorderSide none() { return {colors::transparent, 0.0}; }
  bool isNone() const { return !(width > 0) || color.isTransparent(); }
  bool operator==(const BorderSide&) const = default;
  // Blended at t in [0, 1]; a missing side fades in or out in its partner's colour.
  static BorderSide lerp(const BorderSide& a, const BorderSide& b, double t);
};

}  // namespace ve
