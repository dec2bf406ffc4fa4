#include <algorithm>
#include <climits>
#include <cmath>

#include "common/frame/clock.h"
#include "common/frame/state_queries.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/seams/toolpath_services.h"
#include "toolpath/services/cur_mill_line.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_outputs.h"
#include "work/monitor/monitor_worker.h"
#include "work/monitor/toolpath_segment.h"
#include "work/monitor/vector_reported.h"
#include "work/monitor/work_monitor.h"
#include "work/monitor/work_state_save.h"
#include "work/monitor/work_view_marks.h"
#include "work/wstart/zctl_mode.h"

namespace {

// The source line in a command's line word, without its rapid bit.
constexpr uint32_t kSourceLineMask = 0x7fffffffu;

constexpr double kNoLengthMm = 0.0001;
constexpr double kSaveProgressMm = 1.0;
// The controller reports the feed in 0.01 mm/s.
constexpr double kFeedScale = 100.0;

// Adds the moves from MillLenIndex up to the command before index to the length done.
void SumDoneLength(int32_t index) {
  TWorkExec& e = gWorkExec;
  IToolpathServices& tp = ToolpathServices();
  TToolpathCmd c;
  for (int32_t i = e.MillLenIndex; i < index; ++i)
    if (tp.GetToolpathCmd(i, c) && IsMoveCmd(c)) e.MillLenDone += CmdLenMm(c);
  e.MillLenIndex = index;
}

// The running command's segment and the tool's displayed point. In vector engraving without
// the prescanned surface the check is flat (every Z is 0). On the prescanned surface the
// toolpath's heights follow the surface and the machine counts them from the focus set over
// the first frame: the tool's Z, shown from the focus point, is counted from there too, so that
// a job resumed where the surface lies higher or lower is not taken off its path.
void PlaceTool(const TToolpathCmd& c, const TWorkStatus& st, TToolSegment& seg, double pt[3]) {
  seg = CmdSegment(c);
  DisplayPointMm(st, pt);
  if (!IsVecEngraveJob()) return;
  if (XOptions.ZCtlMode != ZCTL_PRESCAN) {
    seg.P0[2] = seg.P1[2] = pt[2] = 0;
    return;
  }
  const int32_t dz = gWorkExec.WorkTB.Dz_FocusToFirstFrame;
  if (dz != INT_MAX) pt[2] = StepsToMm(st.Dsp.Z - dz, AXIS_Z);
}

void SaveOnProgress(double doneMm) {
  TWorkExec& e = gWorkExec;
  const uint32_t now = Clock().TickMs();
  if (doneMm - e.MillLenSaved < kSaveProgressMm) return;
  if (now - e.MillSaveTick < static_cast<uint32_t>(XOptions.MillTimeAutoSaveMs)) return;
  ClearResumeFlags();
  SaveRunningWorkState();
  e.MillLenSaved = doneMm;
  e.MillSaveTick = now;
}

}  // namespace

int32_t VecDonePercent(double doneMm, double totalMm) {
  if (std::fabs(totalMm) <= kNoLengthMm) return 0;
  return static_cast<int32_t>(std::lround(doneMm * 100.0 / totalMm));
}

void OnWorkTickVec(bool final, const TWorkStatus& st) {
  TWorkExec& e = gWorkExec;
  IToolpathServices& tp = ToolpathServices();
  ShowWorkTimes(tp.GetToolpathTimeMs(), st.WorkTimeMs);
  int32_t index = st.Dsp.Index;
  if (index >= 0) {
    index = std::min(index, tp.GetToolpathCmdCount() - 1);
    // The listing follows the line of the command in work.
    if (TToolpathCmd cmd; tp.GetToolpathCmd(index, cmd))
      SetCurMillLine(static_cast<int>(static_cast<uint32_t>(cmd.PenUp) & kSourceLineMask));
    ShowFeed(st.Dsp.Detail / kFeedScale);
  }
  if (index >= 0 && (index != e.WorkPosShown.Frame || final)) SumDoneLength(index);
  TakeReportedVecValues();
  TToolpathCmd c;
  const bool onMove = index >= 0 && tp.GetToolpathCmd(index, c) && IsMoveCmd(c);
  TToolSegment seg;
  double pt[3] = {};
  double partial = 0;
  if (onMove) {
    PlaceTool(c, st, seg, pt);
    partial = DistMm(seg.P0, pt);
  }
  const TWorkPosShown& old = e.WorkPosShown;
  const bool moved = st.Dsp.X != old.X || st.Dsp.Y != old.Y || st.Dsp.Z != old.Z;
  if ((moved || final) && (st.HubState == HS_WORK || st.HubState == HS_WAIT || final)) {
    const int32_t pos[4] = {st.Dsp.X, st.Dsp.Y, st.Dsp.Z, st.Dsp.W4};
    ShowWorkPos(index, pos, true);
    if (onMove) {
      if (IsEngraveMode()) {
        InvalidateFrame(TR_VEC, old.Frame);
        InvalidateFrame(TR_VEC, index);
        if (old.X != INT_MAX) InvalidateToolMarker(old.X, old.Y);
        InvalidateToolMarker(st.Dsp.X, st.Dsp.Y);
      }
      CheckToolOnToolpath(pt, seg.P0, seg.P1, st, false);
    }
  }
  const double done = e.MillLenDone + partial;
  SetWorkPercent(VecDonePercent(done, tp.GetToolpathLenMm()));
  if (!final) SaveOnProgress(done);
  WorkFrame().UpdateStatusPanes(st.HubState);
  ShowPauseDlg(IsMxVecPaused(), final);
}
