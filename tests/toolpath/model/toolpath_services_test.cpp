/*
 * Drives the toolpath through the IToolpathServices interface, as its callers reach it. Each test
 * writes a small G-code program to a temporary home, has the services read it with the real reader
 * and checks the answers, some of them against the global toolpath behind the services. The
 * fixture supplies the main frame, a scripted user interface and options with round steps, so that
 * expected lengths, feeds and times can be worked out by hand.
 */
#include "toolpath/services/toolpath_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/scripted_ui.h"
#include "tp_read_fixture.h"

namespace {

// The frame, the user interface and the services are members, so they exist before SetUp runs and
// for the whole test.
class TpModelServices : public TTpReadTest {
 protected:
  void SetUp() override {
    TTpReadTest::SetUp();
    XOptions.Mode = MD_MILL;
    XOptions.StepX = XOptions.StepY = XOptions.StepZ = 160;  // 0.01 mm a step
    XOptions.HStep = 0;
    XOptions.MillVFast = 50000;
    XOptions.MillSpindleAccelTimeMs = 1000;
  }
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TToolpathServices Services;
  // Declared after Services, so that it is built after and destroyed before the object whose
  // address it holds.
  TInstalledSeam<IToolpathServices> Seam{gToolpathServices, &Services};
};

// At 0.01 mm a step the rapid to X1 Y2 is 100 and 200 steps, and the work move from X1 to X3 is
// 200 steps of X.
TEST_F(TpModelServices, ReadsAFileAndHandsOnItsCommands) {
  const std::string path = WriteProgram("G0 X1 Y2\nG1 X3 F600\n");
  IToolpathServices& s = ToolpathServices();
  ASSERT_EQ(s.ReadToolpath(path, false, 4), 0);
  EXPECT_EQ(s.GetToolpathLineCount(), 2);
  EXPECT_EQ(s.GetToolpathLyr(), 4);
  EXPECT_EQ(s.GetToolpathStepLen(0), 160);
  // There are three axes, 0 to 2; an index past them gives 0.
  EXPECT_EQ(s.GetToolpathStepLen(3), 0);
  EXPECT_DOUBLE_EQ(s.GetToolpathMinStepMkm(), 10);
  EXPECT_TRUE(s.IsToolpathPrimaryList());
  const int n = s.GetToolpathCmdCount();
  ASSERT_GT(n, 3);
  // The rapid move: its line word negative, its position where it starts.
  bool sawRapid = false, sawWork = false;
  for (int i = 0; i < n; ++i) {
    TToolpathCmd c;
    ASSERT_TRUE(s.GetToolpathCmd(i, c));
    // 0x7fff in Dz marks a special command, whose Dx and Dy hold a code and a value, not steps,
    // and could be mistaken for a move below.
    if (c.Dz == 0x7fff) continue;
    if (c.Dx == 100 && c.Dy == 200) {
      sawRapid = true;
      EXPECT_LT(c.PenUp, 0);
      EXPECT_EQ(c.PenUp & 0x7fffffff, 0);
      EXPECT_EQ(c.X, 0);
    } else if (c.Dx == 200) {
      sawWork = true;
      EXPECT_EQ(c.PenUp, 1);
      // The position is in micrometres and is the move's start, which is where the rapid ended:
      // 100 steps of 10 micrometres for X and 200 for Y.
      EXPECT_EQ(c.X, 1000);
      EXPECT_EQ(c.Y, 2000);
    }
  }
  EXPECT_TRUE(sawRapid);
  EXPECT_TRUE(sawWork);
  TToolpathCmd none;
  EXPECT_FALSE(s.GetToolpathCmd(n, none));
  EXPECT_FALSE(s.GetToolpathCmd(-1, none));
  // 2.236 mm rapid and 2 mm at 10 mm/s.
  EXPECT_NEAR(s.GetToolpathLenMm(), std::sqrt(5.0) + 2, 1e-9);
  s.ResetToolpath();
  EXPECT_EQ(s.GetToolpathLineCount(), 0);
  EXPECT_EQ(s.GetToolpathCmdCount(), 0);
  EXPECT_EQ(s.GetToolpathLyr(), -1);
}

// F600 is 600 mm a minute, or 10 mm a second, so each of the three 10 mm lines takes 1000 ms.
TEST_F(TpModelServices, TimeAndSelection) {
  const std::string path = WriteProgram("G1 X10 F600\nG1 X20\nG1 X30\n");
  IToolpathServices& s = ToolpathServices();
  ASSERT_EQ(s.ReadToolpath(path, false, -1), 0);
  // Cleared first, so that the total checked below can only come from CalcToolpathTime.
  gToolpath.TimeMs = 0;
  s.CalcToolpathTime();
  EXPECT_EQ(s.GetToolpathTimeMs(), 3000);
  // The range is of lines, both ends included: 1 to 1 selects the second line alone. Setting it
  // also times the selection and redraws the main view once.
  s.SetToolpathSelRange(1, 1);
  int b = 0, e = 0;
  s.GetToolpathSelRange(b, e);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(e, 1);
  EXPECT_EQ(gToolpath.SelTimeMs, 1000);
  EXPECT_EQ(Frame.MainViewRedraws, 1);
  EXPECT_EQ(s.GetToolpathLineFirstCmd(1), gToolpath.FirstCmdOfLine(1, true));
  EXPECT_EQ(s.GetToolpathLineFirstCmd(7), -1);
}

TEST_F(TpModelServices, WorkLoopQuestions) {
  const std::string path = WriteProgram("G1 F600\nM3 S1200\nM8\nG1 X5\nG0 X0\nM5\nG1 X1\n");
  IToolpathServices& s = ToolpathServices();
  ASSERT_EQ(s.ReadToolpath(path, false, -1), 0);
  const int atX5 = gToolpath.FirstCmdOfLine(3, true);
  TToolpathGState gs;
  ASSERT_TRUE(s.GetToolpathGState(atX5, gs));
  EXPECT_EQ(gs.SpindleM, 'C');
  EXPECT_EQ(gs.SpindleS, 1200);
  EXPECT_TRUE(gs.IsCoolant);
  EXPECT_EQ(gs.Feed, 10000);
  ASSERT_TRUE(s.GetToolpathGState(gToolpath.FirstCmdOfLine(6, true), gs));
  EXPECT_EQ(gs.SpindleM, 'E');
  EXPECT_FALSE(s.GetToolpathGState(s.GetToolpathCmdCount(), gs));
  // The move of line 3 runs at 10 mm/s; the rapid of line 4 at the rapid feed.
  int move = atX5;
  TToolpathCmd c;
  while (s.GetToolpathCmd(move, c) && c.Dz == 0x7fff) ++move;
  EXPECT_EQ(s.GetToolpathFeedAt(move), 10000);
  // The rapid's line opens with a feed command, its code in the low byte of Dx. It gives the rapid
  // feed of 50000 set in SetUp, and the command after it runs at that feed.
  const int rapid = gToolpath.FirstCmdOfLine(4, true);
  ASSERT_TRUE(s.GetToolpathCmd(rapid, c));
  ASSERT_EQ(c.Dz, 0x7fff);
  EXPECT_EQ(static_cast<uint8_t>(c.Dx & 0xFF), VCMD_FEED);
  EXPECT_EQ(s.GetToolpathCmdFeed(c), 50000);
  EXPECT_EQ(s.GetToolpathFeedAt(rapid + 1), 50000);
  // The spindle command a resumed block starts with.
  int16_t entry[3] = {};
  // A speed of 70000 does not fit the 16-bit word, and 65000 is expected in its place. That is
  // above the int16_t range too, hence the comparison as unsigned.
  s.MakeSpindleCmd('C', 70000, entry);
  EXPECT_EQ(entry[0], static_cast<int16_t>('C' | (2 << 8)));
  EXPECT_EQ(static_cast<uint16_t>(entry[1]), 65000);
  EXPECT_EQ(entry[2], 0x7fff);
}

// Failure is reported in two ways: the result is non-zero, and errorId names a message the caller
// has still to show, or is 0 when the reader has shown its own.
TEST_F(TpModelServices, OpenMillToolpath) {
  IToolpathServices& s = ToolpathServices();
  int errorId = -1;
  EXPECT_NE(s.OpenMillToolpath(Home.File("missing.tap"), errorId), 0);
  EXPECT_EQ(errorId, 509);
  EXPECT_EQ(s.GetToolpathCmdCount(), 0);

  // A file the reader refuses: its own message, nothing loaded, nothing more to show.
  Ui.Answer(IDOK);
  const std::string bad = WriteProgram("G1 X1\ng1 X2\n", "bad.nc");
  EXPECT_EQ(s.OpenMillToolpath(bad, errorId), 5);
  EXPECT_EQ(errorId, 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_NE(Ui.Shown()[0].Text.find("line 2"), std::string::npos) << Ui.Shown()[0].Text;
  EXPECT_EQ(s.GetToolpathCmdCount(), 0);

  // A good file loads after the two failures, and errorId is 0 again.
  const std::string good = WriteProgram("G1 X1 F100\n", "good.cnc");
  EXPECT_EQ(s.OpenMillToolpath(good, errorId), 0);
  EXPECT_EQ(errorId, 0);
  EXPECT_EQ(s.GetToolpathLineCount(), 1);
  EXPECT_EQ(gToolpath.FilePath, good);
}

}  // namespace
