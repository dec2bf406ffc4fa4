#pragma once
// Where a scan grid lies and how far apart its points are: the rectangle over the worked area
// and the grid step, a whole number of contour cells.

#include <cstdint>

// Error codes of laying out a scan grid (string ids).
enum : int {
  SG_ERR_NO_TEMP_FILE = 695,
  SG_ERR_UNKNOWN = 696,
  SG_ERR_CREATE_FILE = 699,
  SG_ERR_WRONG_PARAM = 700,
  SG_ERR_LINES = 701,
  SG_ERR_MIDDLE_LINES = 702,
  SG_ERR_OUT_OF_WORKPIECE = 703,
  SG_ERR_NO_START = 704,
  SG_ERR_TOO_SMALL = 705,
  SG_ERR_PROBE_BUFFER = 565,
  SG_ERR_POINT_COUNT = 566
};

// Orders the corners of r (left, top, right, bottom) and widens it outwards to whole multiples
// of a.
void NormalizeGridRect(int32_t r[4], int32_t a);
// Milling: the toolpath's bounds in 1/16000 mm, left and right on its X steps, top and bottom on
// its Y steps, all four on whole micrometres.
void GetScanGridRect(int32_t r[4]);
// The grid step in micrometres for the rectangle: MillScanStepMkm in whole contour cells, at
// most a third of the rectangle's smaller side; 0 with err SG_ERR_TOO_SMALL below 1 mm.
int32_t CalcGridStep(const int32_t r[4], int& err);
