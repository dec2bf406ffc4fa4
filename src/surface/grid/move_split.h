#pragma once
// Where a long move crosses the scanned surface's mesh: the grid cells' edges and diagonals.

#include <vector>

#include "common/math/geometry.h"
#include "surface/grid/scan_grid.h"

// Fills the grid's crossing list for the move from a to b (micrometres from the grid's left and
// top edges): its start, every crossing with a cell edge or diagonal sorted by distance (those
// within 1 of one before merged), its end; then entries within 1000 of the one before are
// dropped, the end always staying. Only the cells the move passes through are tested, so the
// cost follows the cells crossed, not the move's bounding box.
void FindMoveCrossings(TScanGrid& g, Txy a, Txy b);
