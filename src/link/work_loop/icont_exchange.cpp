// The working state of an input-contour command: the event the operator made at the machine
// is handed to the input-contour tool, and the controller learns whether it was taken.

#include <cstdlib>
#include <mutex>

#include "common/files/le_bytes.h"
#include "common/texts/append_format.h"
#include "document/seams/input_contour_services.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int ICONT_REPLY_SIZE = 8;
constexpr uint8_t ICONT_TAKEN = 67;

// A new point within both tolerances of the latest pending add-point is the same point again.
bool IsRepeatedPoint(IInputContourServices& ic, const TMxState& s) {
  const std::vector<TIContEvent> pending = ic.GetIContPending();
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    if (it->Code != ICONT_EV_ADD) continue;
    int32_t tx = 0, ty = 0;
    ic.GetIContTolerance(tx, ty);
    return std::llabs(static_cast<int64_t>(s.X) - it->X) < tx &&
           std::llabs(static_cast<int64_t>(s.Y) - it->Y) < ty;
  }
  return false;
}

bool IsKnownEvent(int code) {
  return code == 0 || code == ICONT_EV_ADD || code == ICONT_EV_DELETE || code == ICONT_EV_CLEAR;
}

}  // namespace

bool ProcessPcICont(const TMxState& s) {
  TWorkThread& w = gWorkThread;
  IInputContourServices& ic = InputContourServices();
  TraceEp(70);
  const int code = s.Detail;
  std::string text;
  bool taken = false;
  int32_t points = 0;
  {
    std::lock_guard lock(w.WorkLock);
    if (!ic.HasInputContour()) {
      SetMxLinkError(MX_ERR_BAD_DATA);
      return false;
    }
    if (!IsKnownEvent(code)) {
      text = FormatF("ProcessPcICont(): ev.cf = %u, wrong\n", static_cast<unsigned>(code));
    } else if (code == ICONT_EV_ADD && IsRepeatedPoint(ic, s)) {
      text = "ProcessPcICont(): C_IPT_ADD coords match previous ones\n";
    } else if (code != 0) {
      taken = ic.PushIContHeadPos({code, s.X, s.Y});
      if (!taken)
        text = FormatF("ProcessPcICont(): SetEv() = FALSE, nev = %d\n",
                          static_cast<int>(ic.GetIContPending().size()));
    }
    points = ic.GetIContPointCount();
  }
  LogWorkText(text);
  if (!IsKnownEvent(code)) {
    SetMxLinkError(MX_ERR_BAD_DATA);
    return false;
  }
  TraceEp(71);
  uint8_t reply[ICONT_REPLY_SIZE] = {};
  PutLe32(reply, points);
  reply[4] = taken ? ICONT_TAKEN : 0;
  if (!MxXmitBlock(ICONT_REPLY_SIZE, reply, true, false, false) || !MxReadAck()) return false;
  TraceEp(73);
  return true;
}
