#pragma once
// Helpers of the cell map passes: a four-connected scan-line fill of one region of equal cells
// and fast searches along a row. The fill keeps its stack between regions, so that the
// millions of tiny regions of a halftoned picture cost no allocation each.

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

// The first cell of the row that is not 0, or n.
int32_t FindNonZero(const uint8_t* row, int32_t n);
// The last cell of the row that is not 0, or -1.
int32_t FindLastNonZero(const uint8_t* row, int32_t n);
// The first cell of the row at 128 or more, or n.
int32_t FindMarked(const uint8_t* row, int32_t n);
