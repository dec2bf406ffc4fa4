/*
 * Serves time and sleeps through one atomic pointer that starts at the steady system clock, so
 * clock changes by the user do not disturb it. SetClock takes no ownership: an installed clock
 * must outlive its use.
 */
#include "common/frame/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class TSystemClock final : public IClock {
 public:
  uint32_t TickMs() override {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  }
  void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

TSystemClock gSystemClock;
std::atomic<IClock*> gClock{&gSystemClock};

}  // namespace

IClock& Clock() { return *gClock.load(); }

void SetClock(IClock* clock) { gClock.store(clock ? clock : &gSystemClock); }
