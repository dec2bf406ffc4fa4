#include <array>
#include <climits>
#include <mutex>

#include "common/options/options_record.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_status.h"
#include "link/worker/work_thread.h"
#include "toolpath/model/toolpath.h"
#include "trace/trace_kinds.h"

namespace {

// What the conversion reads of the command, taken under the work lock.
struct TDspInputs {
  int MCmd = 0;
  int Mode = MD_ENGRAVE;
  int32_t TaskTraceId = TR_NULL;
  int32_t WorkTraceId = TR_NULL;
  int32_t TaskStartFrame = 1;
  int32_t ZTchBase = INT_MAX;
  bool IsVecBack = false;
  int32_t ResumeFrame = -1;
  int32_t ContourFrames = 0;
  int32_t VecStartIndex = 0;
  TStepPt Offset;
  std::array<int32_t, 3> WZero{};
};

TDspInputs TakeInputs() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  TDspInputs in;
  in.MCmd = w.Command.MCmd;
  in.Mode = XOptions.Mode;
  in.TaskTraceId = w.Command.TaskTraceId;
  in.WorkTraceId = w.Command.WorkTraceId;
  in.TaskStartFrame = w.Command.TaskStartFrame;
  in.ZTchBase = w.Command.ZTchBase;
  in.IsVecBack = w.VecCtl.IsVecBack;
  in.ResumeFrame = w.VecCtl.ResumeFrame;
  in.ContourFrames = w.Task.ContourFrames;
  in.VecStartIndex = w.Loop.VecStartIndex;
  in.Offset = gWorkOffsets.PtOfsMarker;
  in.WZero = w.Task.WZero;
  return in;
}

bool IsFrameSeen(int hub) {
  return hub == HS_BUSY || hub == HS_WAIT || hub == HS_WORK || hub == HS_ERROR;
}

// The controller's fifth word as a frame of the contour, counted from its end when it runs
// backwards.
int32_t ContourIndex(const TDspInputs& in, int32_t w5) {
  return in.TaskTraceId == TR_CONT && in.IsVecBack ? in.ContourFrames - w5 - 1 : w5;
}

// The position of the toolpath command at the index, in steps from the program's zero; the
// position stays as it is when the toolpath has no such command.
void ToolpathCmdPos(int32_t index, TWorkStatusDsp& d) {
  TGState g;
  if (!gToolpath.GetCmdState(index, g, false)) return;
  constexpr int64_t kUnitsPerMkm = 16;
  d.X = gToolpath.LenToSteps(g.Pos[0] * kUnitsPerMkm, 0);
  d.Y = gToolpath.LenToSteps(g.Pos[1] * kUnitsPerMkm, 1);
  d.Z = gToolpath.LenToSteps(g.Pos[2] * kUnitsPerMkm, 2);
}

// The vector index rule: the controller's line once it has reached the resume line, never
// before the job's first line. Without the frame seen the controller is not on the job's
// lines: the position shown is the toolpath command's at the index.
void VectorIndex(const TDspInputs& in, const TWorkStatus& st, int32_t index, bool toolpathPos,
                 TWorkStatusDsp& d) {
  if (!IsFrameSeen(st.HubState)) {
    d.Index = index;
    if (toolpathPos) ToolpathCmdPos(index, d);
    return;
  }
  if ((st.State.Flags & MXS_INDEX_VALID) && st.State.W5 >= in.ResumeFrame)
    index = ContourIndex(in, st.State.W5);
  d.Index = index < in.VecStartIndex ? in.VecStartIndex : index;
}

void AddOffset(TWorkStatusDsp& d, const TStepPt& o) {
  d.X += o.x;
  d.Y += o.y;
}

void EngraveDsp(const TDspInputs& in, const TWorkStatus& st, const int32_t zero[3],
                bool toolpathPos, TWorkStatusDsp& d) {
  d.X = st.State.X - zero[0];
  d.Y = st.State.Y - zero[1];
  d.Z = st.State.Z;
  if (in.MCmd == MCMD_ENGRAVE || in.MCmd == MCMD_VECTOR) {
    if (in.ZTchBase != INT_MAX) d.Z = st.State.Z - in.ZTchBase;
  } else if (in.MCmd == MCMD_MOVEPOS || in.MCmd == MCMD_TOUCH) {
    d.Z = st.State.Z - zero[2];
  } else {
    d.Index = -1;
    return;
  }
  const bool indexed = (st.State.Flags & MXS_INDEX_VALID) != 0;
  if (!indexed)
    d.Index = st.WFrame - 1;
  else if (in.WorkTraceId == TR_VEC)
    VectorIndex(in, st, st.WFrame, toolpathPos, d);
  else
    d.Index = ContourIndex(in, st.State.W5);
  if ((in.TaskTraceId == TR_CONT && indexed) || (in.TaskTraceId == TR_SGRID && !indexed))
    AddOffset(d, in.Offset);
}

void MillDsp(const TDspInputs& in, const TWorkStatus& st, const int32_t zero[3], bool toolpathPos,
             TWorkStatusDsp& d) {
  d.X = st.State.X - zero[0];
  d.Y = st.State.Y - zero[1];
  d.Z = st.State.Z - zero[2];
  if (in.TaskTraceId == TR_CONT || in.TaskTraceId == TR_SGRID) AddOffset(d, in.Offset);
  d.Y = -d.Y;
  if (in.TaskTraceId == TR_SGRID)
    d.Index = IsFrameSeen(st.HubState) ? in.TaskStartFrame - 1 : st.WFrame;
  else
    VectorIndex(in, st, st.WFrame, toolpathPos, d);
}

void ToDsp(TWorkStatus& st, bool toolpathPos) {
  const TDspInputs in = TakeInputs();
  const int32_t* zero = in.WZero.data();
  TWorkStatusDsp& d = st.Dsp;
  if (in.Mode == MD_SURF) {
    d.X = st.State.X - zero[0];
    d.Y = st.State.Y - zero[1];
    d.Z = st.State.Z;
    d.Index = st.WFrame;
  } else if (in.Mode == MD_MILL) {
    MillDsp(in, st, zero, toolpathPos, d);
  } else {
    EngraveDsp(in, st, zero, toolpathPos, d);
  }
  d.W4 = st.State.W4;
  d.Flags = st.State.Flags;
  d.Detail = st.State.Detail;
}

}  // namespace

void MxPosToDsp(TWorkStatus& st) { ToDsp(st, true); }

void MxPosToDspReported(TWorkStatus& st) { ToDsp(st, false); }
