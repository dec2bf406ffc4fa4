/*
 * Restores a saved job's toolpath settings once the loaded toolpath proves to be the same one. The
 * comparison comes first, and a mismatch is logged and ends the work before overrides, run end or
 * camera are touched. After that the overrides go to the options or the layer's material, the run
 * end goes to the worker under its lock, and the views are refreshed from the record.
 */
#include "work/wstate/work_state_buf.h"

#include <mutex>

#include "common/log/log.h"
#include "common/options/options_record.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/bar_services.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/scan_surface_services.h"
#include "document/seams/toolpath_services.h"
#include "link/work_state/path_camera.h"
#include "link/work_state/work_capture_services.h"
#include "link/worker/work_thread.h"
#include "surface/grid/scan_grid.h"
#include "work/finish/finish_log.h"

namespace {

constexpr uint32_t kWsBufPanelsAll = 1u << 31;

// Compares line and vector counts and the X and Y extents. The Z extents count only in milling. It
// also sets the recorded selection, so it is more than a test.
bool WsBufSameToolpath(const TWorkState& ws, int isMill, const TMillPathInfo& now) {
  const TMillPathInfo& m = ws.Path;
  // StartFrame is an index, so a record that stopped at vector 500 needs at least 501 vectors.
  if (m.NLinesFile != now.NLinesFile || m.NVectors != now.NVectors || m.XMin != now.XMin ||
      m.XMax != now.XMax || m.YMin != now.YMin || m.YMax != now.YMax ||
      ws.StartFrame >= now.NVectors)
    return false;
  if (isMill && (m.ZMinNoSurf != now.ZMinNoSurf || m.ZMaxNoSurf != now.ZMaxNoSurf)) return false;
  // A negative first line means the record holds no selection; the current one is then left as it
  // is.
  if (m.SelY0 < 0) return true;
  IToolpathServices& tp = ToolpathServices();
  // The range is set and read back: a toolpath that does not return exactly the recorded lines
  // counts as a different one.
  tp.SetToolpathSelRange(m.SelY0, m.SelY1);
  int sel0 = -1, sel1 = -1;
  tp.GetToolpathSelRange(sel0, sel1);
  return sel0 == m.SelY0 && sel1 == m.SelY1;
}

void WsBufLogChanged(const TWorkState& ws, const TMillPathInfo& now) {
  if (!IsLogOn()) return;
  const TMillPathInfo& m = ws.Path;
  FinishLogF(
      "SaveWorkStateBuf() error: toolpath has changed (format: 'WorkState - Mill):\n NLinesFile: "
      "%d - %d\n NVectors: %d - %d\n xmin: %d - %d\n xmax: %d - %d\n ymin: %d - %d\n ymax: %d - "
      "%d\n zmin_nosurf: %d - %d\n zmax_nosurf: %d - %d\n SelY0 = %d, SelY1 = %d, frame = %d, "
      "EndFrame = %d, SelVec1 = %d\n",
      m.NLinesFile, now.NLinesFile, m.NVectors, now.NVectors, m.XMin, now.XMin, m.XMax, now.XMax,
      m.YMin, now.YMin, m.YMax, now.YMax, m.ZMinNoSurf, now.ZMinNoSurf, m.ZMaxNoSurf,
      now.ZMaxNoSurf, m.SelY0, m.SelY1, ws.StartFrame, m.MillEndFrame, now.MillEndFrame);
}

// The 3D view looks at the toolpath as it did when the record was made; a record made without a
// 3D view holds no camera, and the view then fits the toolpath as it does at a new load.
void WsBufShowCamera(const TMillPathInfo& m) {
  IMillViewServices& views = MillViewServices();
  if (!views.Has3DView()) return;
  if (!HasPathCamera(m)) {
    views.ResetView3D(nullptr);
    return;
  }
  const TCamera3D camera = PathCamera(m);
  views.ResetView3D(&camera);
}

}  // namespace

int SaveWorkStateBuf(TWorkState& ws, int isMill) {
  // Outside milling only a vector layer's record has a toolpath block to compare.
  if (!isMill && !ws.IsVectorLyr) return 0;
  IToolpathServices& tp = ToolpathServices();
  TMillPathInfo now = WorkCaptureServices().GetMillPathInfo();
  now.NLinesFile = tp.GetToolpathLineCount();
  now.NVectors = tp.GetToolpathCmdCount();
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // Read for the log only; a different run end does not make the toolpath a different one.
    now.MillEndFrame = gWorkThread.Loop.MillEndFrame_Sel;
  }
  if (!WsBufSameToolpath(ws, isMill, now)) {
    WsBufLogChanged(ws, now);
    return 0;
  }
  const TMillPathInfo& m = ws.Path;
  if (isMill) {
    XOptions.MillVOvrPercent = m.MillVOvrPercent;
    XOptions.IsMillOvrFF = m.IsMillOvrFF;
    // The bar is given the values explicitly, as the options were written directly.
    BarServices().ShowFeedOverride(m.MillVOvrPercent, m.IsMillOvrFF != 0);
  } else if (gLayers && ws.Lyr >= 0 && ws.Lyr < MAX_N_LAYERS) {
    TMaterial& material = gLayers->GetLyr(ws.Lyr).Material;
    material.VecOverride = m.MillVOvrPercent;
    material.FastFeed = m.IsMillOvrFF;
  }
  // Comes after the overrides are stored, so that the tool panels can pick up the new values.
  PanelServices().UpdateToolDlgs(-1, kWsBufPanelsAll);
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Loop.MillEndFrame_Sel = m.MillEndFrame;
  }
  // The marker position is relative to the record's own zero point, with Y reversed. With a zero
  // of 1000 on both axes, a stop at X 1500, Y 300 gives 500 and 700.
  const int32_t pos[3] = {ws.StartPos[0] - ws.WZero[0], ws.WZero[1] - ws.StartPos[1],
                          ws.StartPos[2] - ws.WZero[2]};
  WorkCaptureServices().DrawTracePos(pos);
  WsBufShowCamera(m);
  // The job ran over a scanned surface: it comes back with the toolpath.
  if (isMill && ws.IsXScanGridExists && !gScanGrid.IsOpen()) {
    OpenSgFile(ws.IsXScanGridApply, 0);
    ScanSurfaceServices().ShowScanSurface(ws.IsXScanGridOn);
  }
  return 1;
}
