/*
 * Applies the offset code or a mask to a run of pixels, 16 bytes at a time where SSE2 is there and
 * singly for the rest, with the same result either way. Adding and removing share one template and
 * cancel out when given the same start and table.
 */
#include "raster/pictures/pixel_runs.h"

#include <algorithm>

#include "raster/pictures/pixel_offset_table.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

template <int Sign>
void ApplyCode(uint8_t* dst, const uint8_t* src, std::size_t start, std::size_t n,
               const uint8_t* code) {
  // The table repeats every PIXEL_OFFSET_TABLE_SIZE bytes: the work goes in runs that do not
  // wrap.
  std::size_t x = 0;
  while (x < n) {
    // With start 1000 and n 100, the first run codes 24 bytes from entry 1000 and the second codes
    // 76 from entry 0.
    const std::size_t k = (start + x) % PIXEL_OFFSET_TABLE_SIZE;
    const std::size_t run = std::min(n - x, PIXEL_OFFSET_TABLE_SIZE - k);
    uint8_t* d = dst + x;
    const uint8_t* s = src + x;
    const uint8_t* c = code + k;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= run; i += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
      const __m128i r = Sign > 0 ? _mm_add_epi8(a, b) : _mm_sub_epi8(a, b);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), r);
    }
#endif
    // The cast wraps modulo 256 as the vector instructions do: 250 plus code 10 is stored as 4,
    // and 4 minus 10 gives 250 back.
    for (; i < run; ++i) d[i] = static_cast<uint8_t>(s[i] + Sign * c[i]);
    x += run;
  }
}

}  // namespace

void AddOffsetCode(uint8_t* dst, const uint8_t* src, std::size_t start, std::size_t n,
                   const uint8_t* code) {
  ApplyCode<1>(dst, src, start, n, code);
}

void RemoveOffsetCode(uint8_t* dst, const uint8_t* src, std::size_t start, std::size_t n,
                      const uint8_t* code) {
  ApplyCode<-1>(dst, src, start, n, code);
}

void ApplyMaskRun(uint8_t* v, const uint8_t* mask, std::size_t n, bool clear) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i));
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
    // Clearing keeps a pixel where its mask pixel is 0.
    const __m128i r = clear ? _mm_and_si128(a, _mm_cmpeq_epi8(m, zero)) : _mm_min_epu8(a, m);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(v + i), r);
  }
#endif
  // For pixel 200 under mask 50, clearing gives 0 and capping gives 50; under mask 0, clearing
  // keeps 200 and capping gives 0.
  for (; i < n; ++i) v[i] = clear ? (mask[i] ? 0 : v[i]) : std::min(v[i], mask[i]);
}
