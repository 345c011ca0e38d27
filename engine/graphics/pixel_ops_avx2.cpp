// The widest of the blend loops, eight pixels at a time with AVX2, for processors that have
// it. The arithmetic is that of the SSE2 and plain loops in pixel_ops.h lane for lane, so every
// path gives the same bits; only the width differs.
#include "engine/graphics/pixel_ops.h"

#if VE_PIXEL_AVX2
#include <immintrin.h>

namespace ve::pixel::avx2 {

namespace {

#define VE_AVX2 __attribute__((target("avx2")))

VE_AVX2 inline __m256i scale16(__m256i x, __m256i a) {  // x * a / 255, rounded, per 16-bit lane
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

VE_AVX2 inline __m256i load8(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
VE_AVX2 inline void store8(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// Eight coverage bytes spread to the 16-bit lanes of their pixels, in the order in which
// unpacklo/unpackhi split eight pixels: lo holds pixels 0, 1 | 4, 5 and hi 2, 3 | 6, 7.
VE_AVX2 inline void spread(uint64_t bytes, __m256i& lo, __m256i& hi) {
  const __m256i c32 = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(bytes)));  // c0..c7 in 32-bit lanes
  const __m256i pairs = _mm256_or_si256(c32, _mm256_slli_epi32(c32, 16));         // each twice
  lo = _mm256_unpacklo_epi32(pairs, pairs);
  hi = _mm256_unpackhi_epi32(pairs, pairs);
}

VE_AVX2 inline __m256i alphas(__m256i px16) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px16, 0xff), 0xff); }

// (d * (255 - c) + src * c) / 255 with one rounding, as coverOpaque.
VE_AVX2 inline __m256i coverOpaque(__m256i d16, __m256i src16, __m256i c16) {
  const __m256i t = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), c16)),
                                                      _mm256_mullo_epi16(src16, c16)),
                                     _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

}  // namespace

VE_AVX2 int blendSpan(uint32_t* d, int n, uint32_t s, uint32_t inv) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i s8 = _mm256_set1_epi32(int(s));
  const __m256i inv16 = _mm256_set1_epi16(short(inv));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i v = load8(d + i);
    const __m256i lo = scale16(_mm256_unpacklo_epi8(v, zero), inv16);
    const __m256i hi = scale16(_mm256_unpackhi_epi8(v, zero), inv16);
    store8(d + i, _mm256_add_epi32(_mm256_packus_epi16(lo, hi), s8));
  }
  return i;
}

VE_AVX2 int blendCoverage(uint32_t* d, int n, uint32_t src, const uint8_t* cov) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i src8 = _mm256_set1_epi32(int(src));
  const __m256i src16 = _mm256_unpacklo_epi8(src8, zero);
  const __m256i full = _mm256_set1_epi16(255);
  int i = 0;
  if ((src >> 24) == 255) {
    for (; i + 8 <= n; i += 8) {
      uint64_t c8;
      std::memcpy(&c8, cov + i, 8);
      if (c8 == 0) continue;
      if (c8 == ~uint64_t(0)) {
        store8(d + i, src8);
        continue;
      }
      __m256i clo, chi;
      spread(c8, clo, chi);
      const __m256i v = load8(d + i);
      store8(d + i, _mm256_packus_epi16(coverOpaque(_mm256_unpacklo_epi8(v, zero), src16, clo),
                                        coverOpaque(_mm256_unpackhi_epi8(v, zero), src16, chi)));
    }
    return i;
  }
  for (; i + 8 <= n; i += 8) {
    uint64_t c8;
    std::memcpy(&c8, cov + i, 8);
    if (c8 == 0) continue;
    __m256i clo, chi;
    spread(c8, clo, chi);
    const __m256i slo = scale16(src16, clo), shi = scale16(src16, chi);
    const __m256i v = load8(d + i);
    const __m256i dlo = scale16(_mm256_unpacklo_epi8(v, zero), _mm256_sub_epi16(full, alphas(slo)));
    const __m256i dhi = scale16(_mm256_unpackhi_epi8(v, zero), _mm256_sub_epi16(full, alphas(shi)));
    store8(d + i, _mm256_packus_epi16(_mm256_add_epi16(slo, dlo), _mm256_add_epi16(shi, dhi)));
  }
  return i;
}

bool detect() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

}  // namespace ve::pixel::avx2

#endif
