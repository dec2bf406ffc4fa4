/*
 * Feeds tables of typed text and extents to the functions that place the work zero, set the angle
 * and resize the path, and checks both the number that comes out and the message boxes shown. The
 * readers answer true or false and hand the number back through a reference, in micrometres for
 * lengths whether millimetres or inches were typed. A TScriptedUi is given its answer before a
 * call that is to show a box, and its list is looked at afterwards. The extent tests work on the
 * shared gToolpath, so they put back what they change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/frame/ui_services.h"
#include "support/scripted_ui.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/placement/mill_angle.h"
#include "toolpath/placement/mill_resize.h"
#include "toolpath/placement/wpz_placement.h"
#include "toolpath/transform/start_info.h"

namespace {

const char kWrongValue[] = "Wrong value, please correct";

// The odd sizes pin the rounding on both axes: Y runs from 10 to 21, half of 11 cut to 5, so its
// centre is 15. WPZ_CURRENT takes nothing from the extent and answers 0, 0.
TEST(WpzPlacement, EachAnchorIsItsPointOfTheWorkingExtent) {
  TGStartInfo info;
  info.XMin = -3;
  info.XMax = 0;
  info.YMin = 10;
  info.YMax = 21;
  struct TCase {
    int Anchor;
    int32_t X, Y;
  };
  // The centre is the minimum plus half the extent truncated toward zero: -3 + 1 = -2.
  const TCase cases[] = {{WPZ_LT, -3, 21}, {WPZ_LB, -3, 10}, {WPZ_RT, 0, 21}, {WPZ_RB, 0, 10},
                         {WPZ_C, -2, 15},  {WPZ_CT, -2, 21}, {WPZ_LC, -3, 15}, {WPZ_CB, -2, 10},
                         {WPZ_RC, 0, 15},  {WPZ_CURRENT, 0, 0}};
  for (const TCase& c : cases) {
    // Starting from 7, which no case expects, shows that a result of 0 was really written.
    int32_t x = 7, y = 7;
    ASSERT_TRUE(WpzAnchorPoint(c.Anchor, info, x, y)) << c.Anchor;
    EXPECT_EQ(x, c.X) << c.Anchor;
    EXPECT_EQ(y, c.Y) << c.Anchor;
  }
  int32_t x = 0, y = 0;
  EXPECT_FALSE(WpzAnchorPoint(9, info, x, y));
  EXPECT_FALSE(WpzAnchorPoint(-2, info, x, y));
}

TEST(WpzPlacement, OffsetsAreReadInTheDisplayUnitWithinOneMetre) {
  struct TCase {
    const char* Text;
    bool Inches;
    bool Ok;
    int32_t Mkm;
  };
  // The limit is 1000000 µm either way: 39.37 inches times 25400 is 999998 and passes, 39.38 gives
  // 1000252 and is refused. Halves round away from zero, so -0.0005 mm becomes -1, while 0.0004 mm
  // becomes 0. A leading space, a plus sign and trailing letters are tolerated as long as a number
  // comes first.
  const TCase cases[] = {
      {"39.37", true, true, 999998},   {"-39.37", true, true, -999998}, {"39.38", true, false, 0},
      {"1000", false, true, 1000000},  {"1000.001", false, false, 0},   {"-0.0005", false, true, -1},
      {"0.0004", false, true, 0},      {" +2.5x", false, true, 2500},   {"abc", false, false, 0},
      {"", false, false, 0},           {"nan", false, false, 0},
  };
  for (const TCase& c : cases) {
    TScriptedUi ui;
    if (!c.Ok) ui.Answer(IDOK);
    int32_t mkm = 12345;
    EXPECT_EQ(ReadWpzOffset(c.Text, c.Inches, mkm), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_EQ(mkm, c.Mkm) << c.Text;
      EXPECT_TRUE(ui.Shown().empty()) << c.Text;
    } else {
      // Asserted rather than expected, because the next line indexes the list.
      ASSERT_EQ(ui.Shown().size(), 1u) << c.Text;
      EXPECT_EQ(ui.Shown()[0].Text, kWrongValue);
    }
  }
}

TEST(MillAngle, TheAngleIsBroughtIntoOneTurn) {
  struct TCase {
    const char* Text;
    bool Ok;
    double Angle;
  };
  // Whole turns are added or taken off until the angle lies from 0 up to but not including 360:
  // -90 becomes 270, 450 becomes 90, and -36000, a hundred turns, becomes 0.
  const TCase cases[] = {{"-90", true, 270},     {"720", true, 0},   {"359.95", true, 359.95},
                         {"-720", true, 0},      {"450", true, 90},  {"-36000", true, 0},
                         {"12.5", true, 12.5},   {"x", false, 0},    {"", false, 0},
                         {"inf", false, 0}};
  for (const TCase& c : cases) {
    TScriptedUi ui;
    if (!c.Ok) ui.Answer(IDOK);
    double angle = -1;
    EXPECT_EQ(ReadMillAngle(c.Text, angle), c.Ok) << c.Text;
    if (c.Ok) {
      EXPECT_DOUBLE_EQ(angle, c.Angle) << c.Text;
      // Negative zero compares equal to zero, so the check above would let it through; a remainder
      // of -720 by 360 can come out that way.
      EXPECT_FALSE(std::signbit(angle)) << c.Text;
    } else {
      ASSERT_EQ(ui.Shown().size(), 1u) << c.Text;
      EXPECT_EQ(ui.Shown()[0].Text, kWrongValue);
    }
  }
}

TEST(MillResize, SizesAreReadWithinTheRangeAndAtLeastOneMicrometre) {
  struct TCase {
    const char* Text;
    bool Inches;
    bool Ok;
    double Mkm;
  };
  // The limits belong to the unit typed, not to the micrometres: 200 inches passes as 5.08e6 µm
  // though 5000 mm, 5e6 µm, is the most in millimetres. Likewise 0.00005 inch is refused although
  // it is 1.27 µm.
  const TCase cases[] = {{"0.0005", false, false, 0}, {"0.001", false, true, 1},
                         {"5000", false, true, 5e6},  {"5000.1", false, false, 0},
                         {"0.0001", true, true, 2.54},
                         {"200", true, true, 5.08e6}, {"200.1", true, false, 0},
                         {"0.00005", true, false, 0}, {"w", false, false, 0}};
  for (const TCase& c : cases) {
    const TMillResize sizes(1000, 1000, c.Inches);
    double mkm = -1;
    {
      TScriptedUi ui;
      // With false as the last argument a bad size is refused silently; the same text with true,
      // further down, must show the box.
      EXPECT_EQ(sizes.ReadSize(c.Text, mkm, false), c.Ok) << c.Text;
      EXPECT_TRUE(ui.Shown().empty()) << c.Text;
    }
    if (c.Ok) {
      EXPECT_DOUBLE_EQ(mkm, c.Mkm) << c.Text;
      continue;
    }
    TScriptedUi ui;
    ui.Answer(IDOK);
    EXPECT_FALSE(sizes.ReadSize(c.Text, mkm, true));
    ASSERT_EQ(ui.Shown().size(), 1u) << c.Text;
    EXPECT_EQ(ui.Shown()[0].Text, kWrongValue);
  }
}

// The opening aspect is 100000 to 40000, or 2.5: a width of 50000 gives a height of 20000, and a
// height of 80000 a width of 200000. With Proportions off the height stays at 80000, and Reset
// brings back the switch along with both sizes.
TEST(MillResize, WithProportionsTheOtherSizeFollowsTheOpeningAspect) {
  TMillResize sizes(100000, 40000, false);
  sizes.SetWidth(50000);
  EXPECT_DOUBLE_EQ(sizes.Height, 20000);
  sizes.SetHeight(80000);
  EXPECT_DOUBLE_EQ(sizes.Width, 200000);
  sizes.Proportions = false;
  sizes.SetWidth(10000);
  EXPECT_DOUBLE_EQ(sizes.Height, 80000);
  sizes.Reset();
  EXPECT_TRUE(sizes.Proportions);
  EXPECT_DOUBLE_EQ(sizes.Width, 100000);
  EXPECT_DOUBLE_EQ(sizes.Height, 40000);
  EXPECT_DOUBLE_EQ(TMillResize(1, 1, true).Shown(25400), 1.0);
}

// Both end positions count, so a size is maximum minus minimum plus one: 1500 - (-500) + 1 = 2001.
// This also keeps a flat extent, 7 to 7, from having size zero.
TEST(MillResize, TheSizesCountBothBoundsOfTheExtent) {
  struct TCase {
    int32_t MinX, MaxX, MinY, MaxY;
    double Width, Height;
  };
  // A 48 mm path opens as 48.001; a line along one axis is 1 µm on the other.
  const TCase cases[] = {{0, 48000, 0, 12000, 48001, 12001}, {-500, 1500, 7, 7, 2001, 1}};
  const int saved = gToolpath.NZWithXyMoves;
  // A nonzero value makes MillResizeBounds refuse, as the next test shows, so it is cleared before
  // the extents are tried.
  gToolpath.NZWithXyMoves = 0;
  for (const TCase& c : cases) {
    gToolpath.Min[0] = c.MinX;
    gToolpath.Max[0] = c.MaxX;
    gToolpath.Min[1] = c.MinY;
    gToolpath.Max[1] = c.MaxY;
    double w = 0, h = 0;
    ASSERT_TRUE(MillResizeBounds(w, h));
    EXPECT_DOUBLE_EQ(w, c.Width);
    EXPECT_DOUBLE_EQ(h, c.Height);
  }
  gToolpath.Reset(true, false);
  // Put back after Reset, so the saved value stands whatever Reset does to it.
  gToolpath.NZWithXyMoves = saved;
}

TEST(MillResize, AProgramMovingXyWithZIsRefusedWith672) {
  const int saved = gToolpath.NZWithXyMoves;
  gToolpath.NZWithXyMoves = 1;
  TScriptedUi ui;
  ui.Answer(IDOK);
  double w = 0, h = 0;
  EXPECT_FALSE(MillResizeBounds(w, h));
  // Restored before the assertion below, which would leave the test at once if it failed.
  gToolpath.NZWithXyMoves = saved;
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text,
            "Can not resize path. This path has movements by X,Y,Z coordinates simultaneously.");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
}

}  // namespace
