#pragma once
// The workpiece scan grid: the surface heights scanned before a job at the points of a
// rectangular grid, with the grid's header and a reference point. It holds what the Z prescan
// reads; whoever has a scan fills it (the tests today, the surface scanning once it is built:
// docs/stand-ins.md).

#include <climits>
#include <cstdint>
#include <vector>

#include "common/math/rect.h"

// What the header of a scan grid file keeps of the scan and of the last prescan.
struct TScanGridHeader {
  int32_t NScanPoints = 0;
  int32_t NPointsScanned = 0;
  // The prescan's largest Z increment: its frame (-1 none), the increment (Z steps), the kind of
  // its frame (1 raster line, 2 move) and 1 when that frame is a vertical move.
  int32_t PScanDzMaxFrame = -1;
  int32_t PScanDzMax = 0;
  int32_t PScanDzMaxActCmd = 0;
  int32_t PScanDzMaxVert = 0;
};

// Flags of TScanGrid::GetZ.
enum : int {
  SGZ_STEPS = 1,    // x, y in motor steps, else micrometres
  SGZ_CLAMP = 4,    // a point outside the grid is taken at the nearest edge instead of failing
  SGZ_LAYER = 8     // x, y relative to the layer's position
};

constexpr int32_t SCAN_Z_UNKNOWN = INT_MAX;

class TScanGrid {
 public:
  bool IsOpen = false;
  bool IsEngraveGrid = true;  // made in engraving mode
  TScanGridHeader Header;
  TRect Rect;               // the grid's first and last points, 1/16 micrometre
  int32_t Rows = 0, Cols = 0;
  int32_t RowStep = 0;      // micrometres between rows
  int32_t ColStep = 0;      // micrometres between columns
  int32_t RefPoint[3] = {};  // micrometres
  // Heights in micrometres, row after row from the top; SCAN_Z_UNKNOWN where none was taken.
  std::vector<int32_t> Z;

  // A grid of cols x rows points, all unknown, its first point at left, top (micrometres); the
  // header counts every point to scan and none scanned.
  void Open(int32_t leftMkm, int32_t topMkm, int32_t cols, int32_t rows, int32_t colStepMkm,
            int32_t rowStepMkm);
  void Close();
  // Sets a point's height, counting it scanned the first time it is known.
  void SetZ(int32_t col, int32_t row, int32_t zMkm);
  int32_t PointZ(int32_t col, int32_t row) const;

  // The surface height at a point (flags SGZ_*), in micrometres: linear between the grid's
  // points, SCAN_Z_UNKNOWN where a point it needs is unknown, the grid is closed or the point
  // lies outside without SGZ_CLAMP. slot: the layer of SGZ_LAYER, -1 the current one.
  int32_t GetZ(int slot, int32_t x, int32_t y, int flags) const;
};

extern TScanGrid gScanGrid;
