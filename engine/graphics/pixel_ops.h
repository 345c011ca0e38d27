#pragma once
// Arithmetic on premultiplied 0xAARRGGBB pixels, shared by the canvas's blitters. Two channels
// are processed at once in the 0x00ff00ff lanes of a 32-bit word; every division by 255 is
// the exact rounding (x + 128 + ((x + 128) >> 8)) >> 8, so results are the same on every
// platform and compiler.
#include <algorithm>
#include <cstdint>

namespace ve::pixel {

// round(x / 255) for x in [0, 255 * 255].
inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Every channel of `p` multiplied by a / 255 (a in 0..255), rounded.
inline uint32_t scale(uint32_t p, uint32_t a) {
  uint32_t rb = (p & 0x00ff00ffu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((p >> 8) & 0x00ff00ffu) * a + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

// Source-over of premultiplied `src` onto premultiplied `dst`. Channels cannot overflow:
// src <= srcAlpha and dst * (255 - srcAlpha) / 255 <= 255 - srcAlpha.
inline uint32_t over(uint32_t src, uint32_t dst) { return src + scale(dst, 255u - (src >> 24)); }

// a * (255 - t) + b * t, per channel, t in 0..255.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t t) { return scale(a, 255u - t) + scale(b, t); }

// Bilinear mix of four premultiplied texels with 8-bit fractions fx, fy (0..256 exclusive of 256).
inline uint32_t bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx, uint32_t fy) {
  // Weights sum to 256 * 256; each lane holds at most 255 * 65536 >> 8 before the final shift,
  // so the interpolation is done in two 8-bit steps to keep lanes in 16 bits.
  auto mix = [](uint32_t a, uint32_t b, uint32_t f) {
    uint32_t inv = 256u - f;
    uint32_t rb = ((a & 0x00ff00ffu) * inv + (b & 0x00ff00ffu) * f) >> 8;
    uint32_t ag = (((a >> 8) & 0x00ff00ffu) * inv + ((b >> 8) & 0x00ff00ffu) * f);
    return (rb & 0x00ff00ffu) | (ag & 0xff00ff00u);
  };
  return mix(mix(p00, p10, fx), mix(p01, p11, fx), fy);
}

// Fills n pixels with premultiplied `src` at coverage `cov` (0..255).
inline void blendSpan(uint32_t* d, int n, uint32_t src, uint32_t cov) {
  if (cov == 0 || src == 0) return;
  uint32_t s = cov == 255 ? src : scale(src, cov);
  uint32_t inv = 255u - (s >> 24);
  if (inv == 0) {
    std::fill_n(d, n, s);
    return;
  }
  for (int i = 0; i < n; ++i) d[i] = s + scale(d[i], inv);
}

// Blends premultiplied `src` through per-pixel coverage.
inline void blendCoverage(uint32_t* d, int n, uint32_t src, const uint8_t* cov) {
  if ((src >> 24) == 255) {
    for (int i = 0; i < n; ++i) {
      uint32_t c = cov[i];
      if (c == 255) d[i] = src;
      else if (c) d[i] = lerp(d[i], src, c);
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    uint32_t c = cov[i];
    if (c) d[i] = over(c == 255 ? src : scale(src, c), d[i]);
  }
}

}  // namespace ve::pixel
