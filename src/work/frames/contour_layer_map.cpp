/*
 * Draws one layer into a map of its own and lays such maps into a common one. Vector layers are
 * drawn from their toolpath and raster layers from their traced frames, and gaps are bridged after
 * the drawing in both cases. The caller then places each drawn map in the union by its cell
 * offset. A skipped layer comes with a reason text, a failed one without.
 */
#include "work/frames/contour_layer_map.h"
#include "work/frames/map_contour_frames.h"

#include <algorithm>

#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/seams/trace_services.h"
#include "document/vectors/vec_gfile_open.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/contour_step.h"

namespace {

// The raster trace's check: wait for the build; ask for its scan rows too.
constexpr int kTraceWait = 2, kTraceScanRows = 4;
// OpenVecGFile's answers that leave a toolpath loaded.
constexpr int kGFileClipped = 1, kGFileWhole = 3;
constexpr int STR_SKIP_EMPTY = 61741, STR_SKIP_TOO_WIDE = 61742;

TLayerMapResult DrawDrawing(TLayer& l, const TLayerMapOptions& o, TBmpTrace& map) {
  if (o.Engrave) {
    const int crop = OpenVecGFile(l.Slot, false, false, true, !o.Selection);
    if (crop != kGFileClipped && crop != kGFileWhole) return TLayerMapResult::Failed;
  }
  map.Init(CONTOUR_TOOLPATH_MAP_MODE, false, nullptr, nullptr, 0);
  if (!map.DrawToolpath(0, false, o.Engrave)) return TLayerMapResult::Failed;
  map.BridgeGaps(CONTOUR_BRIDGE_ALL_MM, CONTOUR_BRIDGE_ALL_MM, false);
  map.GrowRight();
  return TLayerMapResult::Drawn;
}

TLayerMapResult DrawPicture(TLayer& l, const TLayerMapOptions& o, TBmpTrace& map,
                            std::string& reason) {
  // The flags combine as bits: 2 alone waits for the build, and 2 | 4 = 6 asks for the scan rows
  // as well.
  if (!TraceServices().CheckIfBmpTraceExists(kTraceWait | (o.ScanGrid ? kTraceScanRows : 0),
                                             l.Slot)) {
    // An empty rectangle or a too wide picture concerns this layer alone, so it is skipped with a
    // text naming it. Any other reason counts as a failure.
    const int32_t why = gFrameSet.Reason;
    if (why != TRC_EMPTY_RECT && why != TRC_TOO_WIDE) return TLayerMapResult::Failed;
    reason = FormatF(LoadStr(why == TRC_EMPTY_RECT ? STR_SKIP_EMPTY : STR_SKIP_TOO_WIDE).c_str(),
                     l.Name.c_str());
    return TLayerMapResult::Skipped;
  }
  map.Init(0, false, nullptr, &l, ContourStepMkm() * 16);
  // Drawn with its run-ups, the picture reaches that far beyond its lines on either side.
  if (o.WithRunUp) map.Width += 2 * map.RampCells + 1;
  if (!map.DrawRasterFrames(o.WithRunUp)) return TLayerMapResult::Failed;
  // The convex option raises the second bridging distance from the columns' limit to the
  // unrestricted one.
  map.BridgeGaps(CONTOUR_BRIDGE_ALL_MM, o.Convex ? CONTOUR_BRIDGE_ALL_MM : CONTOUR_BRIDGE_COLUMNS_MM, false);
  return TLayerMapResult::Drawn;
}

}  // namespace

TLayerMapResult DrawContourLayerMap(TLayer& layer, const TLayerMapOptions& options,
                                    TBmpTrace& map, std::string& reason) {
  if (layer.IsVector()) return DrawDrawing(layer, options, map);
  if (layer.IsRaster()) return DrawPicture(layer, options, map, reason);
  return TLayerMapResult::Failed;
}

// x and y give the place of the layer map's first cell in the union and may be negative. False
// means that a map is absent or that the two do not overlap; the union is then unchanged.
bool LayMapIntoUnion(const TBmpTrace& layerMap, TBmpTrace& unionMap, int64_t x, int64_t y) {
  // Clips the layer map to the union: at x = -3, a map 10 cells wide covers union columns 0 to 6,
  // read from its own columns 3 to 9. The 64-bit sums cannot overflow for offsets of ordinary
  // size.
  const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  const int64_t x1 = std::min<int64_t>(x + layerMap.Width, unionMap.Width);
  const int64_t y1 = std::min<int64_t>(y + layerMap.Rows, unionMap.Rows);
  if (!layerMap.Map || !unionMap.Map || x0 >= x1 || y0 >= y1) return false;
  for (int64_t uy = y0; uy < y1; ++uy) {
    const uint8_t* from = layerMap.MapRow(static_cast<int>(uy - y));
    uint8_t* to = unionMap.MapRow(static_cast<int>(uy));
    for (int64_t ux = x0; ux < x1; ++ux) {
      const uint8_t v = from[ux - x];
      // Cells below CM_LOADED are passed over and keep what earlier layers left there. Where two
      // layers both have loaded cells, the one laid last wins.
      if (v >= CM_LOADED) to[ux] = v;
    }
  }
  return true;
}
