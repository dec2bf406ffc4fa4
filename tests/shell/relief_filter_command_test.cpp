// "Apply filter to surface" switches the relief's filter off and on.

#include "shell/relief_filter_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/command_ids.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/relief_files.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"

namespace {

class ReliefFilterCommand : public ::testing::Test {
 protected:
  // gRelief is global and has a file open in Home, so it is closed and reset here, before the
  // members and the folder are destroyed.
  void TearDown() override {
    gRelief.CloseFile();
    gRelief.Reset();
  }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
};

TEST_F(ReliefFilterCommand, EachRunSwitchesTheFilter) {
  // A flat 9 x 9 field at -1000 with a single spike of 0 in the middle, at index 4 * 9 + 4 = 40.
  // The filter has to level the spike to its neighbours, so (4, 4) tells at once whether it is on.
  std::vector<int16_t> heights(9 * 9, -1000);
  heights[4 * 9 + 4] = 0;
  const std::vector<uint8_t> bytes = ReliefFileBytes(SoundReliefHeader(9, 9), heights, {});
  ASSERT_TRUE(WriteBytes(Home.File("own.kws"), bytes));
  ASSERT_TRUE(WriteBytes(Home.File("work.kws"), bytes));
  ASSERT_EQ(gRelief.OpenFile(Home.File("work.kws"), false), 1);
  gRelief.FileName = Home.File("own.kws");

  EXPECT_TRUE(RunReliefFilterCommand(ID_APPLY_SURFACE_FILTER));
  EXPECT_EQ(gRelief.FilterState, 1);
  EXPECT_EQ(gRelief.GetZ(4, 4), -1000);
  EXPECT_TRUE(RunReliefFilterCommand(ID_APPLY_SURFACE_FILTER));
  EXPECT_EQ(gRelief.FilterState, 0);
  // The second run brings the spike back, so filtering must not lose the unfiltered height.
  EXPECT_EQ(gRelief.Height(4, 4), 0);
}

TEST_F(ReliefFilterCommand, WithoutAReliefNothingChanges) {
  EXPECT_TRUE(RunReliefFilterCommand(ID_APPLY_SURFACE_FILTER));
  EXPECT_EQ(gRelief.FilterState, 0);
  // The result tells whether the id is this command's, not whether anything was done: true above
  // even with no relief, false for another id.
  EXPECT_FALSE(RunReliefFilterCommand(ID_APPLY_SURFACE_FILTER + 1));
}

}  // namespace
