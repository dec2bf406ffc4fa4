#pragma once
// The workpiece scan grid as the scanned-surface drawing reads it: the one place that knows the
// grid's own record.

#include "views/render/scan_surface.h"

// The grid in force; its answers read the grid while the drawing runs.
TScanSurfaceGrid ReadScanSurfaceGrid();
