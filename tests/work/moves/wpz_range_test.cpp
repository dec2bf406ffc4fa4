/*
 * Checks the range test of the workpiece zero point and the conversion of the finish lift to Z
 * steps. Both take their scale from the step sizes in XOptions; the range cases also switch the
 * absolute-coordinate and inch options, which change the limits and the unit of the message.
 */
#include <gtest/gtest.h>

#include "common/frame/ui_services.h"
#include "work/moves/move_machine.h"
#include "work/moves/move_test_env.h"

namespace {

using WpzRangeTest = TMoveTestEnv;

// With StepX 1600, StepY 800 and StepZ 400 (no dividers) a millimetre is 10, 20 and 40 steps.
void SetSteps() {
  // Step sizes count 1/16 µm: 1600 is 100 µm, so 10 steps make a millimetre.
  XOptions.StepX = 1600;
  XOptions.StepY = 800;
  XOptions.StepZ = 400;
  XOptions.HStep = 0;
}

TEST_F(WpzRangeTest, APointBeyondTheRangeGives602WithTheAxisAndItsLimits) {
  SetSteps();
  // The limits themselves are inside: -40000 X steps are exactly -4000 mm. In the inch case -254 Y
  // steps are -12.7 mm, shown as -0.500.
  const struct {
    const char* Name;
    int Abs;
    int Inches;
    int32_t X, Y, Z;
    const char* Text;  // empty: within the range
  } cases[] = {
      {"inside", 0, 0, -40000, 80000, 20000, ""},
      {"X beyond +4000 mm", 0, 0, 40001, 0, 0,
       "Workpiece zero point:\nX-coord (4000.100) is out of range: -4000.0 .. 4000.0 mm"},
      {"Y below -4000 mm", 0, 0, 0, -80001, 0,
       "Workpiece zero point:\nY-coord (-4000.050) is out of range: -4000.0 .. 4000.0 mm"},
      {"Z above +500 mm", 0, 0, 0, 0, 20040,
       "Workpiece zero point:\nZ-coord (501.000) is out of range: -500.0 .. 500.0 mm"},
      {"absolute: X below 0", 1, 0, -10, 0, 0,
       "Workpiece zero point:\nX-coord (-1.000) is out of range: 0.0 .. 4000.0 mm"},
      {"absolute: Z above 0", 1, 0, 0, 0, 40,
       "Workpiece zero point:\nZ-coord (1.000) is out of range: -500.0 .. 0.0 mm"},
      {"absolute: inside", 1, 0, 40000, 80000, -20000, ""},
      {"inches", 1, 1, 0, -254, 0,
       "Workpiece zero point:\nY-coord (-0.500) is out of range: 0.0 .. 157.5 inch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    XOptions.IsAbsCoords = c.Abs;
    XOptions.IsInches = c.Inches;
    const size_t before = Ui.Shown().size();
    const bool inside = c.Text[0] == 0;
    // An answer is queued only where a box is expected.
    if (!inside) Ui.Answer(IDOK);
    EXPECT_EQ(CheckWpzRange(c.X, c.Y, c.Z, true), inside ? 1 : 0);
    const auto shown = Ui.Shown();
    ASSERT_EQ(shown.size() - before, inside ? 0u : 1u);
    if (!inside) {
      EXPECT_EQ(shown.back().Text, c.Text);
    }
  }
}

TEST_F(WpzRangeTest, WithoutMessageTheAnswerAloneTells) {
  SetSteps();
  EXPECT_EQ(CheckWpzRange(40001, 0, 0, false), 0);
  EXPECT_EQ(CheckWpzRange(0, 0, 0, false), 1);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(WpzRangeTest, TheFinishLiftIsZFinishUpMkmInZSteps) {
  XOptions.StepZ = 400;
  XOptions.HStep = 0;
  // One Z step is 25 µm and the result is rounded to the nearest step: 12 / 25 = 0.48 gives 0, 13
  // / 25 = 0.52 gives 1, and -13 gives -1.
  const struct {
    int Mkm;
    int32_t Steps;
  } cases[] = {{0, 0}, {2000, 80}, {12, 0}, {13, 1}, {-13, -1}, {1000000, 40000}};
  for (const auto& c : cases) {
    XOptions.ZFinishUpMkm = c.Mkm;
    EXPECT_EQ(GetZFinishUpSteps(), c.Steps) << c.Mkm;
  }
}

}  // namespace
