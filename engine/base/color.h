#pragma once
// Colours are straight (not premultiplied) 0xAARRGGBB values. The rasterizer premultiplies
// internally; nothing above the graphics layer sees premultiplied colour.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ve {

struct Color {
  uint32_t argb = 0;
  constexpr Color() = default;
  constexpr explicit Color(uint32_t value) : argb(value) {}
  static constexpr Color fromARGB(int a, int r, int g, int b) {
    return Color((uint32_t(a & 0xff) << 24) | (uint32_t(r & 0xff) << 16) | (uint32_t(g & 0xff) << 8) |
                 uint32_t(b & 0xff));
  }
  constexpr int alpha() const { return int(argb >> 24); }
  constexpr int red() const { return int((argb >> 16) & 0xff); }
  constexpr int green() const { return int((argb >> 8) & 0xff); }
  constexpr int blue() const { return int(argb & 0xff); }
  constexpr double opacity() const { return alpha() / 255.0; }
  constexpr bool isTransparent() const { return alpha() == 0; }
  constexpr bool isOpaque() const { return alpha() == 255; }
  constexpr bool operator==(const Color&) const = default;

  constexpr Color withAlpha(int a) const { return Color((argb & 0x00ffffffu) | (uint32_t(std::clamp(a, 0, 255)) << 24)); }
  // The colour with its alpha channel replaced by `opacity` (0 to 1), rounded to the nearest step.
  Color withOpacity(double opacity) const {
    double o = std::isnan(opacity) ? 0.0 : std::clamp(opacity, 0.0, 1.0);
    return withAlpha(int(std::lround(o * 255.0)));
  }
  // Linear interpolation of each channel; t outside [0, 1] is clamped.
  static Color lerp(Color a, Color b, double t) {
    t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return fromARGB(ch(a.alpha(), b.alpha()), ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
  }
  // `top` painted over this colour with source-over.
  Color blendedWith(Color top) const;
};

inline Color Color::blendedWith(Color top) const {
  double ta = top.opacity(), ba = opacity();
  double oa = ta + ba * (1 - ta);
  if (oa <= 0) return Color(0);
  auto ch = [&](int t, int b) { return int(std::lround((t * ta + b * ba * (1 - ta)) / oa)); };
  return fromARGB(int(std::lround(oa * 255)), ch(top.red(), red()), ch(top.green(), green()), ch(top.blue(), blue()));
}

namespace colors {
inline constexpr Color transparent{0x00000000};
inline constexpr Color black{0xff000000};
inline constexpr Color white{0xffffffff};
}  // namespace colors

}  // namespace ve
