/*
 * Searches and edits spans of a row. Each search loads eight bytes at a time, flags the matching
 * lanes and turns the lowest flag into a column, then tests the last few cells singly so that no
 * load passes the end of the range.
 */
#include "surface/relief_plan/mask_rows.h"

#include <bit>
#include <cstring>

namespace {

// Adding 0x7F to the low seven bits of a byte sets its high bit unless they are 0, and the sum is
// at most 0xFE, so nothing carries into the next byte.
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kHigh = 0x8080808080808080ULL;

uint64_t Repeat(uint8_t b) { return 0x0101010101010101ULL * b; }

uint64_t Load(const void* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The high bit of every byte of x that is 0, exactly (no borrow between bytes).
uint64_t ZeroBytes(uint64_t x) { return ~(((x & kLow7) + kLow7) | x) & kHigh; }

// The index of the lowest flagged byte (little-endian bytes).
int32_t FirstFlagged(uint64_t flags) { return std::countr_zero(flags) / 8; }

}  // namespace

int32_t FindMaskClear(const uint8_t* row, int32_t from, int32_t to, uint8_t bits) {
  const uint64_t pattern = Repeat(bits);
  int32_t c = from;
  for (; c + 8 <= to; c += 8) {
    const uint64_t flags = ZeroBytes(Load(row + c) & pattern);
    if (flags != 0) return c + FirstFlagged(flags);
  }
  for (; c < to; ++c)
    if ((row[c] & bits) == 0) return c;
  return to;
}

int32_t FindMaskSet(const uint8_t* row, int32_t from, int32_t to, uint8_t bits) {
  const uint64_t pattern = Repeat(bits);
  int32_t c = from;
  for (; c + 8 <= to; c += 8) {
    // No exact flags are needed here: bit 4 of byte 3 is bit 28 of the word, and 28 / 8 gives 3.
    const uint64_t hit = Load(row + c) & pattern;
    if (hit != 0) return c + FirstFlagged(hit);
  }
  for (; c < to; ++c)
    if ((row[c] & bits) != 0) return c;
  return to;
}

void SetMaskBits(uint8_t* row, int32_t from, int32_t to, uint8_t bits) {
  for (int32_t c = from; c < to; ++c) row[c] |= bits;
}

void ReplaceMaskBits(uint8_t* row, int32_t from, int32_t to, uint8_t off, uint8_t on) {
  const uint8_t keep = static_cast<uint8_t>(~off);
  for (int32_t c = from; c < to; ++c) row[c] = static_cast<uint8_t>((row[c] & keep) | on);
}

int32_t FindZeroHeight(const int16_t* row, int32_t from, int32_t to) {
  constexpr uint64_t kLow15 = 0x7FFF7FFF7FFF7FFFULL;
  constexpr uint64_t kHigh16 = 0x8000800080008000ULL;
  int32_t c = from;
  for (; c + 4 <= to; c += 4) {
    const uint64_t x = Load(row + c);
    // Putting x back in keeps -32768, whose low 15 bits are 0, from passing as zero. A flag at bit
    // 47 gives 47 / 16 = 2, the third height.
    const uint64_t flags = ~(((x & kLow15) + kLow15) | x) & kHigh16;
    if (flags != 0) return c + std::countr_zero(flags) / 16;
  }
  for (; c < to; ++c)
    if (row[c] == 0) return c;
  return to;
}
