/*
 * Adapts the trace and capture service interfaces to the global toolpath, scan grid, options and
 * prescan functions. The methods hold no state of their own: each call reads the globals or
 * forwards to a free function. Where the names are equal, the leading :: is needed, since without
 * it the method would call itself.
 */
#include "work/prescan/prescan_services.h"

#include <mutex>

#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/g_state.h"
#include "toolpath/model/toolpath.h"
#include "trace/frame_set.h"
#include "trace/prescan/frame_profile.h"
#include "trace/trace_kinds.h"
#include "views/toolpath_3d/trace_pos.h"
#include "work/prescan/prescan_init.h"
#include "work/prescan/scan_surf_z.h"
#include "work/wstate/work_display.h"

namespace {

// The inverter model's word that holds the spindle speed in rpm at its highest frequency.
constexpr int kInvWordMaxRpm = 12;

}  // namespace

int TPrescanTraceServices::InitFramesPrescanBuf(int slot, int first, bool resumeSaveExit,
                                                bool ask, int& msgId) {
  return ::InitFramesPrescanBuf(slot, first, resumeSaveExit, ask, msgId);
}

int TPrescanTraceServices::GetPrescanFrameZ(int frame, std::span<int16_t> buf) {
  // The fixed-size view taken by first below is valid only for a buffer at least this long.
  if (buf.size() < static_cast<size_t>(PRESCAN_BUF_ELEMS)) return PSZ_NOT_PREPARED;
  TWorkThread& w = gWorkThread;
  TWorkPrescan p;
  {
    // The settings are copied and WorkLock released before the frame set is locked, so the two
    // locks are not held together here.
    std::lock_guard lock(w.WorkLock);
    p = w.Prescan;
  }
  // A feed the work thread would lower stays in its own copy: the preparation settled it.
  TProfileJob job{p.Ctl, p.ZRef, w.Opt, frame, nullptr, {}};
  std::lock_guard lock(gFrameSet.Lock);
  return ::GetPrescanFrameZ(gFrameSet.Lists[TR_BMP], frame, job,
                            buf.first<PRESCAN_BUF_ELEMS>());
}

int32_t TPrescanCaptureServices::GetPrescanFocusToStartDzSteps(int frame) {
  int32_t focus[3] = {};
  // The call fills focus as well, but only the returned difference is passed on.
  return ::GetPrescanFocusToStartDzSteps(true, frame, nullptr, focus);
}

bool TPrescanCaptureServices::GetToolpathLinePos(int line, int32_t mkm[3]) {
  TGState state;
  // On failure mkm is left untouched, so the caller must test the result before using it.
  if (gToolpath.CmdCount() <= 0 || !gToolpath.GetLineState(line, state, true)) return false;
  for (int axis = 0; axis < 3; ++axis) mkm[axis] = state.Pos[axis];
  return true;
}

std::string TPrescanCaptureServices::GetToolpathFileName() {
  return gToolpath.CmdCount() > 0 ? gToolpath.FilePath : std::string();
}

TMillPathInfo TPrescanCaptureServices::GetMillPathInfo() {
  TMillPathInfo info;
  // A toolpath without commands yields the default record, the same test that makes the file name
  // empty and the line position fail.
  if (gToolpath.CmdCount() <= 0) return info;
  info.NLinesFile = gToolpath.LineCount;
  info.NVectors = gToolpath.CmdCount();
  info.LenMm = gToolpath.LengthMm;
  info.XMin = gToolpath.Min[0];
  info.XMax = gToolpath.Max[0];
  info.YMin = gToolpath.Min[1];
  info.YMax = gToolpath.Max[1];
  // The bounds the file gave before a scanned surface corrected them.
  info.ZMinNoSurf = gToolpath.ZMinCopy;
  info.ZMaxNoSurf = gToolpath.ZMaxCopy;
  info.SelY0 = gToolpath.SelFirstLine;
  info.SelY1 = gToolpath.SelLastLine;
  return info;
}

// Whether the scanned surface was applied to the toolpath the job runs.
int32_t TPrescanCaptureServices::GetScanGridValue() { return gScanGrid.IsSurfApplied; }

int32_t TPrescanCaptureServices::GetDefaultSpindleSpeed() {
  return XOptions.InvModel.Word(kInvWordMaxRpm);
}

TWorkDisplay TPrescanCaptureServices::GetWorkDisplay() { return TakeWorkDisplay(); }

void TPrescanCaptureServices::DrawTracePos(const int32_t steps[3]) {
  ::DrawTracePos(-1, steps[0], steps[1], steps[2], false);
}
