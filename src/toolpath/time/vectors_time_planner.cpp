// The planner model's estimate: the four stages driven over the commands, one segment executed
// per pass once enough look-ahead exists, programmed pauses restarting the planner, and the
// first error shown to the operator.

#include <cstdint>
#include <cstdio>

#include "common/frame/message_boxes.h"
#include "common/log/log.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/seams/work_thread_services.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/vec_planner.h"
#include "toolpath/time/vec_time.h"

namespace {
constexpr int kTextPlanError = 628;  // "Tool trajectory calculation error, code %d"

// Where the planner stands; a pass that changes none of it makes no progress.
struct TPlanMark {
  int NextRead, WritePos, PlanPos, ProfPos, ExecPos, ExecState;
  bool BufReady, ProfDone;
  bool operator==(const TPlanMark&) const = default;
};

TPlanMark Mark() {
  const TVecPlanner& p = gVecPlanner;
  return {p.NextRead, p.WritePos, p.PlanPos, p.ProfPos, p.ExecPos, p.ExecState, p.BufReady,
          p.ProfDone};
}

// Releases the executed segment and takes the next; false when the planner stops.
bool ExecuteNext() {
  TVecPlanner& p = gVecPlanner;
  p.Frames[p.FramePos] = TPlanFrame{};
  p.FramePos = (p.FramePos + 1) % PLAN_FRAMES;
  p.Ring[p.ExecPos] = TPlanSeg{};
  if (p.ErrCode) return false;
  p.ExecPos = TVecPlanner::Next(p.ExecPos);
  if (p.Ring[p.ExecPos].IsEmpty()) {
    p.SetError(PLAN_ERR_NO_EXEC);
    return false;
  }
  p.ExecState = p.Ring[p.ExecPos].IsSpecial() ? 2 : 3;
  return true;
}

void LogPlanner() {
  if (!IsLogOn()) return;
  const TVecTime& v = gVecTime;
  const TVecPlanner& p = gVecPlanner;
  const int64_t ms = static_cast<int64_t>(v.TimeSec * 1000);
  char line[256];
  std::snprintf(line, sizeof line,
                "DoVectorsTime(%d..%d): twork_isec= %.3f sec (%02d:%02d:%02d), tracelen=%.3f mm, "
                "vmax=%.3f mm/s, CmdState_StartFeed = %d\n",
                p.FirstCmd, p.LastCmd, v.TimeSec, static_cast<int>(ms / 60000 / 60),
                static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
                v.LengthMkm / 1000, v.MaxFeed / 1000.0, v.StartFeed);
  WorkThreadServices().LogUi(line);
}
}  // namespace

void FinishSpecialSeg() {
  TVecPlanner& p = gVecPlanner;
  const TPlanSeg& s = p.Ring[p.ExecPos];
  if (!s.IsSpecial()) {
    p.SetError(PLAN_ERR_NOT_SPECIAL);
    return;
  }
  switch (s.Delta[0]) {
    case VCMD_M0:
    case VCMD_M1:
      // A programmed pause: the machine stops there and starts again from rest.
      p.NextRead = s.Cmd + 1;
      InitVecPlanner(true);
      p.PlanPercent = gVecTime.SpeedPercent;
      p.ExecState = 1;
      break;
    case VCMD_M2:
    case VCMD_M30: p.ExecState = 0; break;
    default: p.ExecState = 1;
  }
}

int DoVectorsTime(int first, int last, const TFrameList* source) {
  TVecTime& v = gVecTime;
  TVecPlanner& p = gVecPlanner;
  v.Reset();
  p.FirstCmd = first;
  p.LastCmd = last;
  v.Source = source;
  v.StartFeed = source ? 0 : gToolpath.GetFeedAtCmd(first, false);
  v.NCmds = VecTimeSourceCount(source);
  InitVecPlanner(false);
  p.ErrCode = 0;
  p.ExecState = 1;
  for (;;) {
    const TPlanMark before = Mark();
    ReadVecCmds();
    BuildPlanSegs();
    PlanNextSeg();
    ProfileNextSeg();
    if (IsPlanAhead()) {
      if (!ExecuteNext()) break;
    } else if (p.ErrCode) {
      break;
    }
    if (p.ExecState == 2) {
      FinishSpecialSeg();
      if (p.ExecState == 0) break;
    }
    // A planner that no longer moves would wait for ever: it cannot execute what comes next.
    if (Mark() == before) {
      p.SetError(PLAN_ERR_NO_EXEC);
      break;
    }
  }
  if (!p.ErrCode) LogPlanner();
  v.Source = nullptr;
  if (p.ErrCode) {
    ErrorWinStr(FormatF(LoadStr(kTextPlanError).c_str(), p.ErrCode), STR_CAPTION_ERROR);
    return 0;
  }
  return 1;
}
