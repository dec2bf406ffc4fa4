// The Mask dialog's angle and range as typed: taken in range when they change, refused
// otherwise, "Clear", and their formats.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "work/relief_panel/surf_mask_values.h"

namespace {

// Runs typed texts through the angle and range takers, which store into the global scan options
// and return whether the value was taken. Each case checks both the result and the option left
// behind; a second test covers clearing and formatting.
TEST(SurfMaskValues, AngleAndRangeAreTakenInRangeWhenTheyChange) {
  TOptionsGuard options;
  struct TCase {
    bool Angle;
    std::string Text;
    bool Taken;
    double After;
  };
  XOptions.ScanOpt.DetailAngle = 25;
  XOptions.ScanOpt.DetailRange = 2;
  // The cases share the options and depend on their order: After is also the next case's starting
  // value. "25.00001" is refused as no change from 25, and "2" because the range is already 2,
  // while "7.9" is stored as the whole number 7. The angle accepts both its ends, 0 and 90; the
  // range refuses 0 and 101 but takes 100.
  for (const TCase& t : std::vector<TCase>{{true, "25.00001", false, 25},
                                           {true, "30.5", true, 30.5},
                                           {true, "90", true, 90},
                                           {true, "90.1", false, 90},
                                           {true, "-1", false, 90},
                                           {true, "abc", false, 90},
                                           {true, "", false, 90},
                                           {true, "0", true, 0},
                                           {false, "2", false, 2},
                                           {false, "7.9", true, 7},
                                           {false, "100", true, 100},
                                           {false, "0", false, 100},
                                           {false, "101", false, 100},
                                           {false, "x1", false, 100}}) {
    EXPECT_EQ(t.Angle ? TakeMaskAngleText(t.Text) : TakeMaskRangeText(t.Text), t.Taken) << t.Text;
    EXPECT_EQ(t.Angle ? XOptions.ScanOpt.DetailAngle : double(XOptions.ScanOpt.DetailRange), t.After)
        << t.Text;
  }
}

TEST(SurfMaskValues, ClearAndFormats) {
  TOptionsGuard options;
  XOptions.ScanOpt.DetailAngle = 12.34;
  XOptions.ScanOpt.DetailRange = 5;
  EXPECT_EQ(FormatMaskAngle(), "12.3");
  EXPECT_EQ(FormatMaskRange(), "5");
  // The result tells whether anything changed: the first call takes 12.34 to 0, the second finds 0
  // already there.
  EXPECT_TRUE(ClearMaskAngle());
  EXPECT_FALSE(ClearMaskAngle());
  EXPECT_EQ(FormatMaskAngle(), "0.0");
}

}  // namespace
