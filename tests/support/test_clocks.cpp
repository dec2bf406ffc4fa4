#include "support/test_clocks.h"

#include <algorithm>
#include <thread>

#include "support/time_hold.h"

namespace {

// The longest real-time sleep between two looks at the clock while a sleep waits out a hold.
constexpr std::chrono::microseconds kSleepSlice{500};

}  // namespace

TManualClock::TManualClock(uint32_t startMs) : Now(startMs) { SetClock(this); }

TManualClock::~TManualClock() { SetClock(nullptr); }

TScaledClock::TScaledClock(double factor) : Factor(factor), Last(std::chrono::steady_clock::now()) {
  SetClock(this);
}

TScaledClock::~TScaledClock() { SetClock(nullptr); }

// The real time since the last look counts as the hold stands at this look: a thread that looks
// late after a stall sees the time held if what it waits for is still owed. The look ends when
// the holds have answered (asking one can wait on the line), so that time is judged with it.
uint32_t TScaledClock::TickMs() {
  std::lock_guard lock(Lock);
  const bool held = IsTimeHeld();
  const auto now = std::chrono::steady_clock::now();
  if (!held && now > Last) {
    double next = NowMs + std::chrono::duration<double, std::milli>(now - Last).count() * Factor;
    if (const auto wake = EarliestWake()) next = std::min(next, std::max(NowMs, double(*wake)));
    NowMs = next;
  }
  Last = std::max(Last, now);
  return static_cast<uint32_t>(static_cast<uint64_t>(NowMs));
}

// Sleeps on the clock's own time, so a sleep and a time-out measured with TickMs agree even
// while a hold stops the clock.
void TScaledClock::SleepMs(uint32_t ms) {
  const uint32_t start = TickMs();
  for (;;) {
    const uint32_t spent = TickMs() - start;
    if (spent >= ms) return;
    const std::chrono::duration<double, std::milli> rest((ms - spent) / Factor);
    std::this_thread::sleep_for(std::min(
        std::chrono::duration_cast<std::chrono::microseconds>(rest) + std::chrono::microseconds(1),
        kSleepSlice));
  }
}
