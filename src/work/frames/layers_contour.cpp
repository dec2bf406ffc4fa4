#include "work/frames/layers_contour.h"

#include <mutex>
#include <string>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/edits/layer_region_pixels.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_view_rule.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/trace_services.h"
#include "link/worker/work_queries.h"
#include "surface/build/image_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/toolpath.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/contour_step.h"
#include "work/frames/contour_layer_map.h"
#include "work/frames/contour_layer_rect.h"
#include "work/frames/frame_contour.h"
#include "work/frames/map_contour_frames.h"
#include "work/start/assign_offsets.h"

namespace {

constexpr int IDS_CONT_NO_LAYERS = 1232;
constexpr int IDS_WORK_REGION_EMPTY = 351;
constexpr int IDS_CAPTION_ERROR = 812;
// Rows set at this value or more are joined across the empty rows between them.
constexpr int kRowGapThreshold = 128;

// The main frame's selection on the workpiece (1/16000 mm), when it belongs to the layout or to
// the current layer (its base for a repeat pass); all zero otherwise.
TRect ContourSelection() {
  if (!gMainFrame || !gLayers || IsSelectionEmpty()) return {};
  const TRect s = gMainFrame->GetSelectionRect();
  const TRect r{std::min(s.left, s.right), std::min(s.top, s.bottom), std::max(s.left, s.right),
                std::max(s.top, s.bottom)};
  const int owner = gMainFrame->GetSelectionLayer();
  if (owner == WRGN_USER_RECT) return r;
  if (gLayers->CurSlot < 0 || owner != GetBaseLyr(gLayers->CurSlot)) return {};
  const TLayer& base = gLayers->GetLyr(owner);
  const int64_t pitch = GetLyrPixelPitch(base);
  if (pitch <= 0) return {};
  return {static_cast<int32_t>(base.X + r.left * pitch), static_cast<int32_t>(base.Y + r.top * pitch),
          static_cast<int32_t>(base.X + r.right * pitch),
          static_cast<int32_t>(base.Y + r.bottom * pitch)};
}

bool IsTraceBuilding() {
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.State == TRS_BUILDING;
}

bool HasRealLayer() {
  if (!gLayers || gLayers->Count <= 0) return false;
  if (gLayers->Count > 1) return true;
  const TLayer* only = gLayers->GetLyrAt(0);
  return only && !(only->Flags & LF_PLACEHOLDER);
}

// The layers the choice takes: the current position alone, or every other position in order
// and the current one last.
TContourLayers TakeLayers(int selMode, bool withRunUp, const TRect& sel) {
  TContourLayers layers;
  if (selMode != CONT_LYRS_CURRENT)
    for (int pos = 0; pos < gLayers->Count; ++pos)
      if (pos != gLayers->CurPos) CollectLayerRect(pos, selMode, withRunUp, sel, layers);
  CollectLayerRect(-1, selMode, withRunUp, sel, layers);
  return layers;
}

bool FailNoLayers(int message, bool& noLayers) {
  noLayers = true;
  ErrorWinId(message, IDS_CAPTION_ERROR);
  return false;
}

bool HasSetCells(const TBmpTrace& map) {
  for (int32_t y = 0; y < map.Rows; ++y) {
    const uint8_t* row = map.MapRow(y);
    for (int32_t x = 0; x < map.Width; ++x)
      if (row[x] >= CM_LOADED) return true;
  }
  return false;
}

// Every taken layer drawn into the union: how many were, or -1 when the build cannot go on.
// Why a layer was left out goes to skipped.
int DrawUnion(const TContourLayers& layers, const TLayerMapOptions& options, const TRect& area,
              TBmpTrace& unionMap, std::string& skipped) {
  int drawn = 0;
  const int64_t cell = unionMap.CellSize;
  for (const TContourLayer& taken : layers.Taken) {
    TBmpTrace map("imgc.kwv");
    std::string reason;
    switch (DrawContourLayerMap(gLayers->GetLyr(taken.Slot), options, map, reason)) {
      case TLayerMapResult::Failed: return -1;
      case TLayerMapResult::Skipped: skipped = reason; continue;
      case TLayerMapResult::Drawn: break;
    }
    if (!LayMapIntoUnion(map, unionMap, (taken.Corner.x - int64_t{area.left}) / cell,
                         (taken.Corner.y - int64_t{area.top}) / cell))
      return -1;
    ++drawn;
  }
  return drawn;
}

int BuildUnion(bool scanGridMode, int selMode, bool withRunUp, bool& noLayers, bool convex) {
  const TRect sel = ContourSelection();
  const TContourLayers layers = TakeLayers(selMode, withRunUp, sel);
  const bool selected = sel.left || sel.top || sel.right || sel.bottom;
  // Cut to a selection that misses them, the layers leave nothing to go around.
  if (layers.Taken.empty())
    return FailNoLayers(selected ? IDS_WORK_REGION_EMPTY : IDS_CONT_NO_LAYERS, noLayers);
  TRect area = layers.Union;
  if (area.right <= area.left || area.bottom <= area.top)
    return FailNoLayers(IDS_WORK_REGION_EMPTY, noLayers);
  if (!scanGridMode && withRunUp && selected) {
    // Cut to the selection, the pictures' run-ups still reach beyond it.
    const int32_t ramp = XOptions.AccRampTurboMkm * CONTOUR_UNITS_PER_MKM;
    area.left -= ramp;
    area.right += ramp;
  }
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.ContourRect = area;
  }
  const bool engrave = IsEngraveMode();
  // A raster trace still being built is stopped before the layers' traces are asked for; one
  // that is ready stays, to be used as it is.
  if (engrave && IsTraceBuilding() && !TraceServices().StopTraceCalc()) return 0;
  const int cell = ContourStepMkm() * CONTOUR_UNITS_PER_MKM;
  TBmpTrace unionMap("imgcu.kwv");
  if (!unionMap.CreateEmpty(area.right - area.left, area.bottom - area.top, cell, CM_EMPTY))
    return 0;
  TLayerMapOptions options;
  options.Engrave = engrave;
  options.ScanGrid = scanGridMode;
  options.WithRunUp = withRunUp;
  options.Convex = convex;
  options.Selection = selected;
  std::string skipped;
  const int drawn = DrawUnion(layers, options, area, unionMap, skipped);
  if (drawn < 0) return 0;
  // Told last, so that what loading the drawings showed does not cover it.
  if (!skipped.empty()) Ui().SetStatusText(skipped);
  if (!HasSetCells(unionMap)) return FailNoLayers(IDS_WORK_REGION_EMPTY, noLayers);
  // A single layer's map was bridged already; a layer left out adds nothing to join.
  if (drawn > 1) {
    const double yGapMm = scanGridMode ? XOptions.MillScanStepMkm / 2 / 1000.0
                          : convex     ? CONTOUR_BRIDGE_ALL_MM
                                       : CONTOUR_BRIDGE_COLUMNS_MM;
    unionMap.BridgeGaps(CONTOUR_BRIDGE_ALL_MM, yGapMm, false);
    unionMap.ReplaceValue(CM_OUTSIDE, CM_EMPTY, nullptr);
  }
  unionMap.BridgeRowGaps(kRowGapThreshold);
  if (scanGridMode) {
    const int made = MakeImageScanGrid(0, &unionMap);
    if (!made) gScanGrid.Close(true);
    return made;
  }
  // The contour starts nearest the workpiece zero point in engraving, else nearest the
  // toolpath's origin; both in micrometres from the union's corner.
  int32_t nearX = -gToolpath.Min[0], nearY = -gToolpath.Min[1];
  if (engrave) {
    const TStepPt anchor = GetAlignAnchor(false);
    nearX = static_cast<int32_t>((int64_t{anchor.x} - area.left) / CONTOUR_UNITS_PER_MKM);
    nearY = static_cast<int32_t>((int64_t{anchor.y} - area.top) / CONTOUR_UNITS_PER_MKM);
  }
  return MapContourToFrames(unionMap, convex, nearX, nearY);
}

}  // namespace

int MakeLayersContour(bool scanGridMode, int selMode, bool withRunUp, bool& noLayers, bool convex) {
  noLayers = false;
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.ContourRect = {};
  }
  if (!HasRealLayer() || IsWorkRunning(true)) return 0;
  if (!IsEngraveLayoutView() && !DocFrameServices().SetLayoutView(true)) return 0;
  return BuildUnion(scanGridMode, selMode, withRunUp, noLayers, convex);
}
