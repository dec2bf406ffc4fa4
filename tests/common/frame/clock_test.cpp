/*
 * Checks the clocks that can stand behind Clock(): one moved by hand, one running faster than real
 * time, and the system's. A test clock takes effect by being constructed, and the tests then read
 * and sleep through Clock() as the program does. The scaled clock also obeys registered ITimeHold
 * objects, which can stop it outright or keep it from passing the time at which they are due to
 * wake.
 */
#include "common/frame/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/test_clocks.h"
#include "support/time_hold.h"

namespace {

// Holds time from construction until On is cleared. On is atomic because another thread clears it
// while the clock may be asking.
class TSwitchedHold final : public ITimeHold {
 public:
  TSwitchedHold() { AddTimeHold(this); }
  ~TSwitchedHold() override { RemoveTimeHold(this); }
  bool HoldsTime() override { return On.load(); }
  std::atomic<bool> On{true};
};

}  // namespace

TEST(Clock, ManualClockMovesOnlyBySleepsAndAdvance) {
  TManualClock clock(100);
  EXPECT_EQ(Clock().TickMs(), 100u);
  Clock().SleepMs(1500);
  EXPECT_EQ(Clock().TickMs(), 1600u);
  clock.Advance(400);
  EXPECT_EQ(Clock().TickMs(), 2000u);
}

TEST(Clock, ManualClockDifferencesSurviveTheWrap) {
  TManualClock clock(0xFFFFFF00u);
  uint32_t start = Clock().TickMs();
  // The tick wraps to 0x100, and unsigned subtraction of 0xFFFFFF00 still gives 0x200. Comparing
  // the ticks themselves would go wrong here.
  Clock().SleepMs(0x200);
  EXPECT_EQ(Clock().TickMs() - start, 0x200u);
}

TEST(Clock, ScaledClockRunsFaster) {
  TScaledClock clock(1000.0);
  uint32_t start = Clock().TickMs();
  Clock().SleepMs(2000);  // 2 ms of real time
  EXPECT_GE(Clock().TickMs() - start, 2000u);
}

TEST(Clock, ScaledClockStandsStillWhileHeldAndItsSleepsWaitItOut) {
  TScaledClock clock(1000.0);
  TSwitchedHold hold;
  const uint32_t start = Clock().TickMs();
  // Five real milliseconds would be 5000 on this clock if nothing held it.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(Clock().TickMs(), start);
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    hold.On.store(false);
  });
  Clock().SleepMs(2000);
  release.join();
  EXPECT_FALSE(hold.On.load()) << "the sleep ended only once the hold was let go";
  EXPECT_GE(Clock().TickMs() - start, 2000u);
}

TEST(Clock, ScaledClockStopsAtAPeersWakeTimeUntilThePeerHasWoken) {
  TScaledClock clock(1000.0);
  class TPausedPeer final : public ITimeHold {
   public:
    TPausedPeer() { AddTimeHold(this); }
    ~TPausedPeer() override { RemoveTimeHold(this); }
    bool HoldsTime() override { return false; }
    // No value means the peer is awake and sets no limit; a value is the tick the clock may reach
    // but not pass while the peer sleeps.
    std::optional<uint32_t> WakesAtMs() override {
      if (!Asleep.load()) return std::nullopt;
      return Wake.load();
    }
    std::atomic<bool> Asleep{true};
    std::atomic<uint32_t> Wake{0};
  } peer;
  peer.Wake.store(Clock().TickMs() + 300);
  // 20 ms of real time is 20 s of clock time: without the wake time it would run far past it.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(Clock().TickMs(), peer.Wake.load()) << "the clock waits at the wake time";
  peer.Asleep.store(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_GT(Clock().TickMs(), peer.Wake.load()) << "and runs on once the peer woke";
}

TEST(Clock, SystemClockSleeps) {
  uint32_t start = Clock().TickMs();
  Clock().SleepMs(20);
  EXPECT_GE(Clock().TickMs() - start, 19u);
}
