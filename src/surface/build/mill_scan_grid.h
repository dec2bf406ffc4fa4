#pragma once
// Laying the scan grid over a byte map of the area to scan (cells of ContCellMkm, bit 7 set on
// the cells to scan, 1 outside the workpiece, 2 on its edge band) and creating the grid's file:
// which rows are scanned, from where to where, and the grid's start point.

#include <cstdint>

class TBmpTrace;

// The map row's first run of cells with bit 7 set from column 0: 1 with its first and last
// column, 0 when the row has none.
int FindMapRowSpan(const TBmpTrace& map, int32_t row, int32_t& first, int32_t& last);
// Creates and maps the grid file for the map at gScanGrid's step (sg_mkm) and rectangle; 0 with
// err (a string id) when the map gives no grid, the file then deleted.
int MakeMillScanGrid(const TBmpTrace* map, int& err);
// The first point to scan in row order as the grid's start point (1/16000 mm); 0 when none.
int FindStartPoint();
