#include "common/frame/clock.h"

#include <gtest/gtest.h>

#include "support/test_clocks.h"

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
  Clock().SleepMs(0x200);
  EXPECT_EQ(Clock().TickMs() - start, 0x200u);
}

TEST(Clock, ScaledClockRunsFaster) {
  TScaledClock clock(1000.0);
  uint32_t start = Clock().TickMs();
  Clock().SleepMs(2000);  // 2 ms of real time
  EXPECT_GE(Clock().TickMs() - start, 2000u);
}

TEST(Clock, SystemClockSleeps) {
  uint32_t start = Clock().TickMs();
  Clock().SleepMs(20);
  EXPECT_GE(Clock().TickMs() - start, 19u);
}
