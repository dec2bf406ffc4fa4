// The Toolpath menu's deep-dive commands without a window: the rules' facts read from the
// checker, the show switch, the steps to the next and previous dive and relief line from the
// current line, and the ids that are not theirs.

#include "shell/deep_dive_commands.h"

#include <gtest/gtest.h>

#include "shell/command_ids.h"
#include "shell/command_state.h"
#include "support/relief_raster.h"
#include "toolpath/deep_dive/fix_line_test_env.h"

namespace {

class DeepDiveCommands : public TDiveWriterTest {
 protected:
  // A zig-zag relief of 130 lines whose line 61 dips 1.5 mm below line 60 from X 5 to 8 mm.
  void OpenChecked(bool dip) {
    TReliefRaster r;
    r.DipLine = dip ? 61 : -1;
    r.DipFrom = 5000;
    r.DipTo = 8000;
    r.DipZ = -2000;
    OpenProgram(ReliefRasterText(r));
    Check();
    gDeepDive.FinishRun();
  }
};

TEST_F(DeepDiveCommands, TheRulesReadWhetherACheckRanFoundDivesAndShowsThem) {
  TCmdState s = GetCmdState();
  EXPECT_FALSE(s.DeepDiveChecked);
  EXPECT_FALSE(s.DeepDiveResults);
  EXPECT_FALSE(s.DeepDivesShown);
  OpenChecked(false);
  s = GetCmdState();
  EXPECT_TRUE(s.DeepDiveChecked);
  EXPECT_FALSE(s.DeepDiveResults);
  EXPECT_TRUE(s.DeepDivesShown);
  OpenChecked(true);
  EXPECT_TRUE(GetCmdState().DeepDiveResults);
  EXPECT_TRUE(RunDeepDiveCommand(ID_SHOW_DEEP_DIVES));
  EXPECT_FALSE(GetCmdState().DeepDivesShown);
  EXPECT_TRUE(RunDeepDiveCommand(ID_SHOW_DEEP_DIVES));
  EXPECT_TRUE(GetCmdState().DeepDivesShown);
  // The checker's results go with the toolpath.
  gDoc->CloseModeData();
  EXPECT_FALSE(GetCmdState().DeepDiveChecked);
}

TEST_F(DeepDiveCommands, TheStepsMakeTheDiveOrReliefLineCurrent) {
  OpenChecked(true);
  const int first = GetVecCmdLine(*gDeepDive.GetDive(0));
  ASSERT_GT(first, 0);
  EXPECT_TRUE(RunDeepDiveCommand(ID_NEXT_DEEP_DIVE));
  EXPECT_EQ(gToolpath.CurLine, first);
  // Past the last dive the step goes to the last line.
  EXPECT_TRUE(RunDeepDiveCommand(ID_NEXT_DEEP_DIVE));
  EXPECT_EQ(gToolpath.CurLine, gToolpath.LineCount - 1);
  EXPECT_TRUE(RunDeepDiveCommand(ID_PREVIOUS_DEEP_DIVE));
  EXPECT_EQ(gToolpath.CurLine, first);

  // From the dive the relief-line steps go to the start of the next pass and back.
  EXPECT_TRUE(RunDeepDiveCommand(ID_NEXT_RELIEF_LINE));
  const int next = gToolpath.CurLine;
  EXPECT_GT(next, first);
  const int pass = gDeepDive.FindPassByCmd(gToolpath, gToolpath.FirstCmdOfLine(next, true), false);
  ASSERT_GE(pass, 0);
  EXPECT_EQ(gToolpath.GetCmd(gDeepDive.GetPass(pass)->FirstCmd)->LineIndex(), next);
  EXPECT_TRUE(RunDeepDiveCommand(ID_PREVIOUS_RELIEF_LINE));
  EXPECT_LT(gToolpath.CurLine, next);
  EXPECT_LE(gToolpath.CurLine, first);
}

TEST_F(DeepDiveCommands, OtherCommandsAreNotTheirs) {
  for (int id : {ID_APP_EXIT, ID_FILE_OPEN, ID_SHOW_SPINDLE_LOAD})
    EXPECT_FALSE(RunDeepDiveCommand(id));
}

}  // namespace
