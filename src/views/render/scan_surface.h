#pragma once
// The scanned surface as the 2D view shows it: a height picture of one ARGB pixel per contour
// cell, tinted red from the lowest height (64) to the highest (255) at alpha 160 and
// transparent where the surface has no height, and the grid of scanned points as one line per
// run of scanned points along each row and each column. What it reads of the scan grid comes
// through TScanSurfaceGrid, so that the grid's own code stays behind one adapter.

#include <cstdint>
#include <functional>
#include <vector>

#include "common/math/rect.h"

// The scan grid as the drawing sees it. Coordinates are work units (1/16 micrometre) unless
// named otherwise.
struct TScanSurfaceGrid {
  bool HasData = false;
  TRect Rect;  // the first and last points
  int32_t Cols = 0, Rows = 0;
  int32_t ColStep = 0, RowStep = 0;  // micrometres between points
  // The lowest and highest scanned heights, micrometres, and the points scanned.
  int32_t MinZ = 0, MaxZ = 0;
  int32_t NScanned = 0;
  // The surface height at a point given in micrometres (whole: the picture covers the whole
  // workpiece, so points beyond the grid take its edge); INT_MAX where there is none.
  std::function<int32_t(int32_t xMkm, int32_t yMkm, bool whole)> ZAt;
  // Whether the point of the column and row was scanned.
  std::function<bool(int32_t col, int32_t row)> Scanned;
  // The point's place, work units.
  int32_t PointX(int32_t col) const { return Rect.left + col * ColStep * 16; }
  int32_t PointY(int32_t row) const { return Rect.top + row * RowStep * 16; }
};

// What a picture made from the grid depends on: another key means another picture.
struct TScanSurfaceKey {
  TRect Rect;
  int32_t Cols = 0, Rows = 0, ColStep = 0, RowStep = 0, MinZ = 0, MaxZ = 0, NScanned = 0;
  bool operator==(const TScanSurfaceKey&) const = default;
};
TScanSurfaceKey ScanSurfaceKey(const TScanSurfaceGrid& grid);

// The height picture: Width x Height pixels, rows from the top, its first pixel at cell
// (CellX, CellY) of CellMkm micrometres.
struct TScanSurfacePixels {
  int Width = 0;
  int Height = 0;
  int32_t CellX = 0, CellY = 0;
  int32_t CellMkm = 0;
  std::vector<uint32_t> Argb;
};

// One pixel's colour for a height (INT_MAX: transparent); a flat surface (range 0) is red 64.
uint32_t ScanSurfaceColour(int32_t z, int32_t minZ, int32_t maxZ);
// The picture over the workpiece (whole, workpiece width x height work units from 0, 0) or the
// grid's rectangle; empty without data, a grid step or a cell.
TScanSurfacePixels MakeScanSurfacePixels(const TScanSurfaceGrid& grid, int32_t cellMkm, bool whole,
                                         int64_t workpieceWidth, int64_t workpieceHeight);

// A line of the grid between two points, work units.
struct TScanGridLine {
  int32_t X0, Y0, X1, Y1;
  bool operator==(const TScanGridLine&) const = default;
};
// Along each row, then each column: one line per run of consecutive scanned points.
std::vector<TScanGridLine> ScanGridLines(const TScanSurfaceGrid& grid);

// The pen of the grid, ARGB, and its width in pixels.
constexpr uint32_t SCAN_GRID_PEN = 0xC0C000C0;
constexpr double SCAN_GRID_PEN_WIDTH = 0.8;
