/*
 * Checks step texts and the search for such a text in the main frame's list.
 */
#include "common/units/raster_step_text.h"

#include <gtest/gtest.h>

#include "support/fake_main_frame.h"

TEST(FormatStepText, StepTimesMagnificationAndItsLetter) {
  EXPECT_EQ(FormatStepText(1600, 1), "0.100@");
  EXPECT_EQ(FormatStepText(1600, 2), "0.200A");
  // 2000 x 3 / 16000 = 0.375, and magnification 3 gives the letter B.
  EXPECT_EQ(FormatStepText(2000, 3), "0.375B");
  EXPECT_EQ(FormatStepText(160000, 1), "10.000@");
}

TEST(FindStepIndex, MatchesTheMainFramesList) {
  EXPECT_EQ(FindStepIndex("0.100@"), -1);
  TFakeMainFrame frame;
  EXPECT_EQ(FindStepIndex("0.100@"), -1);
  frame.RasterSteps = {{1600, 1}, {1600, 2}, {800, 4}};
  EXPECT_EQ(FindStepIndex("0.100@"), 0);
  EXPECT_EQ(FindStepIndex("0.200A"), 1);
  // 800 x 4 equals 1600 x 2, so only the letter tells these entries apart.
  EXPECT_EQ(FindStepIndex("0.200C"), 2);
  EXPECT_EQ(FindStepIndex("0.200"), -1);
  EXPECT_EQ(FindStepIndex(""), -1);
}
