#include "work/prescan/prescan_services.h"

#include <mutex>

#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/prescan/frame_profile.h"
#include "trace/trace_kinds.h"
#include "work/prescan/prescan_init.h"
#include "work/prescan/scan_surf_z.h"

int TPrescanTraceServices::InitFramesPrescanBuf(int slot, int first, bool resumeSaveExit,
                                                bool ask, int& msgId) {
  return ::InitFramesPrescanBuf(slot, first, resumeSaveExit, ask, msgId);
}

int TPrescanTraceServices::GetPrescanFrameZ(int frame, std::span<int16_t> buf) {
  if (buf.size() < static_cast<size_t>(PRESCAN_BUF_ELEMS)) return PSZ_NOT_PREPARED;
  TWorkThread& w = gWorkThread;
  TWorkPrescan p;
  {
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
  return ::GetPrescanFocusToStartDzSteps(true, frame, nullptr, focus);
}

// ---- Standing in until their owners are built (docs/stand-ins.md) ----

int32_t TPrescanCaptureServices::GetDefaultSpindleSpeed() { return 0; }

bool TPrescanCaptureServices::GetToolpathLinePos(int, int32_t*) { return false; }

std::string TPrescanCaptureServices::GetToolpathFileName() { return {}; }

TMillPathInfo TPrescanCaptureServices::GetMillPathInfo() { return {}; }

TWorkDisplay TPrescanCaptureServices::GetWorkDisplay() { return {}; }

int32_t TPrescanCaptureServices::GetScanGridValue() { return 0; }

void TPrescanCaptureServices::DrawTracePos(const int32_t*) {}
