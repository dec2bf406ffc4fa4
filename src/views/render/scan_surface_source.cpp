#include "views/render/scan_surface_source.h"

#include <algorithm>

#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_grid_file.h"

TScanSurfaceGrid ReadScanSurfaceGrid() {
  const TScanGrid& sg = gScanGrid;
  TScanSurfaceGrid g;
  g.HasData = sg.IsOpen() && sg.NPointsScanned > 0 && sg.nx > 0 && sg.ny > 0;
  if (!g.HasData) return g;
  g.Rect = {sg.Rect[0], sg.Rect[1], sg.Rect[2], sg.Rect[3]};
  g.Cols = sg.nx;
  g.Rows = sg.ny;
  g.ColStep = g.RowStep = sg.sg_mkm;
  g.NScanned = sg.NPointsScanned;
  // The heights scanned so far: the grid's own range is counted only when a scan ends.
  bool first = true;
  for (int32_t r = 0; r < sg.ny; ++r)
    for (int32_t c = 0; c < sg.nx; ++c) {
      const int32_t z = TScanGrid::LoadZ(*sg.Point(c, r));
      if (z == SG_NO_Z) continue;
      g.MinZ = first ? z : std::min(g.MinZ, z);
      g.MaxZ = first ? z : std::max(g.MaxZ, z);
      first = false;
    }
  // Over the whole workpiece without the range test, else without extending an edge strip.
  g.ZAt = [&sg](int32_t x, int32_t y, bool whole) {
    return sg.GetZ(-1, x, y, whole ? SGZ_NO_RANGE : SGZ_NO_EXTEND);
  };
  g.Scanned = [&sg](int32_t c, int32_t r) { return sg.Point(c, r)->State != SGP_OUTSIDE; };
  return g;
}
