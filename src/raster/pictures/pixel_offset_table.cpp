/*
 * Fills the shared code table from a seeded generator: equal seeds give equal bytes, and start-up
 * mixes a random device with the clock.
 */
#include "raster/pictures/pixel_offset_table.h"

#include <chrono>
#include <random>

std::array<uint8_t, PIXEL_OFFSET_TABLE_SIZE> gPixelOffsetTable{};

void InitPixelOffsetTable() {
  std::random_device device;
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  FillPixelOffsetTable(device() ^ static_cast<uint32_t>(ticks));
}

void FillPixelOffsetTable(uint32_t seed) {
  std::mt19937 gen(seed);
  for (uint8_t& b : gPixelOffsetTable) b = static_cast<uint8_t>(gen() >> 24);
}
