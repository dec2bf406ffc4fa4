/*
 * Turns a scan grid, reached only through the values and callbacks of TScanSurfaceGrid, into a
 * tinted height picture and a list of grid lines. Heights and cell sizes are in micrometres while
 * rectangles and line ends are in 1/16 micrometre, hence the factor 16 between them.
 * ScanSurfaceKey copies the plain values of the grid, so that two states can be compared without
 * calling the callbacks.
 */
#include "views/render/scan_surface.h"

#include <algorithm>
#include <climits>

#include "common/math/rounding.h"

namespace {

constexpr int kRedLow = 64;
constexpr int kRedSpan = 191;
constexpr uint32_t kAlpha = 160;

template <typename TAt>
void AddRuns(int32_t count, TAt at, std::vector<TScanGridLine>& out, const TScanSurfaceGrid& g,
             bool alongRow, int32_t fixed) {
  int32_t first = -1;
  // Runs one step past the last point so that a run reaching the end is closed too. A lone point
  // gives no line: with 0, 1, 2 and 4 scanned out of 5, the only line goes from 0 to 2.
  for (int32_t i = 0; i <= count; ++i) {
    const bool scanned = i < count && at(i);
    if (scanned && first < 0) first = i;
    if (scanned || first < 0) continue;
    const int32_t last = i - 1;
    if (last > first) {
      if (alongRow)
        out.push_back({g.PointX(first), g.PointY(fixed), g.PointX(last), g.PointY(fixed)});
      else
        out.push_back({g.PointX(fixed), g.PointY(first), g.PointX(fixed), g.PointY(last)});
    }
    first = -1;
  }
}

}  // namespace

TScanSurfaceKey ScanSurfaceKey(const TScanSurfaceGrid& g) {
  return {g.Rect, g.Cols, g.Rows, g.ColStep, g.RowStep, g.MinZ, g.MaxZ, g.NScanned};
}

uint32_t ScanSurfaceColour(int32_t z, int32_t minZ, int32_t maxZ) {
  if (z == INT_MAX) return 0;
  // Widened to 64 bits because the difference of two 32-bit heights can overflow.
  const int64_t range = int64_t{maxZ} - minZ;
  // For heights from 0 to 100, z = 20 gives 20 × 191 / 100 + 64 = 102.2, so red 102. The clamp
  // holds heights outside the range at its end colours.
  const int red = range <= 0 ? kRedLow
                             : std::clamp(RoundToInt(static_cast<double>(int64_t{z} - minZ) *
                                                         kRedSpan / static_cast<double>(range) +
                                                     kRedLow),
                                          kRedLow, 255);
  return (kAlpha << 24) | (static_cast<uint32_t>(red) << 16);
}

TScanSurfacePixels MakeScanSurfacePixels(const TScanSurfaceGrid& grid, int32_t cellMkm, bool whole,
                                         int64_t workpieceWidth, int64_t workpieceHeight) {
  TScanSurfacePixels out;
  if (!grid.HasData || !grid.ZAt || cellMkm <= 0 || grid.ColStep <= 0 || grid.RowStep <= 0)
    return out;
  // The divisions below drop a part cell: a 100 micrometre cell is 1600 units, so a width of 4000
  // gives 2 cells.
  const int64_t cell = int64_t{cellMkm} * 16;
  if (whole) {
    out.Width = static_cast<int>(workpieceWidth / cell);
    out.Height = static_cast<int>(workpieceHeight / cell);
  } else {
    // The start is cut to a whole cell, so for a left edge of 5000 with 1600-unit cells the
    // picture begins at cell 3, unit 4800, slightly before the grid.
    out.CellX = static_cast<int32_t>(grid.Rect.left / cell);
    out.CellY = static_cast<int32_t>(grid.Rect.top / cell);
    out.Width = static_cast<int>((grid.Rect.right - grid.Rect.left) / cell);
    out.Height = static_cast<int>((grid.Rect.bottom - grid.Rect.top) / cell);
  }
  out.CellMkm = cellMkm;
  if (out.Width <= 0 || out.Height <= 0) {
    out.Width = out.Height = 0;
    return out;
  }
  out.Argb.resize(static_cast<size_t>(out.Width) * out.Height);
  uint32_t* px = out.Argb.data();
  for (int j = 0; j < out.Height; ++j) {
    // Heights are taken at the cell's top-left corner, in micrometres.
    const int32_t y = (out.CellY + j) * cellMkm;
    for (int i = 0; i < out.Width; ++i) {
      const int32_t z = grid.ZAt((out.CellX + i) * cellMkm, y, whole);
      *px++ = ScanSurfaceColour(z, grid.MinZ, grid.MaxZ);
    }
  }
  return out;
}

std::vector<TScanGridLine> ScanGridLines(const TScanSurfaceGrid& grid) {
  std::vector<TScanGridLine> out;
  if (!grid.HasData || !grid.Scanned) return out;
  // Rows come before columns in the list, and a scanned point can lie on a line of each.
  for (int32_t r = 0; r < grid.Rows; ++r)
    AddRuns(grid.Cols, [&](int32_t c) { return grid.Scanned(c, r); }, out, grid, true, r);
  for (int32_t c = 0; c < grid.Cols; ++c)
    AddRuns(grid.Rows, [&](int32_t r) { return grid.Scanned(c, r); }, out, grid, false, c);
  return out;
}
