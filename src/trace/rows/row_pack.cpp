#include "trace/rows/row_pack.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Shorter runs cost no more as they are than as a count.
constexpr int MIN_PACKED_RUN = 4;
constexpr int MAX_RUN = 0xFFFF;

// The first position from i on where MIN_PACKED_RUN zero bytes begin, or length. Only such runs
// change: every other byte, a short run's zeros (ROW_EMPTY) included, stays as it is, so the
// row is searched for them instead of being walked a byte at a time, where the irregular dots
// of a halftone would defeat the branch on each byte.
int FindPackedRun(const uint8_t* row, int i, int length) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 + MIN_PACKED_RUN - 1 <= length; i += 16) {
    const auto at = [&](int k) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + k));
    };
    const __m128i any = _mm_or_si128(_mm_or_si128(at(0), at(1)), _mm_or_si128(at(2), at(3)));
    const int starts = _mm_movemask_epi8(_mm_cmpeq_epi8(any, zero));
    if (starts) return i + __builtin_ctz(static_cast<unsigned>(starts));
  }
#endif
  for (; i + MIN_PACKED_RUN <= length; ++i) {
    uint32_t four;
    std::memcpy(&four, row + i, sizeof four);
    if (four == 0) return i;
  }
  return length;
}

}  // namespace

int PackDotRow(uint8_t* row, int length) {
  int out = 0;
  int i = 0;
  while (i < length) {
    // A run found here is a whole one: the byte before it is a dot, or the end of the last run.
    const int run = FindPackedRun(row, i, length);
    if (out != i) std::memmove(row + out, row + i, static_cast<size_t>(run - i));
    out += run - i;
    i = run;
    if (i == length) break;
    int n = MIN_PACKED_RUN;
    while (i + n < length && row[i + n] == 0) ++n;
    i += n;
    // The count is written behind the read position: a run of four or more is never shorter
    // than its three bytes. A run too long for one count (no row of a job is) takes several.
    while (n >= MIN_PACKED_RUN) {
      const int part = n < MAX_RUN ? n : MAX_RUN;
      row[out++] = ROW_ZERO_RUN;
      row[out++] = static_cast<uint8_t>(part & 0xFF);
      row[out++] = static_cast<uint8_t>(part >> 8);
      n -= part;
    }
    for (int k = 0; k < n; ++k) row[out++] = ROW_EMPTY;
  }
  return out;
}
