#pragma once
// Arithmetic on premultiplied 0xAARRGGBB pixels, shared by the canvas's blitters. Two channels
// are processed at once in the 0x00ff00ff lanes of a 32-bit word; every division by 255 is
// the exact rounding (x + 128 + ((x + 128) >> 8)) >> 8, so results are the same on every
// platform and compiler.
#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Processors with AVX2 run the widest blend loops eight pixels at a time (pixel_ops_avx2.cpp);
// the others, and other compilers, use the four-pixel loops below.
#if defined(__GNUC__) && defined(__x86_64__) && defined(__SSE2__)
#define VE_PIXEL_AVX2 1
#else
#define VE_PIXEL_AVX2 0
#endif

namespace ve::pixel {

#if VE_PIXEL_AVX2
namespace avx2 {
bool detect();
inline bool available() {
  static const bool has = detect();
  return has;
}
// Each blends whole groups of eight from the start and returns how many pixels it did.
int blendSpan(uint32_t* d, int n, uint32_t s, uint32_t inv);  // s + d * inv / 255
int blendCoverage(uint32_t* d, int n, uint32_t src, const uint8_t* cov);
}  // namespace avx2
#endif

// Asks for the cache line holding p, for a read soon. An asm statement, because the compiler
// may drop a loop whose only effect is __builtin_prefetch (GCC does).
inline void prefetchLine(const void* p) {
#if defined(__GNUC__) && defined(__x86_64__)
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p);
#endif
}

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

// Opaque `src` over `dst` at coverage c: (dst * (255 - c) + src * c) / 255 per channel with one
// rounding. Each lane holds at most 255 * 255 + 128, so lanes never carry into each other.
inline uint32_t coverOpaque(uint32_t dst, uint32_t src, uint32_t c) {
  const uint32_t inv = 255u - c;
  uint32_t rb = (dst & 0x00ff00ffu) * inv + (src & 0x00ff00ffu) * c + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  uint32_t ag = ((dst >> 8) & 0x00ff00ffu) * inv + ((src >> 8) & 0x00ff00ffu) * c + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
  return rb | ag;
}

// a * (256 - f) + b * f, over 256, per channel (f in 0..255), truncated.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t f) {
  uint32_t inv = 256u - f;
  uint32_t rb = ((a & 0x00ff00ffu) * inv + (b & 0x00ff00ffu) * f) >> 8;
  uint32_t ag = (((a >> 8) & 0x00ff00ffu) * inv + ((b >> 8) & 0x00ff00ffu) * f);
  return (rb & 0x00ff00ffu) | (ag & 0xff00ff00u);
}

// Bilinear mix of four premultiplied texels with 8-bit fractions fx, fy: across, then down.
inline uint32_t bilinear(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx, uint32_t fy) {
  return mix(mix(p00, p10, fx), mix(p01, p11, fx), fy);
}

#if defined(__SSE2__)
// Four pixels at a time, in 16-bit lanes, with exactly the arithmetic of the scalar code
// above, so both paths give the same bits.
namespace simd {
inline __m128i scale16(__m128i x, __m128i a) {  // x, a: 16-bit lanes, x * a / 255 rounded
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
inline __m128i load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// Four coverage bytes spread to the lanes of the pixels they belong to: lo for pixels 0-1,
// hi for 2-3.
inline void spread(const uint8_t* c, __m128i& lo, __m128i& hi) {
  uint32_t bytes;
  std::memcpy(&bytes, c, 4);
  __m128i v = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(bytes)), _mm_setzero_si128());  // c0..c3 as 16-bit
  v = _mm_unpacklo_epi16(v, v);                                                      // c0 c0 c1 c1 ...
  lo = _mm_unpacklo_epi32(v, v);
  hi = _mm_unpackhi_epi32(v, v);
}
inline __m128i alphas(__m128i px16) {  // each pixel's alpha in its four lanes
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xff), 0xff);
}
}  // namespace simd
#endif

// out[i] = a[i] * b[i] / 255, rounded, for n coverage values (a coverage through a mask).
// Returns whether any result is not zero.
inline bool multiplyCoverage(const uint8_t* a, const uint8_t* b, uint8_t* out, int n) {
  int i = 0;
  uint32_t any = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  __m128i anyv = zero;
  auto product = [&](__m128i x, __m128i y) {  // div255 of 16-bit products, as div255() does
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), half);
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  for (; i + 16 <= n; i += 16) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i r = _mm_packus_epi16(product(_mm_unpacklo_epi8(va, zero), _mm_unpacklo_epi8(vb, zero)),
                                       product(_mm_unpackhi_epi8(va, zero), _mm_unpackhi_epi8(vb, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), r);
    anyv = _mm_or_si128(anyv, r);
  }
  any = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(anyv, zero))) != 0xffffu;
#endif
  for (; i < n; ++i) {
    out[i] = uint8_t(div255(uint32_t(a[i]) * b[i]));
    any |= out[i];
  }
  return any != 0;
}

// out[i] = mix(a[i], b[i], f) for n pixels.
inline void mixRows(const uint32_t* a, const uint32_t* b, uint32_t* out, int n, uint32_t f) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i f16 = _mm_set1_epi16(short(f)), inv16 = _mm_set1_epi16(short(256 - f));
  for (; i + 4 <= n; i += 4) {
    __m128i va = simd::load4(a + i), vb = simd::load4(b + i);
    __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(va, zero), inv16),
                                              _mm_mullo_epi16(_mm_unpacklo_epi8(vb, zero), f16)), 8);
    __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(va, zero), inv16),
                                              _mm_mullo_epi16(_mm_unpackhi_epi8(vb, zero), f16)), 8);
    simd::store4(out + i, _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = mix(a[i], b[i], f);
}

// Sets n pixels to v.
inline void fill(uint32_t* d, size_t n, uint32_t v) {
#if defined(__SSE2__)
  // A fill far larger than the caches (a clear of a 2560 x 1440 frame) streams past them: the
  // lines go to memory without being read first and without evicting what drawing needs
  // next, the fastest the memory can be written.
  constexpr size_t kStreamingFill = size_t(2) << 20;  // pixels: 8 MiB
  if (n >= kStreamingFill) {
    size_t i = 0;
    for (; i < n && (reinterpret_cast<uintptr_t>(d + i) & 15); ++i) d[i] = v;
    const __m128i v4 = _mm_set1_epi32(int(v));
    for (; i + 16 <= n; i += 16) {
      auto* p = reinterpret_cast<__m128i*>(d + i);
      _mm_stream_si128(p, v4);
      _mm_stream_si128(p + 1, v4);
      _mm_stream_si128(p + 2, v4);
      _mm_stream_si128(p + 3, v4);
    }
    _mm_sfence();  // streamed stores are weakly ordered: done before anything reads them
    for (; i < n; ++i) d[i] = v;
    return;
  }
#endif
#if defined(__GNUC__) && defined(__x86_64__)
  // From a few hundred pixels on, the processor's string store is the fastest fill there is:
  // it writes whole cache lines at a time and, for large sizes, without first reading the
  // lines it overwrites (which a clear of a buffer larger than the cache spends most of its
  // time on). Below that, its start-up costs more than the loop.
  if (n >= 256) {
    asm volatile("rep stosl" : "+D"(d), "+c"(n) : "a"(v) : "memory");
    return;
  }
#endif
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i v4 = _mm_set1_epi32(int(v));
  for (; i + 8 <= n; i += 8) {
    simd::store4(d + i, v4);
    simd::store4(d + i + 4, v4);
  }
#endif
  for (; i < n; ++i) d[i] = v;
}

// Fills n pixels with premultiplied `src` at coverage `cov` (0..255).
inline void blendSpan(uint32_t* d, int n, uint32_t src, uint32_t cov) {
  if (cov == 0 || src == 0) return;
  uint32_t s = cov == 255 ? src : scale(src, cov);
  uint32_t inv = 255u - (s >> 24);
  if (inv == 0) {
    fill(d, size_t(n), s);
    return;
  }
  int i = 0;
#if VE_PIXEL_AVX2
  if (n >= 8 && avx2::available()) i = avx2::blendSpan(d, n, s, inv);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i s4 = _mm_set1_epi32(int(s));
  const __m128i inv16 = _mm_set1_epi16(short(inv));
  for (; i + 4 <= n; i += 4) {
    __m128i v = simd::load4(d + i);
    __m128i lo = simd::scale16(_mm_unpacklo_epi8(v, zero), inv16);
    __m128i hi = simd::scale16(_mm_unpackhi_epi8(v, zero), inv16);
    simd::store4(d + i, _mm_add_epi32(_mm_packus_epi16(lo, hi), s4));
  }
#endif
  for (; i < n; ++i) d[i] = s + scale(d[i], inv);
}

// Blends premultiplied `src` through per-pixel coverage.
inline void blendCoverage(uint32_t* d, int n, uint32_t src, const uint8_t* cov) {
  const bool opaque = (src >> 24) == 255;
  int i = 0;
#if VE_PIXEL_AVX2
  if (n >= 8 && avx2::available()) i = avx2::blendCoverage(d, n, src, cov);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i src16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(src)), zero);
  const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
  if (opaque) {
    // d = (d * (255 - c) + src * c) / 255, rounded once, as coverOpaque.
    for (; i + 4 <= n; i += 4) {
      uint32_t c4;
      std::memcpy(&c4, cov + i, 4);
      if (c4 == 0) continue;
      if (c4 == 0xffffffffu) {
        simd::store4(d + i, _mm_set1_epi32(int(src)));
        continue;
      }
      __m128i clo, chi;
      simd::spread(cov + i, clo, chi);
      __m128i v = simd::load4(d + i);
      auto blend = [&](__m128i d16, __m128i c16) {
        __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, c16)), _mm_mullo_epi16(src16, c16)), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
      };
      simd::store4(d + i, _mm_packus_epi16(blend(_mm_unpacklo_epi8(v, zero), clo), blend(_mm_unpackhi_epi8(v, zero), chi)));
    }
  } else {
    for (; i + 4 <= n; i += 4) {
      uint32_t c4;
      std::memcpy(&c4, cov + i, 4);
      if (c4 == 0) continue;
      __m128i clo, chi;
      simd::spread(cov + i, clo, chi);
      // s = src * c; d = s + d * (255 - alpha(s)).
      __m128i slo = simd::scale16(src16, clo), shi = simd::scale16(src16, chi);
      __m128i v = simd::load4(d + i);
      __m128i dlo = simd::scale16(_mm_unpacklo_epi8(v, zero), _mm_sub_epi16(full, simd::alphas(slo)));
      __m128i dhi = simd::scale16(_mm_unpackhi_epi8(v, zero), _mm_sub_epi16(full, simd::alphas(shi)));
      simd::store4(d + i, _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi)));
    }
  }
#endif
  for (; i < n; ++i) {
    uint32_t c = cov[i];
    if (!c) continue;
    d[i] = opaque ? coverOpaque(d[i], src, c) : over(c == 255 ? src : scale(src, c), d[i]);
  }
}

}  // namespace ve::pixel
