// The drive step dialog's numbers: the step in mm and the screw step it makes, both ways.

#include "options/drive_step.h"

#include <gtest/gtest.h>

namespace {

// A unit is 1/16000 mm, so 800 reads as 0.05 mm, and the screw step is 200 steps: 800 / 80 = 10.0.
TEST(DriveStep, TextsOfAStep) {
  EXPECT_EQ(DriveStepText(800), "0.050000");
  EXPECT_EQ(ScrewStepText(800), "10.0");
  EXPECT_EQ(DriveStepText(640), "0.040000");
  EXPECT_EQ(ScrewStepText(640), "8.0");
  EXPECT_EQ(ScrewStepText(4800), "60.0");
}

TEST(DriveStep, AScrewStepGivesTheStepItNeedsWithinTheAxisRange) {
  const struct {
    // Axis 0 ends at 60 mm (4800 units) and axis 2 at 40 mm (3200). A fraction of a unit is cut:
    // 2.01 * 80 = 160.8 gives 160.
    const char* Text;
    int Axis;
    int Want;  // 0: refused
  } cases[] = {{"8.0", 0, 640},  {"8", 2, 640},     {" 10 ", 1, 800},  {"60", 0, 4800},
               {"60.1", 0, 0},   {"40", 2, 3200},   {"40.1", 2, 0},    {"0.4", 0, 32},
               {"0.39", 0, 0},   {"-8", 0, 0},      {"", 0, 0},        {"8mm", 0, 0},
               {"abc", 0, 0},    {"1e300", 0, 0},   {"8,5", 0, 0},     {"2.01", 0, 160}};
  for (const auto& c : cases) {
    const auto v = ScrewStepToDriveStep(c.Text, c.Axis);
    EXPECT_EQ(v.value_or(0), c.Want) << c.Text << " axis " << c.Axis;
  }
}

}  // namespace
