/*
 * Keeps one list of holds behind one mutex and asks them all on each query. The holds answer with
 * the mutex locked, so they must not add or remove holds from there; in return, no query still
 * uses a hold once RemoveTimeHold has returned.
 */
#include "support/time_hold.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex& HoldLock() {
  static std::mutex lock;
  return lock;
}

std::vector<ITimeHold*>& Holds() {
  static std::vector<ITimeHold*> holds;
  return holds;
}

}  // namespace

void AddTimeHold(ITimeHold* hold) {
  std::lock_guard lock(HoldLock());
  Holds().push_back(hold);
}

void RemoveTimeHold(ITimeHold* hold) {
  std::lock_guard lock(HoldLock());
  std::erase(Holds(), hold);
}

bool IsTimeHeld() {
  std::lock_guard lock(HoldLock());
  return std::any_of(Holds().begin(), Holds().end(), [](ITimeHold* h) { return h->HoldsTime(); });
}

std::optional<uint32_t> EarliestWake() {
  std::lock_guard lock(HoldLock());
  std::optional<uint32_t> earliest;
  // Pauses ending at 1500 and 1200 give 1200; with no peer pausing the result stays empty.
  for (ITimeHold* h : Holds())
    if (const auto wake = h->WakesAtMs(); wake && (!earliest || *wake < *earliest)) earliest = wake;
  return earliest;
}
