// The safety margins as the margins dialog reads and shows them, and the head's room beside
// the picture that it adds to the side margins.

#include "trace/workpiece/stone_safe_margins.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/options_guard.h"

namespace {

// The range is 0 to 50 mm with both ends included, checked in millimetres whatever the unit typed:
// 1.97 in is 50.038 mm and is refused. Accepted values become fine units, 16000 to a millimetre,
// so 1 in gives 25.4 * 16000 = 406400.
TEST(StoneSafeMargins, ReadsAMarginWithinHalfATenthOfAMetreInEitherUnit) {
  struct TCase {
    const char* Text;
    bool Inches;
    bool Ok;
    int32_t Fine;
  };
  const TCase cases[] = {
      {"0.5", false, true, 8000},
      {"0", false, true, 0},
      {"50", false, true, 800000},
      {"12e0", false, true, 192000},
      {"0.00003125", false, true, 1},  // half a fine unit goes up
      {"50.01", false, false, 0},
      {"51", false, false, 0},
      {"-0.1", false, false, 0},
      {"abc", false, false, 0},
      {"", false, false, 0},
      {"nan", false, false, 0},
      {"1", true, true, 406400},
      {"1.968503937007874", true, true, 800000},  // the top of the range in inches
      {"1.97", true, false, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + (c.Inches ? " in" : " mm"));
    // A start value that no row expects, so an accepted margin must really have been stored.
    int32_t fine = -7;
    EXPECT_EQ(ParseStoneSafeMargin(c.Text, c.Inches, fine), c.Ok);
    if (c.Ok) {
      EXPECT_EQ(fine, c.Fine);
    }
  }
}

// One decimal is shown in both units. In inches 0.5 mm is 0.02 and 1 mm is 0.04, so both show as
// 0.0, while 12 mm is 0.47 and shows as 0.5.
TEST(StoneSafeMargins, TheDefaultsShowAsHalfAMillimetreToTwelveOrTenthsOfAnInch) {
  const TStoneSafeMargins m = DefaultStoneSafeMargins();
  EXPECT_EQ(m, (TStoneSafeMargins{8000, 16000, 8000, 192000}));
  EXPECT_EQ(FormatStoneSafeMargin(m.Left, false), "0.5");
  EXPECT_EQ(FormatStoneSafeMargin(m.Top, false), "1.0");
  EXPECT_EQ(FormatStoneSafeMargin(m.Bottom, false), "12.0");
  EXPECT_EQ(FormatStoneSafeMargin(m.Left, true), "0.0");
  EXPECT_EQ(FormatStoneSafeMargin(m.Top, true), "0.0");
  EXPECT_EQ(FormatStoneSafeMargin(m.Bottom, true), "0.5");
}

TEST(StoneSafeMargins, TheOptionsHoldTheFourMargins) {
  TOptionsGuard guard;
  // Four different values, so that two sides swapped on the way in or out would show.
  SetStoneSafeMargins(XOptions, {1, 2, 3, 4});
  EXPECT_EQ(XOptions.StoneSafeLeft, 1);
  EXPECT_EQ(XOptions.StoneSafeTop, 2);
  EXPECT_EQ(XOptions.StoneSafeRight, 3);
  EXPECT_EQ(XOptions.StoneSafeBottom, 4);
  EXPECT_EQ(GetStoneSafeMargins(XOptions), (TStoneSafeMargins{1, 2, 3, 4}));
}

// The ramp is stored in micrometres, so 2000 gives 2.0 mm. The total adds it to the margin as
// typed, and text that is not a valid margin, by form or by range, gives question marks instead of
// a sum.
TEST(StoneSafeMargins, ImpactEngravingAddsTheAccelerationRampToTheSideMargins) {
  TOptionsGuard guard;
  XOptions.IsLaserEngrave = 0;
  XOptions.AccRampMkm = 2000;
  const double d = StoneSafeRampDistance(false);
  EXPECT_DOUBLE_EQ(d, 2.0);
  EXPECT_EQ(StoneSafeRampText(true, d), "+ accel. 2.0");
  EXPECT_EQ(StoneSafeRampText(false, d), "+ decel. 2.0");
  EXPECT_EQ(StoneSafeTotalText("0.5", false, d), "= 2.5");
  EXPECT_EQ(StoneSafeTotalText("51", false, d), "= ???");
  EXPECT_EQ(StoneSafeTotalText("x", false, d), "= ???");
  // In inches the ramp is shown in inches too: 2 mm is 0.08 in.
  EXPECT_NEAR(StoneSafeRampDistance(true), 2.0 / 25.4, 1e-12);
  // 1.5 in and 0.079 in make 1.579, shown with one decimal.
  EXPECT_EQ(StoneSafeTotalText("1.5", true, StoneSafeRampDistance(true)), "= 1.6");
}

}  // namespace
