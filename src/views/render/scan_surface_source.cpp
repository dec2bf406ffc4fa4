#include "views/render/scan_surface_source.h"

#include <algorithm>

#include "surface/scan_grid.h"

TScanSurfaceGrid ReadScanSurfaceGrid() {
  const TScanGrid& sg = gScanGrid;
  TScanSurfaceGrid g;
  g.HasData = sg.IsOpen && sg.Header.NPointsScanned > 0 && !sg.Z.empty();
  if (!g.HasData) return g;
  g.Rect = sg.Rect;
  g.Cols = sg.Cols;
  g.Rows = sg.Rows;
  g.ColStep = sg.ColStep;
  g.RowStep = sg.RowStep;
  g.NScanned = sg.Header.NPointsScanned;
  bool first = true;
  for (const int32_t z : sg.Z) {
    if (z == SCAN_Z_UNKNOWN) continue;
    g.MinZ = first ? z : std::min(g.MinZ, z);
    g.MaxZ = first ? z : std::max(g.MaxZ, z);
    first = false;
  }
  // Over the whole workpiece a point beyond the grid takes its edge.
  g.ZAt = [&sg](int32_t x, int32_t y, bool whole) { return sg.GetZ(-1, x, y, whole ? SGZ_CLAMP : 0); };
  g.Scanned = [&sg](int32_t c, int32_t r) { return sg.PointZ(c, r) != SCAN_Z_UNKNOWN; };
  return g;
}
