#include "trace/rows/row_pack.h"

namespace {

// Shorter runs cost no more as they are than as a count.
constexpr int MIN_PACKED_RUN = 4;
constexpr int MAX_RUN = 0xFFFF;

}  // namespace

int PackDotRow(uint8_t* row, int length) {
  int out = 0;
  int i = 0;
  while (i < length) {
    if (row[i] != 0) {
      row[out++] = row[i++];
      continue;
    }
    int n = 0;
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
