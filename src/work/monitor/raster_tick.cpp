#include <climits>
#include <mutex>

#include "common/frame/state_queries.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"
#include "materials/graph/curve_points.h"
#include "materials/legend/legend_state.h"
#include "materials/legend/legend_values.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_state.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_outputs.h"
#include "work/monitor/monitor_worker.h"
#include "work/monitor/work_material_mark.h"
#include "work/monitor/work_monitor.h"
#include "work/monitor/work_state_save.h"
#include "work/monitor/work_view_marks.h"

namespace {

constexpr int kAmpCurveBits = MTH_TONES0 | MTH_TONES1;
// Refresh of the tool panels after a material change.
constexpr uint32_t kPanelsMaterial = 7;

// The Materials panel's value of the curve.
uint32_t CurveValueBits(int curve) { return curve == 1 ? TSV_P : TSV_A; }

// The pixels of every line of the raster trace, summed once per trace.
int64_t RasterPixTotal() {
  TWorkExec& e = gWorkExec;
  std::lock_guard lock(gFrameSet.Lock);
  const TFrameList& list = gFrameSet.Lists[TR_BMP];
  const int n = list.GetCount();
  if (n == e.RasterPixFrames) return e.RasterPixTotal;
  int64_t total = 0;
  TFrame f;
  for (int i = 0; i < n; ++i)
    if (list.GetFrame(i, f) && f.kind == FRM_LINE) total += f.l.bw;
  e.RasterPixTotal = total;
  e.RasterPixFrames = n;
  return total;
}

int32_t RasterPercent() {
  const int64_t total = RasterPixTotal();
  if (total == 0) return 0;
  TWorkThread& w = gWorkThread;
  int64_t done = 0;
  {
    std::lock_guard lock(w.WorkLock);
    done = w.Loop.MxPixBufOrig;
  }
  return static_cast<int32_t>(done * 100 / total);
}

// The curve bounds the controller reported went into the job's copy of the material: the
// layer's own material takes them.
void TakeReportedBounds(int events, int slot) {
  if (slot < 0 || !gLayers) return;
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  if (!w.WorkLyr) return;
  const TMaterial& job = w.WorkLyr->Material;
  TMaterial& layer = gLayers->GetLyr(slot).Material;
  const auto take = [](TAmpCurve& to, const TAmpCurve& from) {
    to.SetP_A1 = from.SetP_A1;
    to.SetP_Amax = from.SetP_Amax;
  };
  if (events & MTH_TONES0) take(layer.AC_A, job.AC_A);
  if (events & MTH_TONES1) take(layer.AC_P, job.AC_P);
}

// The controller switched the amplitude curve of the work layer's material: the curve in use
// follows it, the layer's panel and the legend show the curve again (ending the node editing of
// the old curve first), the layout or the material is marked changed, and the work thread is
// told to send the curve's table back.
void TakeAmpCurveEvents() {
  TWorkThread& w = gWorkThread;
  int events = 0;
  {
    std::lock_guard lock(w.WorkLock);
    events = w.Loop.MxChangeMask & kAmpCurveBits;
  }
  if (!events) return;
  const int32_t c = (events & MTH_TONES1) ? 1 : 0;
  const int slot = GetBusyLyrSlot();
  TakeReportedBounds(events, slot);
  if (c != gWorkExec.CurAmpCurve && slot >= 0 && gLayers && slot == gLayers->CurSlot &&
      gTonesState.NodeEditing)
    EndCurveEditing(CurveValueBits(gWorkExec.CurAmpCurve), slot, gWorkExec.CurAmpCurve);
  gWorkExec.CurAmpCurve = c;
  {
    std::lock_guard lock(w.WorkLock);
    w.Loop.MxChangeMask.fetch_and(~kAmpCurveBits);
  }
  if (slot >= 0)
    EndCurveEditing(CurveValueBits(c), slot, c);
  else
    RefreshLegendValues();
  MarkWorkMaterialChanged();
  WorkFrame().UpdateToolDlgs(-1, kPanelsMaterial);
  std::lock_guard lock(w.WorkLock);
  w.Loop.MThPcMask.fetch_or(1 << c);
}

// The old and new tool markers and the rows between them.
void InvalidateMove(const TWorkPosShown& old, const TWorkStatus& st, int32_t rowsTo) {
  if (IsShownPos(old)) {
    InvalidateToolMarker(old.X, old.Y);
    InvalidateRows(old.Y, rowsTo);
  }
  InvalidateToolMarker(st.Dsp.X, st.Dsp.Y);
}

}  // namespace

void OnWorkTickBmp(bool final, const TWorkStatus& st) {
  TWorkExec& e = gWorkExec;
  if (!final && st.WFrame != e.WorkStateFrameSaved && gWorkThread.Results.IsSetupReady) {
    ClearResumeFlags();
    SaveRunningWorkState();
    e.WorkStateFrameSaved = st.WFrame;
  }
  TakeAmpCurveEvents();
  const int32_t pt[4] = {st.Dsp.X, st.Dsp.Y, st.Dsp.Z, st.Dsp.W4};
  ShowWorkPos(st.Dsp.Index, pt, true);
  const TWorkPosShown& old = e.WorkPosShown;
  if (st.Dsp.Index != old.Frame || st.Dsp.X != old.X || st.Dsp.Y != old.Y) {
    if (st.Dsp.Y != old.Y) {
      SetWorkPercent(RasterPercent());
      // The last poll shows the job done, whatever the rows counted.
      if (final && IsLegendShown()) FormatInfoField(100, LEG_DONE, false);
    }
    if (!final) {
      InvalidateMove(old, st, st.Dsp.Y + 1);
      int32_t traceId = TR_NULL;
      {
        std::lock_guard lock(gWorkThread.WorkLock);
        traceId = gWorkThread.Command.WorkTraceId;
      }
      InvalidateFrameLines(traceId, old.Frame, st.Dsp.Index);
    }
  }
  if (!final && st.WorkTimeMs != 0)
    ShowWorkTimes(static_cast<int64_t>(gFrameSet.TimeMs), st.WorkTimeMs);
  WorkFrame().UpdateStatusPanes(st.HubState);
  ShowPauseDlg(IsMxPaused(), final);
}

// The scan's time against the scan trace's estimate.
void OnWorkTickSGrid(bool final, const TWorkStatus& st) {
  const TWorkPosShown& old = gWorkExec.WorkPosShown;
  if (st.Dsp.X != old.X || st.Dsp.Y != old.Y || st.Dsp.Z != old.Z || st.Dsp.Index != old.Frame) {
    const int32_t pt[4] = {st.Dsp.X, st.Dsp.Y, st.Dsp.Z, st.Dsp.W4};
    ShowWorkPos(st.Dsp.Index, pt, true);
    if (!final) {
      if (IsEngraveMode() && st.Dsp.Index != old.Frame) {
        WorkFrame().InvalidateWorkView({WVA_WHOLE, 0, 0, -1});
      } else {
        InvalidateFrame(TR_SGRID, st.Dsp.Index);
        if (IsShownPos(old)) InvalidateToolMarker(old.X, old.Y);
        InvalidateToolMarker(st.Dsp.X, st.Dsp.Y);
      }
      ShowWorkTimes(gScanGrid.TraceTimeMs, st.WorkTimeMs);
    }
  }
  WorkFrame().UpdateStatusPanes(st.HubState);
  ShowPauseDlg(IsMxPaused(), final);
}
