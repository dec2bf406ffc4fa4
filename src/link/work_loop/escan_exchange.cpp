// The working state of an edge scan: the PC's pause, resume and end requests go out as a
// control word, a point the controller measured comes in and is kept in the edge-scan record.

#include <mutex>

#include "document/seams/edge_scan_services.h"
#include "link/exchange/mx_confirm.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/wire/work_loop_data.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"

namespace {

// Bits of the edge-scan control word.
enum : uint32_t { ESC_PAUSE = 0x1, ESC_RESUME = 0x2, ESC_END = 0x4 };

// The pause handshake: the controller's report settles a request, else a pending request goes.
uint32_t ControlWord(const TMxState& s, TPauseBlock& p) {
  uint32_t c = 0;
  if (p.RasterPause) {
    if (s.Flags & MXS_ESCAN_RESUMED) {
      p.MxResumeFlag = 0;
      p.RasterPause = 0;
    } else if (p.MxResumeFlag) {
      c = ESC_RESUME;
    }
  } else if (s.Flags & MXS_ESCAN_PAUSED) {
    p.RasterPause = 1;
    p.IsPauseReq = 0;
  } else if (p.IsPauseReq) {
    c = ESC_PAUSE;
  }
  return c;
}

void KeepPoint(const TEScanPoint& point) {
  TWorkThread& w = gWorkThread;
  IEdgeScanServices& ic = EdgeScanServices();
  std::string text;
  {
    std::lock_guard lock(w.WorkLock);
    if (ic.GetEScanPointCount() < ESCAN_MAX_POINTS) {
      ic.AddEScanPoint(point);
      text = ic.DumpEScanPoint(point);
    } else {
      ic.SetEScanOverflow();
    }
  }
  LogWorkText(text);
}

}  // namespace

bool ProcessPcEScan(const TMxState& s, TPauseBlock& pause) {
  TraceEp(451);
  if (s.Detail == DETAIL_ESCAN_IDLE) return true;
  uint32_t c = ControlWord(s, pause);
  if (gWorkThread.Results.IsEScanMxEnd) {
    c |= ESC_END;
    LogWorkText("IsEScanMxEnd = 1\n");
  }
  TraceEp(452);
  if (!SendMxWord(c)) return false;
  const bool hasPoint = (s.Flags & MXS_ESCAN_POINT) != 0;
  TEScanPoint point{};
  if (hasPoint) {
    TraceEp(453);
    if (!MxReadReply(ESCAN_POINT_SIZE, point.data()) || !SendMxConfirmWord()) return false;
  }
  TraceEp(454);
  if (!MxReadAck()) return false;
  if (hasPoint) KeepPoint(point);
  if (c & ESC_PAUSE) {
    pause.RasterPause = 1;
    pause.IsPauseReq = 0;
  }
  if (c & ESC_RESUME) {
    pause.MxResumeFlag = 0;
    pause.RasterPause = 0;
  }
  TraceEp(458);
  return true;
}
