/*
 * Reads the controller's request and settles, before an action is chosen, which frame is next and
 * whether the job stands paused. ReadWaitRequest has to run first, since the other two work on the
 * request it decodes into the locals. CheckRequestFrame may then move WFrame, and ApplyPauseEvent
 * sets the flags by which the raster or vector step holds back or resumes.
 */
#include "link/work_loop/wait_request.h"

#include <cstdlib>
#include <mutex>

#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/worker/work_log.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

// The protocol fault of a frame the controller and the PC disagree on.
constexpr unsigned REQUEST_ERR_FRAME = 1;
constexpr int MAX_FRAME_CORRECTION = 2;

// The low half of a negative request word: the key of the resume and the event bits.
constexpr uint32_t EVENT_KEY_MASK = 0xF800;
constexpr uint32_t EVENT_BITS_MASK = 0x1F0;
constexpr uint32_t EVENT_PAUSED = 0x10;
constexpr uint32_t EVENT_RESUME = 0x20;
// Direction keys of a resumed contour.
constexpr uint32_t KEY_CONTOUR_BACK = 0x4000;
constexpr uint32_t KEY_CONTOUR_FORWARD = 0x8000;

void LogPauseWord(const char* name, int32_t value, uint32_t key, const TPauseBlock& p) {
  WorkLogF("%s = %d (PauseResumeKey=0x%02X, IsVecChDir=%d, StateEventMask=0x%02X)\n", name, value,
           key, p.IsVecChDir, static_cast<unsigned>(p.StateEventMask));
}

}  // namespace

bool ReadWaitRequest(TWaitLocals& l) {
  TWorkThread& w = gWorkThread;
  uint8_t raw[WAIT_REQUEST_SIZE] = {};
  TraceEp(441);
  if (!MxReadReply(WAIT_REQUEST_SIZE, raw)) return false;
  l.Request = DecodeWaitRequest(raw);
  TMxState& s = l.Request.State;
  if (s.Flags & M_RIBASE) {
    {
      std::lock_guard lock(w.WorkLock);
      w.Command.RiBaseW = s.W4;
    }
    WorkLogF("M_RIBASE=1, RiBaseW=%d\n", s.W4);
    // Cleared before the state is copied below, so that the relief base does not reach the status
    // as an ordinary state word.
    s.W4 = 0;
  }
  l.Status.WFrame = l.WFrame;
  l.Status.State = s;
  l.Status.HubErr = s.Err;
  return true;
}

void CheckRequestFrame(TWaitLocals& l) {
  TWorkThread& w = gWorkThread;
  if (w.Command.MCmd != MCMD_ENGRAVE || w.Link.IsFirstRequest) return;
  // The controller names the last frame it took, so the one it wants is one higher. With WFrame
  // 12, a report of 10 asks for 11 and WFrame steps back to 11; a report of 8 asks for 9, three
  // off, and is refused. The 64-bit sum cannot overflow.
  const int64_t asked = int64_t{l.Request.WFrameCur} + 1;
  if (asked == l.WFrame) return;
  const int64_t delta = std::llabs(asked - l.WFrame);
  TraceEp(40);
  WorkLogF("Different frames: WFrames.wframe_cur=%d, WFrame=%d, delta=%d\n",
           static_cast<int32_t>(asked), l.WFrame, static_cast<int32_t>(delta));
  if (delta > MAX_FRAME_CORRECTION) {
    SetMxLinkError(REQUEST_ERR_FRAME);
    return;
  }
  WorkLogF("WFrame corrected from %d to %d\n", l.WFrame, static_cast<int32_t>(asked));
  l.WFrame = static_cast<int32_t>(asked);
  l.Status.WFrame = l.WFrame;
  int32_t coords[7] = {};
  const int kind = w.Command.WorkTraceId;
  int found = 0;
  if (kind >= 0 && kind < TRACE_KIND_COUNT) {
    std::lock_guard lock(gFrameSet.Lock);
    found = AfGetFrameCoords(gFrameSet.Lists[kind], l.WFrame, coords);
  }
  if (!found) {
    SetMxLinkError(REQUEST_ERR_FRAME);
    WorkLogF("ProcessWaitData() error RS_BADFUNC: AfGetFrameCoords() returned FALSE\n");
    return;
  }
  l.Status.State.X = coords[0];
  l.Status.State.Y = coords[1];
  l.Status.State.Z = coords[2];
}

void ApplyPauseEvent(TWaitLocals& l) {
  const TWorkThread& w = gWorkThread;
  const int mcmd = w.Command.MCmd;
  if (mcmd != MCMD_ENGRAVE && mcmd != MCMD_SURF && mcmd != MCMD_VECTOR) return;
  TPauseBlock& p = l.Pause;
  const int32_t word = l.Request.Request;
  const uint32_t low = static_cast<uint32_t>(word) & 0xFFFF;
  if (word < 0 && low != 0) {
    TraceEp(45);
    // A low half of 0x4020 splits into the key 0x4000 and the event 0x20, a resume with the
    // contour's back key.
    const uint32_t key = low & EVENT_KEY_MASK;
    const uint32_t events = low & EVENT_BITS_MASK;
    const bool contour = w.Command.TaskTraceId == TR_CONT;
    const bool withPoint = contour || w.Command.IsVecWork;
    if (events & EVENT_PAUSED) {
      // A repeated pause event changes nothing, so the pause point of the first one is kept. When
      // both event bits are set, the pause wins and the resume is not looked at.
      if (!p.MxPauseFlag) {
        p.MxPauseFlag = 1;
        p.StateEventMask = static_cast<int32_t>(events);
        if (withPoint) SetPausePoint(l.Request, l.VecCtl);
        LogPauseWord("MxPauseFlag", p.MxPauseFlag, key, p);
      }
    } else if ((events & EVENT_RESUME) && !p.MxResumeFlag) {
      p.MxResumeFlag = 1;
      if (!withPoint) {
        p.MxPauseFlag = 1;
      } else {
        // A resume can arrive with no pause seen before; the pause is then made up here with its
        // point, because the flags at the end depend on MxPauseFlag.
        if (!p.MxPauseFlag) {
          p.MxPauseFlag = 1;
          SetPausePoint(l.Request, l.VecCtl);
        }
        // The back key copies IsVecBack and the forward key stores its opposite: with IsVecBack
        // set, 0x4000 gives 1 and 0x8000 gives 0. With another key IsVecChDir stays.
        if (contour && key == KEY_CONTOUR_BACK) p.IsVecChDir = l.VecCtl.IsVecBack ? 1 : 0;
        if (contour && key == KEY_CONTOUR_FORWARD) p.IsVecChDir = l.VecCtl.IsVecBack ? 0 : 1;
      }
      LogPauseWord("MxResumeFlag", p.MxResumeFlag, key, p);
    }
  }
  // Runs without a new event too, since MxPauseFlag lasts from earlier exchanges.
  if (p.MxPauseFlag) {
    if (mcmd == MCMD_VECTOR)
      p.VecPause = 1;
    else
      p.RasterPause = 1;
  }
}
