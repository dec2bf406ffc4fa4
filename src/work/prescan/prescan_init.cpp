/*
 * Decides whether a raster layer can be engraved on the scanned surface, working down from Run to
 * Prepare. Run secures the trace and finds the surface height under the start frame; Prepare
 * derives the limits, shares them with the worker, profiles the frames and compares the largest
 * increment with its limit. A failing step returns 0, and from Prepare on an out code and a
 * TRunEnd travel up with it for ShowOutCode to turn into a message. WorkLock and the frame set's
 * lock are taken in separate scopes.
 */
#include "work/prescan/prescan_init.h"

#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "document/seams/trace_services.h"
#include "link/worker/work_thread.h"
#include "raster/material/ramp_services.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/prescan/frame_profile.h"
#include "trace/prescan/prescan_params.h"
#include "trace/thread/trace_check.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/start/assign_offsets.h"

namespace {

// String-table ids; those that a check stores in the out code also select the case in ShowOutCode.
enum : int {
  MSG_EMPTY_REGION = 351,
  MSG_UNKNOWN = 508,
  MSG_SLOPE = 772,
  MSG_TOO_WIDE = 773,
  MSG_NO_START_Z = 785,
  MSG_BUFFER = 786,
  MSG_NO_PROFILE = 794,
  MSG_ERROR_LIMIT = 802,
  MSG_WRONG_FRAME = 803
};

// The arguments must match the conversions in the loaded string, and text beyond 511 bytes is cut.
std::string Format(int id, auto... args) {
  char text[512];
  std::snprintf(text, sizeof text, LoadStr(id).c_str(), args...);
  return text;
}

// Where the run ended for the messages of its out code.
struct TRunEnd {
  int Frame = 0;
  int Code = 0;
  std::string Detail;
};

bool IsScanComplete() { return gScanGrid.IsComplete(); }

int FrameCount() {
  std::lock_guard lock(gFrameSet.Lock);
  return gFrameSet.Lists[TR_BMP].GetCount();
}

// Both values change under one lock, so a reader that copies Prescan under WorkLock gets limits
// and reference that belong together.
void StoreInWorker(const TPrescanCtl& ctl, int32_t zRef) {
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Prescan.Ctl = ctl;
  gWorkThread.Prescan.ZRef = zRef;
}

// Profiles every frame from the start frame on; 1 when all could be made, else 0 with the
// out code.
int ProfileFrames(TPrescanCtl& ctl, int32_t zRef, int startFrame, TPrescanStat& stat, int& out,
                  TRunEnd& end) {
  const int count = FrameCount();
  // The start frame must exist: with 10 frames, numbered 0 to 9, start frame 10 fails because 10 <
  // 11.
  if (count < startFrame + 1) {
    out = MSG_WRONG_FRAME;
    end.Frame = startFrame;
    return 0;
  }
  std::array<int16_t, PRESCAN_BUF_ELEMS> buf{};
  std::array<int16_t, PRESCAN_COPY_ELEMS> copy{};
  for (int i = startFrame; i < count; ++i) {
    TProfileJob job{ctl, zRef, XOptions, i, &stat, copy};
    int code = 0;
    {
      // Locking anew for each frame lets other threads reach the frame set between two profiles.
      std::lock_guard lock(gFrameSet.Lock);
      code = GetPrescanFrameZ(gFrameSet.Lists[TR_BMP], i, job, buf);
    }
    if (code >= 0) continue;
    // Any other negative code ends as MSG_BUFFER, whose message carries the frame and the code
    // itself.
    out = code == PSZ_FEED_AT_MIN ? MSG_SLOPE : code == PSZ_MOVE_ERROR ? MSG_ERROR_LIMIT
                                                                       : MSG_BUFFER;
    end.Frame = i;
    end.Code = code;
    return 0;
  }
  return 1;
}

// The largest increment against the limit of its kind; 1 within it.
int CheckLargest(const TPrescanCtl& ctl, const TPrescanStat& stat, int& out, TRunEnd& end) {
  char detail[64];
  // A negative frame means that profiling recorded no largest increment, so there is nothing to
  // compare with a limit.
  if (stat.DzMax_Frame < 0) {
    std::snprintf(detail, sizeof detail, "DzMax_Frame=%d", stat.DzMax_Frame);
    end.Detail = detail;
    out = MSG_NO_PROFILE;
    return 0;
  }
  // The header gets the figures before the limit check, so they are kept even when the slope is
  // then refused.
  if (TScanGridHeader* h = gScanGrid.Hdr) {
    h->PScanDzMaxFrame = stat.DzMax_Frame;
    h->PScanDzMax = stat.DzMax;
    h->PScanDzMaxActCmd = stat.DzMax_ActCmd;
    h->PScanDzMaxVert = stat.DzMaxVert;
  }
  double limit = 0;
  if (stat.DzMax_ActCmd == 1) limit = ctl.DzMaxLine;
  else if (stat.DzMax_ActCmd == 2) limit = stat.DzMaxVert ? ctl.DzMaxMoveY : ctl.DzMaxMoveX;
  else {
    end.Detail = "Unknown condition!";
    out = MSG_NO_PROFILE;
    return 0;
  }
  // The sign does not matter and the limit itself still passes: with a limit of 20, -20 is
  // accepted and -21 is not.
  if (std::abs(stat.DzMax) > limit) {
    out = MSG_SLOPE;
    return 0;
  }
  return 1;
}

// The material takes the lowered feed; the start stops so that the user starts again with it.
void TakeLoweredFeed(TLayer& layer, int32_t feed) {
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    layer.Material.SetFeed(feed, XOptions);
  }
  gLayers->ModifiedMask |= 1u << layer.Slot;
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL);
  // The trace's key holds the feed: it is built again for the new start.
  TraceServices().CheckIfBmpTraceExists(TRACE_REBUILD | TRACE_WAIT, layer.Slot);
}

// A refused question, a silent stop and a lowered feed reach the default case and show nothing; a
// failure that left the code at 0 gets the general message.
void ShowOutCode(int out, const TRunEnd& end) {
  switch (out) {
    case MSG_BUFFER: ErrorWinStr(Format(MSG_BUFFER, end.Frame, end.Code), STR_CAPTION_ERROR); break;
    case MSG_NO_PROFILE:
      ErrorWinStr(LoadStr(MSG_NO_PROFILE) + ", " + end.Detail, STR_CAPTION_ERROR);
      break;
    case MSG_ERROR_LIMIT:
      ErrorWinStr(Format(MSG_ERROR_LIMIT, XOptions.LaserPrescanZErrMaxMkm), STR_CAPTION_ERROR);
      break;
    case MSG_WRONG_FRAME: ErrorWinStr(Format(MSG_WRONG_FRAME, end.Frame), STR_CAPTION_ERROR); break;
    case 0: ErrorWinId(MSG_UNKNOWN, STR_CAPTION_ERROR); break;
    case MSG_SLOPE:
    case MSG_TOO_WIDE: ErrorWinId(out, STR_CAPTION_ERROR); break;
    default: break;
  }
}

// Steps 4 on: the parameters, the profiles of all frames and the feed. 1 ready.
int Prepare(TLayer& layer, int startFrame, int32_t startZ, bool resumeSaveExit, bool ask,
            int& out, TRunEnd& end) {
  TPrescanCtl ctl;
  if (!InitPrescanParams(XOptions, layer, ctl)) {
    out = PRESCAN_OUT_SILENT;
    return 0;
  }
  const TMaterial& m = layer.Material;
  // A DxMkm of zero or less skips the check, which also keeps the division valid. For example,
  // 4000 columns at CpStep 800 make 200000, two ramps of 5000 bring it to 210000, and at DxMkm 100
  // that is 2100 samples.
  if (ctl.DxMkm > 0) {
    const double width = static_cast<double>(layer.WorkImg.Width) * m.CpStep / 16 +
                         2.0 * GetRampLenFor(m, 0);
    if (width / ctl.DxMkm > PRESCAN_MAX_SAMPLES) {
      out = MSG_TOO_WIDE;
      return 0;
    }
  }
  int32_t zRef = PrescanZToSteps(ctl, startZ, XOptions);
  // A job saved at exit goes on from the reference its profiles were made against.
  if (resumeSaveExit && gWorkExec.WorkStateBuf && gWorkExec.WorkStateBuf->PrescanZRef != INT_MAX)
    zRef = gWorkExec.WorkStateBuf->PrescanZRef;
  StoreInWorker(ctl, zRef);

  TPrescanStat stat;
  if (!ProfileFrames(ctl, zRef, startFrame, stat, out, end)) return 0;
  // Profiling may have lowered the feed in ctl, so the worker's copy is replaced by the settled
  // one.
  StoreInWorker(ctl, zRef);
  if (!CheckLargest(ctl, stat, out, end)) return 0;
  // A feed that was not lowered is the one way to a ready result.
  if (ctl.Feed >= ctl.Feed0) return 1;

  out = MSG_PRESCAN_FEED;
  // Without ask the dialog is skipped and the lowered feed is taken at once. Even after Yes the
  // result is 0, with MSG_PRESCAN_FEED left in out to tell the caller why.
  if (ask && YesNoDialog(Format(MSG_PRESCAN_FEED, ctl.Feed), STR_CAPTION_WARNING,
                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    out = PRESCAN_OUT_REFUSED;
    return 0;
  }
  TakeLoweredFeed(layer, ctl.Feed);
  return 0;
}

// Returns before Prepare leave out at 0, including those that have already shown their own
// message.
int Run(int slot, int startFrame, bool resumeSaveExit, bool ask, int& out) {
  if (XOptions.Mode != MD_ENGRAVE || !IsScanComplete() || !gLayers) return 0;
  if (slot == -1) slot = gLayers->CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return 0;
  // The trace has to be waited for before the frame list is read below.
  if (!TraceServices().CheckIfBmpTraceExists(TRACE_WAIT, slot)) return 0;
  {
    std::lock_guard lock(gFrameSet.Lock);
    if (gFrameSet.Lists[TR_BMP].GetCount() == 0 || gFrameSet.State != TRS_READY) {
      ErrorWinId(MSG_EMPTY_REGION, STR_CAPTION_WARNING);
      return 0;
    }
  }
  if (startFrame < 0) startFrame = 1;
  TLayer& layer = gLayers->GetLyr(slot);
  TStepPt p;
  if (!GetTraceFramePos(slot, TR_BMP, startFrame, p)) return 0;
  // The layer's position is kept in 1/16000 mm, so an X of 32000 adds 2 mm, converted to steps, to
  // the frame's position.
  p.x += MmToSteps(0, layer.X / 16000.0);
  p.y += MmToSteps(1, layer.Y / 16000.0);
  const int flags = SGZ_STEPS | (resumeSaveExit || IsLaserEngrave() ? SGZ_NO_RANGE : 0);
  const int32_t z = gScanGrid.GetZ(slot, p.x, p.y, flags);
  if (z == SCAN_Z_UNKNOWN) {
    ErrorWinStr(Format(MSG_NO_START_Z, startFrame, StepsToMm(p.x, 0), StepsToMm(p.y, 1)),
                STR_CAPTION_ERROR);
    return 0;
  }
  TRunEnd end;
  const int res = Prepare(layer, startFrame, z, resumeSaveExit, ask, out, end);
  if (!res) ShowOutCode(out, end);
  return res;
}

}  // namespace

int InitFramesPrescanBuf(int slot, int startFrame, bool resumeSaveExit, bool ask, int& outCode) {
  outCode = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // INT_MAX marks that no reference is set, so a run that stops early does not leave the
    // previous job's value behind.
    gWorkThread.Prescan.ZRef = INT_MAX;
  }
  const int res = Run(slot, startFrame, resumeSaveExit, ask, outCode);
  if (IsLogOn()) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "InitFramesPrescanBuf( ilyr=%d, start_frame=%d, IsWorkResume_SaveExit=%d) = %d\n",
                  slot, startFrame, resumeSaveExit ? 1 : 0, res);
    gWorkThread.LogUi(line);
  }
  return res;
}

bool IsPrescanOn() { return IsEngraveMode() && IsLaserEngrave() && XOptions.ZCtlMode == 1; }
