#pragma once
// Time and sleeps of the protocol and the worker go through one clock, so that tests can run
// the controller's fixed waits scaled down.

#include <cstdint>

class IClock {
 public:
  virtual ~IClock() = default;
  // Milliseconds since an arbitrary start; wraps after 49.7 days, so compare differences only.
  virtual uint32_t TickMs() = 0;
  virtual void SleepMs(uint32_t ms) = 0;
};

// The installed clock (never null: the system clock stands in).
IClock& Clock();
// Installs a clock for a test; null restores the system clock.
void SetClock(IClock* clock);
