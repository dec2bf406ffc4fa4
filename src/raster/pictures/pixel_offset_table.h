#pragma once
// The run's pixel offset code. Offset-coded picture buffers store every pixel as
// (value + gPixelOffsetTable[offset mod 1024]) mod 256 and subtract the same entry on reading,
// so their working files are no readable pictures and are good for this run only. The table
// is filled once at start-up with bytes that differ from run to run.

#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t PIXEL_OFFSET_TABLE_SIZE = 1024;

extern std::array<uint8_t, PIXEL_OFFSET_TABLE_SIZE> gPixelOffsetTable;

// The code added to the pixel stored at a byte offset.
inline uint8_t PixelOffsetCode(size_t offset) {
  return gPixelOffsetTable[offset & (PIXEL_OFFSET_TABLE_SIZE - 1)];
}

// Fills the table for this run from a seed that changes every run; the shell calls it once at
// start-up, before any picture is mapped.
void InitPixelOffsetTable();
// Fills the table from a chosen seed, so that tests get a known table.
void FillPixelOffsetTable(uint32_t seed);
