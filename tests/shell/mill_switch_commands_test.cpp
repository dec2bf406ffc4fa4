// The milling switches without a window: "Process endless" flips the frame's switch and, turned
// on in milling only, also the return to the workpiece zero; the 3D pane's repaint key repaints
// it at once; other commands are not theirs.

#include "shell/mill_switch_commands.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "shell/command_ids.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "work/exec/work_exec.h"

namespace {

class MillSwitchCommands : public ::testing::Test {
 protected:
  void SetUp() override { gWorkExec.IsProcessEndless = false; }
  void TearDown() override { gWorkExec.IsProcessEndless = false; }
  TOptionsGuard Options;
};

TEST_F(MillSwitchCommands, ProcessEndlessSetsTheReturnToZeroOnlyWhenTurnedOnInMilling) {
  struct TCase {
    int Mode;
    bool EndlessBefore;
    int RetBefore, RetAfter;
  };
  for (const TCase& c :
       {TCase{MD_MILL, false, 0, 1}, TCase{MD_MILL, true, 1, 1}, TCase{MD_MILL, true, 0, 0},
        TCase{MD_ENGRAVE, false, 0, 0}, TCase{MD_SURF, false, 0, 0}}) {
    SCOPED_TRACE(c.Mode * 10 + c.EndlessBefore);
    XOptions.Mode = c.Mode;
    XOptions.IsMillRetWZero = c.RetBefore;
    gWorkExec.IsProcessEndless = c.EndlessBefore;
    EXPECT_TRUE(RunMillSwitchCommand(ID_PROCESS_ENDLESS));
    EXPECT_EQ(gWorkExec.IsProcessEndless, !c.EndlessBefore);
    EXPECT_EQ(XOptions.IsMillRetWZero, c.RetAfter);
  }
}

TEST_F(MillSwitchCommands, TheRepaintKeyRepaintsThePaneAtOnce) {
  TFakeMainFrame frame;
  EXPECT_TRUE(RunMillSwitchCommand(ID_REPAINT_SPLIT_PANE));
  EXPECT_EQ(frame.View3DRedraws, 1);
  EXPECT_FALSE(RunMillSwitchCommand(ID_SHOW_SPINDLE_LOAD));
}

}  // namespace
