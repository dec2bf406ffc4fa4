#include "sim/sim_motion.h"

namespace {

// One axis: pos moved by delta. towardsSwitch: the direction in which the axis runs into its
// switch at 0 (-1 for X and Y, +1 for Z). True when the switch stopped it.
bool MoveAxis(int32_t& pos, int32_t delta, int towardsSwitch, bool switchStops) {
  const int64_t target = int64_t{pos} + delta;
  const bool passes = towardsSwitch < 0 ? target <= 0 : target >= 0;
  if (switchStops && delta != 0 && (delta > 0) == (towardsSwitch > 0) && passes) {
    pos = 0;
    return true;
  }
  pos = static_cast<int32_t>(target);
  return false;
}

}  // namespace

uint32_t SimMoveTool(TMxState& state, uint8_t act, const TActData& data) {
  if (act != ACT_LINE && act != ACT_MOVE && act != ACT_SCAN) return 0;
  const bool stops = act == ACT_MOVE && (data.Flags & AF_ESW_NOERR) != 0;
  uint32_t met = 0;
  if (MoveAxis(state.X, data.X, -1, stops)) met |= SIM_SWITCH_X;
  if (MoveAxis(state.Y, data.Y, -1, stops)) met |= SIM_SWITCH_Y;
  if (act == ACT_MOVE && MoveAxis(state.Z, data.Z, +1, stops)) met |= SIM_SWITCH_Z;
  return met;
}
