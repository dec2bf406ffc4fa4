/*
 * Times spin clicks against the end of the last long relief operation.
 */
#include "work/info/relief_spin_guard.h"

#include <cstdint>

#include "common/frame/clock.h"

namespace {

constexpr uint32_t kHeldMs = 101;

bool gNoted = false;
uint32_t gLongOpTick = 0;

}  // namespace

void NoteLongReliefOp() {
  gLongOpTick = Clock().TickMs();
  gNoted = true;
}

// An age of 100 ms still holds, 101 does not; gNoted keeps the initial tick 0 from counting.
bool IsReliefSpinHeld() { return gNoted && Clock().TickMs() - gLongOpTick < kHeldMs; }

void ResetReliefSpinGuard() { gNoted = false; }
