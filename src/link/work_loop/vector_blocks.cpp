// The waiting state of a vector command: which frame the block starts at, how many entries it
// takes, sending the action and the block, and what the worker keeps of it afterwards.

#include "link/work_loop/vector_blocks.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "common/log/log.h"
#include "common/texts/append_format.h"
#include "document/seams/toolpath_services.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/vector_entries.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

// The request word by which the controller asks for nothing while a resume is pending.
constexpr int32_t NO_BLOCK_REQUEST = static_cast<int32_t>(0xFFFF0000u);

TVecBlockJob CopyJob() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  TVecBlockJob job;
  job.Contour = w.Command.TaskTraceId == TR_CONT;
  job.VecLyrWork = w.Command.IsVecLyrWork;
  job.Milling = w.Opt.Mode == MD_MILL;
  job.VectorsXY = (w.CmdBlock.Flags & MC_VECTORSXY) != 0;
  job.ZCtlMode = w.Opt.ZCtlMode;
  job.MillEndSel = w.Loop.MillEndFrame_Sel;
  job.Wpz = gWorkOffsets.PtWpzSteps;
  job.SpindleAccelMs = w.Opt.MillSpindleAccelTimeMs;
  return job;
}

int32_t CountFrames(const TVecBlockJob& job) {
  if (!job.Contour) return ToolpathServices().GetToolpathLineCount();
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Lists[TR_CONT].GetCount();
}

// The frame the block starts at: the controller's request, or the frame a paused or saved job
// resumes at. A paused job resumes only once a resume is asked for; otherwise the request
// 0xFFFF0000 keeps the resume frame for later.
int32_t PickStart(const TWaitLocals& l) {
  const int32_t request = l.Request.Request;
  if (l.VecCtl.ResumeFrame < 0) return request;
  if (l.Pause.VecPause) return l.Pause.MxResumeFlag ? l.VecCtl.ResumeFrame : request;
  return request == NO_BLOCK_REQUEST ? request : l.VecCtl.ResumeFrame;
}

bool SendBlock(const TActVec& av) {
  auto bytes = EncodeActVec(av);
  return MxXmitBlock(ACT_VEC_SIZE, bytes.data(), true, false, false) && MxReadAck();
}

void Log(const std::string& text) {
  if (!text.empty() && IsLogOn()) gWorkThread.Log(text.c_str(), false);
}

void NoteSummary(int32_t start, const TActVec& av) {
  TCmdLogData& log = gWorkThread.Loop.CmdLog;
  log.HasVec = true;
  log.VecStart = start;
  log.VecFlags = av.Flags;
  log.VecCount = av.NVec;
}

}  // namespace

bool ProcessWaitVector(TWaitLocals& l, uint8_t& act) {
  TPauseBlock& pause = l.Pause;
  TVectorCtl& vc = l.VecCtl;
  const int32_t start = PickStart(l);
  act = start >= 0 ? ACT_VEC : ACT_NULL;
  if (act == ACT_NULL) {
    TraceEp(501);
    if (!SendAction(act, TActData{})) return false;
    NoteSummary(start, TActVec{});
    // A paused contour whose direction is to change resumes without waiting for the operator.
    if (pause.VecPause && !pause.MxResumeFlag && pause.IsVecChDir) pause.MxResumeFlag = 1;
    return true;
  }

  const TVecBlockJob job = CopyJob();
  TVecBlockPlan plan;
  plan.Start = start;
  plan.Back = vc.IsVecBack;
  int32_t resumeFrame = vc.ResumeFrame;
  const int32_t nframes = CountFrames(job);
  int32_t n = nframes;
  const bool resuming = pause.VecPause && pause.MxResumeFlag;
  // The contour turns round: both frames are counted from its other end.
  if (job.Contour && resuming && pause.IsVecChDir) {
    plan.Start = n - plan.Start - 1;
    if (resumeFrame >= 0) resumeFrame = n - resumeFrame - 1;
    plan.Back = !plan.Back;
  }
  plan.NFrames = n;
  if (job.MillEndSel >= 0) n = job.MillEndSel + 2;
  plan.Remaining = n - plan.Start;
  plan.Resume = resumeFrame >= 0 && plan.Start == resumeFrame;
  std::string text;
  if (plan.Resume)
    text += FormatF(
        "IsPauseFrame: frame_pause=xxw.vctl.ResumeFrame=%d, "
        "av.startframe=WFrames.wframe_buf=%d, nvec=%d, nframes_sel=%d, "
        "nframes=%d, MillEndFrame_Sel=%d\n",
        resumeFrame, plan.Start, std::min(plan.Remaining, ACT_VEC_ENTRIES), n, nframes,
        job.MillEndSel);
  if (plan.Remaining < 1) {
    Log(text);
    SetMxLinkError(MX_ERR_BAD_DATA);
    return false;
  }

  TActVec av;
  if (plan.Remaining <= ACT_VEC_ENTRIES) av.Flags |= AF_VECLAST;
  const bool built = job.Contour ? BuildContourEntries(job, vc, plan, av, text)
                                 : BuildToolpathEntries(job, vc, plan, av, text);
  if (!built) {
    Log(text);
    SetMxLinkError(MX_ERR_BAD_DATA);
    return false;
  }
  if (job.VecLyrWork && job.ZCtlMode != 1) av.Flags |= AV_VECLYR_NOZCTL;
  text += FormatVecBlock(av, resumeFrame);
  Log(text);

  TraceEp(502);
  if (!SendAction(act, TActData{})) return false;
  TraceEp(503);
  if (!SendBlock(av)) return false;
  NoteSummary(av.StartFrame, av);

  l.WFrame = plan.Start;
  vc.ResumeFrame = -1;
  vc.IsVecBack = plan.Back;
  if (resuming) {
    if (job.Contour && pause.IsVecChDir) {
      int32_t& index = l.Status.State.W5;
      index = nframes - index - 1;
    }
    pause = TPauseBlock{};
  }
  return true;
}
