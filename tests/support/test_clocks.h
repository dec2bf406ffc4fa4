#pragma once
// Clocks for tests, installed for the lifetime of the object.
//  TManualClock: time stands still until a sleep or Advance moves it; sleeps return at once.
//    For single-threaded logic whose waits should cost nothing.
//  TScaledClock: real time runs faster by a factor; a 1500 ms wait takes 1500 / factor ms.
//    For threads that wait on each other, where time must still pass for everyone. Its time
//    stands still while a hold (time_hold.h) says so, and its sleeps last that much longer.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "common/frame/clock.h"

class TManualClock final : public IClock {
 public:
  explicit TManualClock(uint32_t startMs = 0);
  ~TManualClock() override;
  uint32_t TickMs() override { return Now.load(); }
  void SleepMs(uint32_t ms) override { Now.fetch_add(ms); }
  void Advance(uint32_t ms) { Now.fetch_add(ms); }

 private:
  std::atomic<uint32_t> Now;
};

class TScaledClock final : public IClock {
 public:
  explicit TScaledClock(double factor);
  ~TScaledClock() override;
  uint32_t TickMs() override;
  void SleepMs(uint32_t ms) override;

 private:
  double Factor;
  std::mutex Lock;
  std::chrono::steady_clock::time_point Last;
  double NowMs = 0;  // the clock's time, moved on by the real time that passed unheld
};
