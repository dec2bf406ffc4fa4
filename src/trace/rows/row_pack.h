#pragma once
// The controller's packing of a dot row: runs of four or more empty positions shrink to a
// three-byte count.

#include <cstdint>

// Byte codes of a packed row besides the dots (4..255).
enum : uint8_t {
  ROW_EMPTY = 0,     // one empty position of a run of one to three
  ROW_ZERO_RUN = 1,  // followed by the run's length, low byte then high byte
  ROW_MARK = 2,      // the empty position just before a dot
  ROW_LEAD_MARK = 3  // the last lead-in position when the first pixel is a dot
};
// The least value of a dot.
constexpr uint8_t ROW_MIN_DOT = 4;

// Packs the row in place: a nonzero byte is kept, a run of n zero bytes becomes 1, n & 0xFF,
// n >> 8 when n >= 4 and stays as it is otherwise. The packed length. Rows of a job are at
// most 30003 bytes, so one count holds any run; a longer run is cut into runs of 65535.
int PackDotRow(uint8_t* row, int length);
