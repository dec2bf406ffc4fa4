/*
 * Covers the relief readouts of the information bar and the guard that holds back spin input after
 * a long relief operation. The readouts go through the fake bar, which counts writes; the guard
 * works on a manual clock and needs no bar. Its state is global, so its test resets it at the
 * start and at the end.
 */
#include "work/info/relief_readouts.h"

#include <gtest/gtest.h>

#include "work/info/info_bar_test_env.h"
#include "work/info/relief_spin_guard.h"
#include "support/test_clocks.h"

namespace {

using ReliefReadouts = TInfoBarTest;

TEST_F(ReliefReadouts, HeightAngleAndStepInTheDisplayUnit) {
  struct TCase {
    bool inches;
    double z, angle, step;
    const char* zText;
    const char* stepText;
  };
  // Height and step are given in mm and divided by 25.4 for inches: 0.254 mm shows as 0.010. The
  // angle is not converted. A small negative height keeps its sign as -0.000.
  const TCase cases[] = {
      {false, 1.25, 12.34, 0.2, "z = 1.250,  a = 12.3", "0.200"},
      {false, -0.0004, -90, 0.05, "z = -0.000,  a = -90.0", "0.050"},
      {true, 25.4, 0.05, 0.254, "z = 1.000,  a = 0.1", "0.010"},
  };
  for (const TCase& c : cases) {
    XOptions.IsInches = c.inches ? 1 : 0;
    ShowScanZInfo(c.z, c.angle, c.step);
    EXPECT_EQ(Text(IDC_INFO_SURF_Z), c.zText) << c.z;
    EXPECT_EQ(Text(IDC_INFO_SURF_STEP), c.stepText) << c.step;
  }
}

TEST_F(ReliefReadouts, CountWritesOnlyChangesAndClearingEmptiesAll) {
  ShowSurfPointCount(1234);
  EXPECT_EQ(Text(IDC_INFO_SURF_COUNT), "1234 counts)");
  ShowScanZInfo(1, 2, 0.1);
  const int writes = Bar.Writes;
  ShowSurfPointCount(1234);
  ShowScanZInfo(1, 2, 0.1);
  EXPECT_EQ(Bar.Writes, writes);
  ClearReliefReadouts();
  for (int id : {IDC_INFO_SURF_COUNT, IDC_INFO_SURF_Z, IDC_INFO_SURF_STEP}) EXPECT_EQ(Text(id), "") << id;
}

TEST_F(ReliefReadouts, NothingWithoutABar) {
  Bar.HasBar = false;
  ShowSurfPointCount(5);
  ShowScanZInfo(1, 2, 3);
  ClearReliefReadouts();
  EXPECT_EQ(Bar.Writes, 0);
}

TEST(ReliefSpinGuard, ASpinWithin100MsOfALongReliefOperationIsHeld) {
  TManualClock clock(5000);
  ResetReliefSpinGuard();
  EXPECT_FALSE(IsReliefSpinHeld());
  NoteLongReliefOp();
  EXPECT_TRUE(IsReliefSpinHeld());
  clock.Advance(100);
  EXPECT_TRUE(IsReliefSpinHeld());
  // The limit is inclusive: held at 100 ms, free at 101.
  clock.Advance(1);
  EXPECT_FALSE(IsReliefSpinHeld());
  // The tick count wraps: a difference still tells.
  TManualClock wrapping(0xFFFFFFF0u);
  // Noted 16 ms before the 32-bit count wraps; 50 ms later the count is 34, yet the unsigned
  // difference is still 50.
  NoteLongReliefOp();
  wrapping.Advance(50);
  EXPECT_TRUE(IsReliefSpinHeld());
  ResetReliefSpinGuard();
  EXPECT_FALSE(IsReliefSpinHeld());
}

}  // namespace
