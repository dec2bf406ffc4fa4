// The simulated controller's edge scan.

#include <mutex>

#include "common/files/le_bytes.h"
#include "link/wire/mx_codes.h"
#include "link/work_loop/work_state_steps.h"
#include "sim/sim_work_controller.h"

namespace {

constexpr uint32_t kEScanEnd = 0x4;
constexpr size_t kEScanValuesAt = 52;

}  // namespace

// The ten values lie back to back from byte 52 of the command block, two bytes each, the last at
// 70; a stored 0xFFFF reads as -1.
std::array<int16_t, 10> SimEScanValues(const TMCmdBytes& block) {
  std::array<int16_t, 10> v{};
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<int16_t>(GetLeU16(block.data() + kEScanValuesAt + 2 * i));
  return v;
}

// Serves one exchange of the scan: state record out, control word in, then the point and its
// confirmation if one is due, and the acknowledgement. WorkLock and the model's lock are taken in
// turn, never together, and neither is held while the line is used.
void TSimWorkController::ServeEScan(TSimExchange& ex) {
  bool idle = false;
  TEScanPoint point{};
  bool hasPoint = false;
  {
    std::lock_guard lock(WorkLock);
    TSimEScan& e = Work.EScan;
    if (e.IdleFirst > 0) {
      --e.IdleFirst;
      idle = true;
    } else if (e.PointsSent < static_cast<int>(e.Points.size())) {
      point = e.Points[static_cast<size_t>(e.PointsSent)];
      hasPoint = true;
    }
  }
  TMxState state = With([](TSimModel& m) { return m.State; });
  state.Flags &= ~static_cast<uint32_t>(MXS_ESCAN_POINT);
  if (hasPoint) state.Flags |= MXS_ESCAN_POINT;
  state.Detail = idle ? DETAIL_ESCAN_IDLE : 0;
  std::vector<uint8_t> bytes(MX_STATE_SIZE);
  EncodeMxState(state, bytes.data());
  if (!Send(ex, bytes) || idle) return;
  std::vector<uint8_t> word, confirm;
  if (!Receive(ex, 4, word)) return;
  if (hasPoint && (!Send(ex, std::vector<uint8_t>(point.begin(), point.end())) ||
                   !Receive(ex, 4, confirm)))
    return;
  if (!SendAck(ex)) return;
  const uint32_t control = GetLeU32(word.data());
  bool end = false, userBreak = false;
  uint16_t code = 0;
  {
    std::lock_guard lock(WorkLock);
    TSimEScan& e = Work.EScan;
    e.ControlWords.push_back(control);
    // A point counts as sent only here, after its confirmation and the acknowledgement, so one
    // whose exchange broke off is offered again.
    if (hasPoint) ++e.PointsSent;
    end = (control & kEScanEnd) != 0;
    // The PC's end bit wins over a break. BreakAfter 2 breaks in the exchange of the second point;
    // a negative value never breaks.
    userBreak = !end && e.BreakAfter >= 0 && e.PointsSent >= e.BreakAfter;
    code = e.BreakCode;
  }
  if (!end && !userBreak) return;
  TMxState after = With([&](TSimModel& m) {
    m.HubState = HS_ERROR;
    m.State.Err = userBreak ? OE_USERBREAK : OE_END;
    m.State.Detail = userBreak ? code : 0;
    return m.State;
  });
  std::lock_guard lock(WorkLock);
  if (Work.Machine && !Work.Runs.empty()) {
    Work.Runs.back().End = after;
    Work.Runs.back().Ended = true;
  }
}
