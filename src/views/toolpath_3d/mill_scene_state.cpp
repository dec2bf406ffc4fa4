/*
 * Gathers one snapshot of work, panel, scan and position for a drawing of the milling pane. The
 * fields build on each other: the trace is chosen from the work, scan and panel fields, and the
 * marker offset from the trace, so the reading order matters. The same scan switch also selects
 * the Z bounds.
 */
#include "views/toolpath_3d/mill_scene_state.h"

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/toolpath.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/next_actions.h"
#include "work/exec/work_exec.h"
#include "work/start/assign_offsets.h"

namespace {

// The frame lists are shared, so even the count is read under their lock.
bool HasFrames(int kind) {
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Lists[kind].GetCount() > 0;
}

// While work is shown the running command decides, and stored frames are not asked for. Otherwise
// the open panel's trace is shown, provided it has frames.
EMillTrace TraceShown(const TMillSceneState& s) {
  if (s.WorkShown) {
    if (s.PanelKind == TR_CONT && s.MCmd == MCMD_VECTOR) return EMillTrace::Contour;
    // An open panel of any kind keeps the scan trace away during engraving.
    if (!s.PanelOpen && s.ScanShown && s.MCmd == MCMD_ENGRAVE) return EMillTrace::Scan;
    return EMillTrace::None;
  }
  if (s.PanelKind == TR_CONT && HasFrames(TR_CONT)) return EMillTrace::Contour;
  if (s.PanelKind == TR_SGRID && HasFrames(TR_SGRID)) return EMillTrace::Scan;
  return EMillTrace::None;
}

}  // namespace

bool IsMillScanShown() {
  return gMainFrame && gScanGrid.IsOpen() && XOptions.IsMillScanGridOn != 0;
}

void MillZBounds(bool scanShown, int32_t& zMin, int32_t& zMax) {
  zMin = scanShown ? gToolpath.Min[2] : gToolpath.ZMinCopy;
  zMax = scanShown ? gToolpath.Max[2] : gToolpath.ZMaxCopy;
}

TMillSceneState ReadMillSceneState() {
  TMillSceneState s;
  TWorkThread& w = gWorkThread;
  s.MCmd = w.Command.MCmd;
  const bool running = IsWorkThreadActive() || w.RKbd.IsRKbdThread || w.Flags.IsModal;
  s.WorkShown = running && s.MCmd != MCMD_MOVEPOS;
  s.NextActionPending = gWorkExec.NextAction != NEXTACTION_NONE;
  s.ScanShown = IsMillScanShown();
  if (gMainFrame && gMainFrame->IsFramePanelOpen()) {
    s.PanelOpen = true;
    s.PanelKind = gMainFrame->GetFramePanelMode();
    s.PanelFrame = gMainFrame->GetFramePanelFrame();
  }
  // Must follow the assignments above, since TraceShown reads them from s.
  s.Trace = TraceShown(s);
  const TWorkPosShown& pos = gWorkExec.WorkPosShown;
  s.WorkFrame = pos.Frame;
  s.WorkX = pos.X;
  s.WorkY = pos.Y;
  int32_t zMin = 0, zMax = 0;
  MillZBounds(s.ScanShown, zMin, zMax);
  s.TopZ = zMax / 1000.0;
  // Without a contour trace a shown scan still selects the scan sensor's offset, even when Trace
  // is None.
  const int kind = s.Trace == EMillTrace::Contour ? TR_CONT : s.ScanShown ? TR_SGRID : TR_NULL;
  const TStepPt marker = GetMarkerOffset(kind, false);
  s.MarkerMm[0] = marker.x / 1000.0;
  // Y changes sign in mill mode so that it points upwards in the pane.
  s.MarkerMm[1] = (IsMillMode() ? -marker.y : marker.y) / 1000.0;
  return s;
}
