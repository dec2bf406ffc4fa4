#include "raster/transforms/row_reverse.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// The 16 bytes in the opposite order: the dwords, then the words in each dword, then the bytes
// in each word.
__m128i ReverseBlock16(__m128i v) {
  v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}
#endif

}  // namespace

void ReverseRowBytes(uint8_t* row, std::size_t n) {
  std::size_t lo = 0, hi = n;
#if defined(__SSE2__)
  // A block from each end, each reversed and stored at the other end, until they would meet.
  for (; hi - lo >= 32; lo += 16, hi -= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + lo));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + hi - 16));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + lo), ReverseBlock16(b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + hi - 16), ReverseBlock16(a));
  }
#endif
  std::reverse(row + lo, row + hi);
}
