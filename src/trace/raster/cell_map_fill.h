#pragma once
// A four-connected scan-line fill of one region of equal cells of the cell map. The fill keeps
// its stack between regions, so that the millions of tiny regions of a halftoned picture cost
// no allocation each.

#include <atomic>
#include <cstdint>
#include <vector>

class TCellFill {
 public:
  // Fills the region of `from` cells that holds (x, y) with `to` (which must differ) and
  // gives its number of cells; -1 when the stop flag ended the fill early.
  int64_t Fill(uint8_t* map, int32_t width, int32_t rows, int32_t x, int32_t y, uint8_t from,
               uint8_t to, const std::atomic<bool>& stop);

 private:
  struct TSeed {
    int32_t x, y;
  };
  std::vector<TSeed> Stack;
};
