// "Create releif" apart from its window: the step on its quantum, the sizes on the step, the
// feed recommended for a step, OK's checks and messages, Reset and the working time.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "work/scan/new_relief_form.h"

namespace {

// Checks the relief dialog's rules on TNewReliefForm without a window: text goes in through the
// Take methods or Check, and comes back as accepted values, formatted text or a refusal. A form is
// built from XOptions and works on its own Scan; the options change when Store is called. Tests
// therefore set XOptions first and build the form after. The values in SetUp fix the limits and
// roundings that the expected numbers rely on.
class NewReliefFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.StepX = 100;
    XOptions.StepY = 100;
    XOptions.HStep = 0;
    XOptions.IsInches = 0;
    XOptions.VMax = 10801;
    XOptions.ScanOpt.SurfStepS = 0.2;
    XOptions.ScanOpt.SurfImgWMm = 100;
    XOptions.ScanOpt.SurfImgHMm = 50;
    XOptions.ScanOpt.VxSurf = 3000;
    XOptions.ScanOpt.SurfIsEllipse = 1;
  }
  TOptionsGuard Options;
};

TEST_F(NewReliefFormTest, TheStepRunsFromAQuarterToHalfAMillimetreInQuantaOfTwoMotorSteps) {
  TNewReliefForm f(XOptions);
  // The limits 800 and 8000 stand for 0.05 and 0.5 mm, so a millimetre is 16000 units and the
  // quantum of 200 is 0.0125 mm.
  EXPECT_EQ(f.Quantum, 200);
  EXPECT_EQ(f.MinStep, 800);
  EXPECT_EQ(f.MaxStep, 8000);
  struct TCase {
    const char* Typed;
    bool Taken;
    double Step;
  };
  // A step beyond the smallest or the largest is refused, not put at that limit.
  const TCase cases[] = {{"0.0531", true, 0.05}, {"0.0563", true, 0.0625}, {"0.1", true, 0.1},
                         {"0.0499", true, 0.05}, {"0.5", true, 0.5},       {"0.04", false, 0.2},
                         {"0.6", false, 0.2},    {"1", false, 0.2},        {"1.01", false, 0.2},
                         {"0", false, 0.2},      {"-0.1", false, 0.2},     {"step", false, 0.2},
                         {"", false, 0.2}};
  // Rounding to the quantum comes before the range check: 0.0499 mm is 798.4 units, rounds to 800
  // and is taken, while 0.04 mm is 640, rounds to 600 and is refused. A refused text leaves the
  // 0.2 from SetUp, which is why each case needs a fresh form.
  for (const TCase& c : cases) {
    TNewReliefForm form(XOptions);
    EXPECT_EQ(form.TakeStep(c.Typed), c.Taken) << c.Typed;
    EXPECT_DOUBLE_EQ(form.Scan.SurfStepS, c.Step) << c.Typed;
  }
}

TEST_F(NewReliefFormTest, SizesSnapToTheStepDroppingATenthOfAMillimetre) {
  struct TCase {
    double Mm, Step, Snapped;
  };
  // What is left over after whole steps is dropped up to 0.1 mm; more than that adds a full step.
  // At 0.2, 100.1 leaves 0.1 and gives 100.0, while 100.15 leaves 0.15 and gives 100.2. The result
  // is capped at 2500.
  const TCase cases[] = {{100.05, 0.2, 100.0}, {100.15, 0.2, 100.2}, {100.0, 0.2, 100.0},
                         {100.1, 0.2, 100.0},  {0.3, 0.5, 0.5},      {3000, 0.5, 2500}};
  for (const TCase& c : cases)
    EXPECT_NEAR(SnapToStep(c.Mm, c.Step), c.Snapped, 1e-9) << c.Mm << " at " << c.Step;

  TNewReliefForm f(XOptions);
  EXPECT_TRUE(f.TakeWidth("100.15"));
  EXPECT_EQ(f.WidthText(), "100.20");
  // Typed sizes outside 1 to 2500 mm are refused, although SnapToStep alone would cap the larger
  // one.
  EXPECT_FALSE(f.TakeWidth("0.5"));
  EXPECT_FALSE(f.TakeHeight("2501"));
  // A new step snaps the sizes to it.
  EXPECT_TRUE(f.TakeStep("0.5"));
  // The width was 100.2: 200 steps of 0.5 leave 0.2, over the tenth that may be dropped, so it
  // goes up to 100.5 although 100.0 is nearer.
  EXPECT_EQ(f.WidthText(), "100.50");
  EXPECT_EQ(f.StepText(), "0.500");
}

TEST_F(NewReliefFormTest, AStepRecommendsItsFeedWithinWhatTheDialogTakes) {
  TNewReliefForm f(XOptions);
  struct TCase {
    const char* Step;
    bool Shown;
    int Feed;
  };
  // The feed is held between 100 and VMax, here 10801. A step of 0.001 still gets a recommendation
  // though TakeStep would refuse it; 1.5 and text that is no number get none.
  const TCase cases[] = {{"0.1", true, 4000}, {"0.001", true, 100}, {"0.5", true, 10801},
                         {"0.3", true, 10801}, {"1.5", false, 0},   {"x", false, 0}};
  for (const TCase& c : cases) {
    int feed = 0;
    std::string line;
    EXPECT_EQ(f.Recommend(c.Step, feed, line), c.Shown) << c.Step;
    if (!c.Shown) continue;
    EXPECT_EQ(feed, c.Feed) << c.Step;
    EXPECT_EQ(line, " Scan feed X recommended no more than: " + std::to_string(c.Feed) + " mm/min")
        << c.Step;
  }
}

TEST_F(NewReliefFormTest, OkRefusesTheFirstBadFieldAndATooWideRelief) {
  struct TCase {
    const char *Width, *Height, *Step, *Feed;
    TNewReliefField Field;
    int Message;
  };
  // The step is checked before the width, so the row with both wrong names the step. Message 838
  // is a value out of range; 410 comes when each value is in range but the width makes too many
  // cells.
  const TCase cases[] = {
      {"100", "50", "0.2", "3000", TNewReliefField::None, 0},
      {"100", "50", "0.2", "10802", TNewReliefField::Feed, 838},
      {"100", "50", "0.2", "99", TNewReliefField::Feed, 838},
      {"0.5", "50", "9", "3000", TNewReliefField::Step, 838},
      {"100", "50", "1.0", "3000", TNewReliefField::Step, 838},
      {"0.5", "50", "0.2", "3000", TNewReliefField::Width, 838},
      {"100", "", "0.2", "3000", TNewReliefField::Height, 838},
      // 6250 cells of 0.4 mm, and one fewer.
      {"2500", "50", "0.4", "3000", TNewReliefField::Width, 410},
      {"2499.6", "50", "0.4", "3000", TNewReliefField::None, 0},
  };
  for (const TCase& c : cases) {
    TNewReliefForm f(XOptions);
    const TNewReliefRefusal r = f.Check(c.Width, c.Height, c.Step, c.Feed);
    EXPECT_EQ(r.Field, c.Field) << c.Width << " " << c.Step << " " << c.Feed;
    EXPECT_EQ(r.MessageId, c.Message) << c.Width << " " << c.Step << " " << c.Feed;
    if (c.Message == 410) {
      EXPECT_EQ(r.Text,
                "Image width is too big for current scan step. Reduce image width or increase "
                "scan step value.\nMax. width for the given step is: 2500.0 mm");
    }
  }
  // A refused field is named with the range it takes.
  const struct {
    const char *Width, *Step, *Feed;
    bool Inches;
    const char* Text;
  } named[] = {
      {"100", "1.0", "3000", false, "Scan step: 0.050 .. 0.500 mm"},
      {"100", "0.2", "99", false, "Scan feed X: 100 .. 10801 mm/min"},
      {"3000", "0.2", "3000", false, "Width: 1.00 .. 2500.00 mm"},
      {"4", "0.04", "118", true, "Scan step: 0.0020 .. 0.0197 inch"},
  };
  for (const auto& c : named) {
    // The unit must be set before the form is built. In inches the step limits 0.05 and 0.5 mm
    // read 0.0020 and 0.0197, so a step of 0.04 inch, about 1 mm, is refused.
    XOptions.IsInches = c.Inches ? 1 : 0;
    TNewReliefForm form(XOptions);
    EXPECT_EQ(form.Check(c.Width, "50", c.Step, c.Feed).Text,
              std::string("Wrong value, please correct\n\n") + c.Text);
  }
  XOptions.IsInches = 0;
  TNewReliefForm f(XOptions);
  // Check also keeps the accepted values in the form, which is where Store takes them from.
  ASSERT_EQ(f.Check("5", "3", "0.5", "8000").Field, TNewReliefField::None);
  f.Store(XOptions);
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.SurfImgWMm, 5.0);
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.SurfImgHMm, 3.0);
  EXPECT_DOUBLE_EQ(XOptions.ScanOpt.SurfStepS, 0.5);
  EXPECT_EQ(XOptions.ScanOpt.VxSurf, 8000);
  // SetUp set this to 1, so the zero shows that Store clears it.
  EXPECT_EQ(XOptions.ScanOpt.SurfIsEllipse, 0);
}

TEST_F(NewReliefFormTest, InchesAreShownAndTakenInTheirOwnFormats) {
  XOptions.IsInches = 1;
  TNewReliefForm f(XOptions);
  EXPECT_EQ(f.WidthText(), "3.937");
  EXPECT_EQ(f.StepText(), "0.0079");
  EXPECT_EQ(f.FeedText(), "118.1");
  EXPECT_TRUE(f.TakeWidth("1"));
  // 25.4 mm is exactly 127 steps of 0.2, so snapping does not change the inch.
  EXPECT_NEAR(f.Scan.SurfImgWMm, 25.4, 1e-9);
  EXPECT_TRUE(f.TakeFeed("100"));
  EXPECT_EQ(f.Scan.VxSurf, 2540);
  // 6250 cells of 0.4 mm.
  const TNewReliefRefusal r = f.Check("98.425", "1", "0.015748", "100");
  // 98.425 inch is 2499.995 mm, which snaps up to 2500 at a step of 0.4 and so reaches the refused
  // 6250 cells.
  ASSERT_EQ(r.MessageId, 410);
  EXPECT_NE(r.Text.find("is: 98.4 inch"), std::string::npos) << r.Text;
}

TEST_F(NewReliefFormTest, ResetTakesATenthOfAMillimetreAt4000) {
  TNewReliefForm f(XOptions);
  ASSERT_TRUE(f.TakeWidth("100.15"));
  f.Reset();
  EXPECT_DOUBLE_EQ(f.Scan.SurfStepS, 0.1);
  EXPECT_EQ(f.Scan.VxSurf, 4000);
  // The width typed before Reset stays: 100.2 is a whole number of the new 0.1 steps too.
  EXPECT_EQ(f.WidthText(), "100.20");
}

TEST_F(NewReliefFormTest, TheWorkingTimeGrowsWithTheRowsAndIsShownInHoursMinutesSeconds) {
  TSurfScanOpt s = XOptions.ScanOpt;
  s.SurfStepS = 0.1;
  s.VxSurf = 4000;
  s.SurfImgWMm = 100;
  s.SurfImgHMm = 0;
  EXPECT_EQ(EstimateReliefScanTime(s, XOptions), 0);
  s.SurfImgHMm = 50;
  const int64_t half = EstimateReliefScanTime(s, XOptions);
  s.SurfImgHMm = 100;
  const int64_t whole = EstimateReliefScanTime(s, XOptions);
  EXPECT_GT(half, 0);
  // 50 mm is 500 rows and 100 mm is 1000. Exact doubling holds only while the estimate has no
  // fixed part outside the rows.
  EXPECT_EQ(whole, 2 * half);
  // A row of 1000 cells at 4000 mm/min takes at least 1.5 s, and the row change at least the
  // pause after a move.
  EXPECT_GE(whole, 1000 * (1500 + XOptions.TDelayAfterMoveMs));
  // At a feed of 0 only the row changes count.
  s.VxSurf = 0;
  const int64_t changes = EstimateReliefScanTime(s, XOptions);
  EXPECT_GE(changes, 1000 * XOptions.TDelayAfterMoveMs);
  EXPECT_LT(changes, whole);

  // The same time as the dialog shows it.
  XOptions.ScanOpt.SurfStepS = 0.1;
  XOptions.ScanOpt.VxSurf = 4000;
  XOptions.ScanOpt.SurfImgWMm = 100;
  XOptions.ScanOpt.SurfImgHMm = 100;
  TNewReliefForm f(XOptions);
  // The estimate is in milliseconds; the dialog drops the fraction of a second, so the expected
  // text must truncate as well.
  const int64_t seconds = EstimateReliefScanTime(f.Scan, XOptions) / 1000;
  char text[40];
  std::snprintf(text, sizeof text, " %02d : %02d : %02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  EXPECT_EQ(f.WorkTimeText(), text);
}

}  // namespace
