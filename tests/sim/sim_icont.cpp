// The input-contour command of the simulated machine: every work state reports the next key
// the operator pressed, with the head where the key was pressed, and takes the PC's answer.

#include "common/files/le_bytes.h"
#include "link/wire/mx_codes.h"
#include "link/exchange/mx_protocol.h"
#include "sim/sim_work_controller.h"

namespace {

// The reply's first four bytes are the little-endian points and the fifth is the taken mark; the
// last three are read but not looked at.
constexpr size_t kSimIContReplySize = 8;
constexpr uint8_t kSimIContTaken = 67;

}  // namespace

void TSimWorkController::ServeIContState(TSimExchange& ex) {
  TSimIContEvent ev;
  bool have = false;
  {
    // The event leaves the queue before the exchange, so an exchange that fails below loses it and
    // records no reply. WorkLock is let go before Send and Receive, so other threads can queue
    // events meanwhile.
    std::lock_guard lock(WorkLock);
    if (!Work.IContEvents.empty()) {
      ev = Work.IContEvents.front();
      Work.IContEvents.pop_front();
      have = true;
    }
  }
  const TMxState state = With([&](TSimModel& m) {
    m.State.Detail = 0;
    if (have) {
      m.State.X = ev.X;
      m.State.Y = ev.Y;
      m.State.Detail = static_cast<uint16_t>(ev.Code);
    }
    return m.State;
  });
  std::vector<uint8_t> bytes(MX_STATE_SIZE);
  EncodeMxState(state, bytes.data());
  std::vector<uint8_t> reply;
  if (!Send(ex, bytes) || !Receive(ex, kSimIContReplySize, reply) || !SendAck(ex)) return;
  TSimIContReply r;
  r.Code = have ? ev.Code : 0;
  r.Points = GetLe32(reply.data());
  r.Taken = reply[4] == kSimIContTaken;
  bool end = false;
  {
    std::lock_guard lock(WorkLock);
    Work.IContReplies.push_back(r);
    // Checked after the exchange: an event queued while the PC was answering keeps the run going.
    end = Work.IContEndWhenDone && Work.IContEvents.empty();
  }
  const TMxState after = With([&](TSimModel& m) {
    // Clears the key just reported, so that it does not linger in the state.
    m.State.Detail = 0;
    if (end) {
      m.HubState = HS_ERROR;
      m.State.Err = m.EndErr;
      m.State.Detail = m.EndDetail;
    }
    return m.State;
  });
  if (!end) return;
  std::lock_guard lock(WorkLock);
  if (!Work.Runs.empty()) {
    Work.Runs.back().End = after;
    Work.Runs.back().Ended = true;
  }
}
