#include "support/test_clocks.h"

#include <thread>

TManualClock::TManualClock(uint32_t startMs) : Now(startMs) { SetClock(this); }

TManualClock::~TManualClock() { SetClock(nullptr); }

TScaledClock::TScaledClock(double factor)
    : Factor(factor), Start(std::chrono::steady_clock::now()) {
  SetClock(this);
}

TScaledClock::~TScaledClock() { SetClock(nullptr); }

uint32_t TScaledClock::TickMs() {
  auto real = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start);
  return static_cast<uint32_t>(static_cast<uint64_t>(real.count() * Factor));
}

void TScaledClock::SleepMs(uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms / Factor));
}
