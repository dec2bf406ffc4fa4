#include "surface/build/work_scan_grid.h"

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "surface/build/grid_step.h"
#include "surface/build/mill_scan_grid.h"
#include "surface/build/scan_trace.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/toolpath.h"
#include "trace/raster/bmp_trace.h"

namespace {

constexpr int kMsgScanError = 698;
// The map of a toolpath's moves (any mode but the raster trace's).
constexpr int kToolpathMapMode = 1;
// Rows are bridged across any gap; columns across half a grid step.
constexpr double kBridgeAllMm = 1000000.0;

// The toolpath's working moves on a map of contour cells, bridged into one area to scan.
int DrawScanArea(TBmpTrace& map, int32_t stepMkm, int& err) {
  map.Init(kToolpathMapMode, false, nullptr, nullptr, 0);
  if (!map.DrawToolpath(stepMkm, true, false)) {
    err = SG_ERR_CREATE_FILE;
    return 0;
  }
  map.BridgeGaps(kBridgeAllMm, stepMkm / 2000.0, false);
  map.MarkEndZones(stepMkm);
  map.Binarize();
  return 1;
}

int BuildGrid(int& err) {
  TScanGrid& g = gScanGrid;
  if (gToolpath.CmdCount() <= 0) return 0;
  g.Close(false);
  g.IsEngrave = 0;
  GetScanGridRect(g.Rect);
  const int32_t step = CalcGridStep(g.Rect, err);
  if (step <= 0) return 0;
  g.sg_mkm = step;
  TBmpTrace map("imgc.kwv");
  const int built = DrawScanArea(map, step, err) && MakeMillScanGrid(&map, err);
  map.Free();
  if (!built) return 0;
  g.StartX = g.StartY = 0;
  if (!MakeMillScanTrace(err)) {
    g.Close(true);
    return 0;
  }
  return 1;
}

}  // namespace

void ReportScanGridError(int err) {
  ErrorWinStr(LoadStr(kMsgScanError) + LoadStr(err ? err : SG_ERR_UNKNOWN), STR_CAPTION_ERROR);
}

int MakeWorkScanGrid() {
  int err = 0;
  if (BuildGrid(err)) return 1;
  if (gToolpath.CmdCount() > 0) ReportScanGridError(err);
  return 0;
}
