#pragma once
// The workpiece scan grid as a wire mesh over the toolpath: a strip along every row, then one
// along every column, each broken where the grid has no point.

#include "common/math/rect.h"

class IScenePainter;
class TScanGrid;

// The grid's first point lies at the rectangle's left and top corner (micrometres, Y upwards);
// a grid stored with its rows reversed runs them from the last stored row. A point not scanned
// lies at Z 0. False when a click ended the mesh early.
bool PaintScanMesh(IScenePainter& painter, const TScanGrid& grid, const TRect& rect);
