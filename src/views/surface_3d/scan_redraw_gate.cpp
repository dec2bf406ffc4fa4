/*
 * Unsigned subtraction carries the pause over the clock's wrap: from 4294967290 to 10 is 16 ticks.
 */
#include "views/surface_3d/scan_redraw_gate.h"

namespace {

constexpr int64_t kFollowPauseMs = 500;

}  // namespace

bool TScanRedrawGate::Due(uint32_t nowMs, int64_t lastDrawMs) {
  if (Started && static_cast<uint32_t>(nowMs - LastMs) < kFollowPauseMs + lastDrawMs) return false;
  Started = true;
  LastMs = nowMs;
  return true;
}
