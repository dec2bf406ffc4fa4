#pragma once
// A workpiece scan grid for tests: gScanGrid made in a folder of its own with every point to
// scan on the grid's lines, and closed again when the object goes. A milling grid to be opened
// again from its file takes a step of whole contour cells.

#include <cstdint>
#include <functional>
#include <string>

#include "support/temp_folder.h"

class TTestScanGrid {
 public:
  // cols x rows points stepMkm apart, the first at leftMkm, topMkm, none scanned; the grid's
  // work mode is the one in force.
  TTestScanGrid(int32_t leftMkm, int32_t topMkm, int cols, int rows, int32_t stepMkm);
  ~TTestScanGrid();
  TTestScanGrid(const TTestScanGrid&) = delete;
  TTestScanGrid& operator=(const TTestScanGrid&) = delete;

  // Every point's height (SG_NO_Z: not scanned), then Finish.
  void Fill(const std::function<int32_t(int col, int row)>& z);
  // One point's height, then Finish.
  void Set(int col, int row, int32_t z);
  // Counts the points, builds the strips and writes the header, as a finished scan does.
  void Finish();

  TTempFolder Dir;
  std::string SavedPath;
};
