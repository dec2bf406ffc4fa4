/*
 * Builds the scan grid of an engraving scan from an area to its finished trace, with gScanGrid as
 * the state that the stages share. The area is widened to whole cells and drawn into a byte map,
 * which is then cut to the workpiece and measured. The order of the later stages is fixed: the
 * step needs the grid's rectangle, the rows need the step, the start point needs the rows, and the
 * trace needs the start point. A stage that fails leaves an error code, which the entry function
 * reports once.
 */
#include "surface/build/image_scan_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/edits/layer_region_pixels.h"
#include "document/layers/layer_table.h"
#include "surface/build/grid_step.h"
#include "surface/build/mill_scan_grid.h"
#include "surface/build/scan_trace.h"
#include "surface/build/work_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/contour_step.h"

namespace {

// Map values of the workpiece cut: outside the workpiece, and the band along its edge.
constexpr uint8_t kOutside = 1, kEdge = 2;
// The least side of the content to scan, 1/16000 mm (4 mm).
constexpr int64_t kLeastSide = 64000;

// The selection rectangle on the workpiece (1/16000 mm): as drawn, or from the picture pixels
// of the layer it belongs to.
bool SelectionRect(TRect& out) {
  if (!gMainFrame || IsSelectionEmpty()) return false;
  const TRect s = gMainFrame->GetSelectionRect();
  out = s;
  const int owner = gMainFrame->GetSelectionLayer();
  if (owner == WRGN_USER_RECT) return true;
  if (!gLayers || owner < 0 || owner >= MAX_N_LAYERS) return false;
  const TLayer& l = gLayers->GetLyr(owner);
  // The corners count picture pixels from the layer's place, so a corner at pixel 10 of a layer at
  // X 16000 with a pitch of 800 lies at 24000.
  const int64_t pitch = GetLyrPixelPitch(l);
  if (pitch <= 0) return false;
  const auto at = [pitch](int32_t base, int32_t v) {
    // The product is formed in 64 bits and clamped, since a far pixel at a large pitch can pass
    // the int32 range.
    return static_cast<int32_t>(std::clamp<int64_t>(base + v * pitch, INT32_MIN, INT32_MAX));
  };
  out = {at(l.X, s.left), at(l.Y, s.top), at(l.X, s.right), at(l.Y, s.bottom)};
  return true;
}

// The area of the mode before it is put on the cell grid; 0 when there is none.
bool AreaRect(int mode, TRect& area) {
  switch (mode) {
    case SG_AREA_LAYERS: {
      // The rectangle is shared with the trace code, so it is copied whole under the lock.
      std::lock_guard lock(gFrameSet.Lock);
      area = gFrameSet.ContourRect;
      return area.right > area.left && area.bottom > area.top;
    }
    case SG_AREA_REGION: return SelectionRect(area);
    case SG_AREA_WORKPIECE:
      if (!gDoc) return false;
      area = {0, 0, gDoc->Stone.Width, gDoc->Stone.Height};
      return true;
    default: return false;
  }
}

// The layers' union laid onto the grid's cells: its corner, the contour rectangle's, moved to
// the nearest cell of the grid rectangle.
void CopyUnion(const TBmpTrace& from, TBmpTrace& to, const int32_t rect[4], int32_t cell) {
  TRect origin;
  {
    std::lock_guard lock(gFrameSet.Lock);
    origin = gFrameSet.ContourRect;
  }
  // The grid rectangle was floored to a cell, so the two corners can differ by part of one: with
  // cells of 800, a left of 1250 and a grid left of 800, 450 / 800 rounds to a shift of 1.
  const int64_t dx = std::llround((int64_t{origin.left} - rect[0]) / static_cast<double>(cell));
  const int64_t dy = std::llround((int64_t{origin.top} - rect[1]) / static_cast<double>(cell));
  for (int32_t y = 0; y < from.Rows; ++y) {
    const int64_t ty = y + dy;
    // The rounded shift can push the union's last row or column past the map, so cells that land
    // outside are dropped.
    if (ty < 0 || ty >= to.Rows) continue;
    const uint8_t* src = from.MapRow(y);
    uint8_t* dst = to.MapRow(static_cast<int>(ty));
    for (int32_t x = 0; x < from.Width; ++x) {
      const int64_t tx = x + dx;
      if (tx >= 0 && tx < to.Width) dst[tx] = src[x];
    }
  }
}

// The scan map cut to the workpiece: cells beyond the workpiece's map or outside its contour
// become 1, those of the band along its edge 2.
bool CutToWorkpiece(TBmpTrace& scan, const int32_t rect[4], int32_t cell) {
  if (!gDoc) return false;
  TBmpTrace wp("imgcw.kwv");
  if (!wp.CreateEmpty(gDoc->Stone.Width, gDoc->Stone.Height, cell, CM_EMPTY)) return false;
  wp.FillWorkpieceContour(kOutside, Txy{}, gDoc->StoneContour);
  const int32_t cellMkm = cell / 16;
  // The option is in micrometres and the band in cells: 1000 over cells of 50 makes 20.
  const int band = RoundToInt(static_cast<double>(XOptions.ScanWpEdgeMkm) / cellMkm);
  if (band > 0) wp.GrowBorder(band, kOutside);
  // The workpiece map starts at 0,0 and the scan map at the rectangle's corner. The division is
  // exact because the rectangle already lies on whole cells.
  const int64_t ox = rect[0] / cell, oy = rect[1] / cell;
  for (int32_t y = 0; y < scan.Rows; ++y) {
    uint8_t* row = scan.MapRow(y);
    const int64_t wy = y + oy;
    const uint8_t* wrow = wy >= 0 && wy < wp.Rows ? wp.MapRow(static_cast<int>(wy)) : nullptr;
    for (int32_t x = 0; x < scan.Width; ++x) {
      const int64_t wx = x + ox;
      if (!wrow || wx < 0 || wx >= wp.Width) {
        row[x] = kOutside;
        continue;
      }
      const uint8_t v = wrow[wx];
      // Other workpiece values leave the scan cell as it is, so the content drawn before survives
      // the cut.
      if (v == kOutside || v == kEdge) row[x] = v;
    }
  }
  wp.Free();
  return true;
}

int BuildImageGrid(int mode, const TBmpTrace* unionMap, int& err) {
  TScanGrid& g = gScanGrid;
  g.Close(false);
  g.IsEngrave = 1;
  const int32_t cellMkm = ContourStepMkm();
  const int32_t cell = cellMkm * 16;
  TRect area;
  if (cellMkm <= 0 || (mode == SG_AREA_LAYERS && (!unionMap || !unionMap->Map)) ||
      !AreaRect(mode, area)) {
    err = SG_ERR_TOO_SMALL;
    return 0;
  }
  int32_t r[4] = {area.left, area.top, area.right, area.bottom};
  NormalizeGridRect(r, cell);
  // CalcGridStep and the start point search read the rectangle from the grid, so it must be stored
  // before either runs.
  std::copy(r, r + 4, g.Rect);
  TBmpTrace scan("imgc.kwv");
  const int64_t width = int64_t{r[2]} - r[0], height = int64_t{r[3]} - r[1];
  if (width > INT32_MAX || height > INT32_MAX ||
      !scan.CreateEmpty(static_cast<int>(width), static_cast<int>(height), cell, CM_EMPTY)) {
    err = SG_ERR_NO_TEMP_FILE;
    return 0;
  }
  if (mode == SG_AREA_LAYERS)
    CopyUnion(*unionMap, scan, r, cell);
  else if (!scan.FillFromRegion(true, false, width, height)) {
    err = SG_ERR_NO_TEMP_FILE;
    return 0;
  }
  if (!CutToWorkpiece(scan, r, cell)) {
    err = SG_ERR_NO_TEMP_FILE;
    return 0;
  }
  TRect marked;
  scan.GetMarkedRect(marked);
  // The limit is turned into cells, 80 for cells of 800, and a side has to exceed it, not just
  // reach it.
  const int64_t least = kLeastSide / cell;
  if (marked.right - marked.left <= least || marked.bottom - marked.top <= least) {
    err = SG_ERR_TOO_SMALL;
    return 0;
  }
  const int32_t step = CalcGridStep(g.Rect, err);
  if (step <= 0) return 0;
  g.sg_mkm = step;
  // The distance is one grid step in cells, such as 2000 / 50 = 40. This has to come before the
  // rows are laid, because they are found from the map's content.
  if (mode == SG_AREA_LAYERS) scan.ExtendUpwards(step / cellMkm);
  if (!MakeMillScanGrid(&scan, err)) return 0;
  g.StartX = g.StartY = 0;
  // From here on the grid file exists, so each failure below closes the grid with true to delete
  // it; MakeMillScanGrid does that for its own failures.
  if (!FindStartPoint()) {
    err = SG_ERR_NO_START;
    g.Close(true);
    return 0;
  }
  if (!MakeMillScanTrace(err)) {
    g.Close(true);
    return 0;
  }
  return 1;
}

}  // namespace

int MakeImageScanGrid(int mode, const TBmpTrace* map) {
  if (!IsEngraveMode() || (gLayers && gLayers->IsTransform)) return 0;
  int err = 0;
  if (BuildImageGrid(mode, map, err)) return 1;
  ReportScanGridError(err);
  return 0;
}
