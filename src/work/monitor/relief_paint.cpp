#include "work/monitor/relief_paint.h"

#include <mutex>
#include <vector>

#include "common/frame/clock.h"
#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/seams/view_services.h"
#include "link/worker/work_thread.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_picture.h"
#include "surface/relief_scan/scan_progress.h"
#include "surface/relief_scan/scan_runs.h"
#include "views/render/layer_render.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_outputs.h"
#include "work/info/relief_readouts.h"
#include "work/monitor/monitor_worker.h"
#include "work/monitor/work_monitor.h"
#include "work/monitor/work_state_save.h"
#include "work/monitor/work_view_marks.h"

namespace {

constexpr int kViewRenderPicture = 4;
constexpr int kViewRedrawOnly = 0;
// Takes the received runs under the work lock; on a whole picture the relief's picture is
// written there too, since it reads every cell.
bool TakeRuns(TTakenScanRuns& taken) {
  std::lock_guard lock(gWorkThread.WorkLock);
  if (!TakeScanRuns(gRelief, taken)) return false;
  if (taken.Whole)
    if (TLayer* layer = GetRasterLyr(-1)) WriteReliefPicture(gRelief, layer->Img);
  return true;
}

// Run by run: the cells of a run follow each other along its row.
void PaintCells(const TTakenScanRuns& taken) {
  std::vector<uint8_t> greys;
  const std::vector<TScanCell>& cells = taken.Cells;
  for (size_t first = 0; first < cells.size();) {
    const TScanCell& start = cells[first];
    int dir = 1;
    if (first + 1 < cells.size() && cells[first + 1].Row == start.Row &&
        cells[first + 1].Col == start.Col - 1)
      dir = -1;
    greys.clear();
    size_t end = first;
    while (end < cells.size() && cells[end].Row == start.Row &&
           cells[end].Col == start.Col + static_cast<int32_t>(end - first) * dir) {
      greys.push_back(ReliefGrey(cells[end].Value, 0, taken.Low, taken.High));
      ++end;
    }
    SetLayerRunAndShow(start.Col, start.Row, dir, greys.data(), static_cast<int>(greys.size()));
    first = end;
  }
}

void ShowProgress(const TWorkStatus& st, const TTakenScanRuns& taken) {
  const TReliefScanTimes t =
      ReliefScanTimes(st.WorkTimeMs, taken.Measured, taken.ScanStart, taken.Unmasked);
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gRelief.SecPerPoint = t.SecPerPoint;
  }
  ShowScanZInfo(taken.LastZ * taken.ZUnit, taken.LastAngle, XOptions.ScanOpt.SurfStepS);
  SetWorkPercent(ReliefScanPercent(taken.Measured, taken.ScanStart, taken.Unmasked));
  ShowWorkTime(t.Elapsed, t.Remaining, t.Total);
}

// The scan's state saved as vector work saves its own: after progress (points measured since the
// last save), at most every MillTimeAutoSaveMs, a resumed scan's old state dropped first.
void SaveOnProgress() {
  TWorkExec& e = gWorkExec;
  int32_t measured = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    measured = gRelief.NMeasured;
  }
  const uint32_t now = Clock().TickMs();
  if (measured == e.ReliefPointsSaved) return;
  if (now - e.MillSaveTick < static_cast<uint32_t>(XOptions.MillTimeAutoSaveMs)) return;
  ClearResumeFlags();
  SaveRunningWorkState();
  e.ReliefPointsSaved = measured;
  e.MillSaveTick = now;
}

}  // namespace

void PaintScanState(bool final, const TWorkStatus& st) {
  const int32_t pt[4] = {st.Dsp.X, st.Dsp.Y, st.Dsp.Z, st.Dsp.W4};
  ShowWorkPos(st.WFrame, pt, false);
  TTakenScanRuns taken;
  if (TakeRuns(taken)) {
    // The cells went into the screen bytes as well: the view only draws them again.
    if (!taken.Whole) PaintCells(taken);
    ViewServices().UpdateView(taken.Whole ? kViewRenderPicture : kViewRedrawOnly);
    if (gMainFrame) gMainFrame->FollowScanIn3DView();
    ShowProgress(st, taken);
  }
  const TWorkPosShown& old = gWorkExec.WorkPosShown;
  if (!final && (st.Dsp.X != old.X || st.Dsp.Y != old.Y)) {
    if (IsShownPos(old)) InvalidateToolMarker(old.X, old.Y);
    InvalidateToolMarker(st.Dsp.X, st.Dsp.Y);
  }
  if (!final) SaveOnProgress();
  WorkFrame().UpdateStatusPanes(st.HubState);
  ShowPauseDlg(IsMxPaused(), final);
}
