// The model's answers on programs the reader read and the generator turned into commands.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/fake_main_frame.h"
#include "tp_read_fixture.h"

namespace {

using TpModelRead = TTpReadTest;

TEST_F(TpModelRead, AllCommentProgramHasLineMarkersAndNoWorkingCommand) {
  ASSERT_EQ(Read("(one)\n%two\n:three\n; four\n"), 0);
  TToolpath& t = gToolpath;
  const int n = t.CmdCount();
  ASSERT_GE(n, 6);
  // Each line owns one marker, after the feed command the list may start with.
  for (int i = 0; i < 4; ++i) {
    int first = -1;
    const int count = t.GetLineCmds(i, first);
    ASSERT_GE(first, 0) << i;
    EXPECT_EQ(t.FirstCmdOfLine(i, i % 2 == 0), first) << i;
    int markers = 0;
    for (int k = first; k < first + count; ++k) {
      const int code = t.GetCmd(k)->Code();
      EXPECT_TRUE(code == VCMD_LINE || code == VCMD_FEED || code == VCMD_M30) << i;
      if (code == VCMD_LINE && k < n - 1) ++markers;
    }
    EXPECT_EQ(markers, 1) << i;
  }
  // The rewind (after the feed command it brings) and the end marker.
  EXPECT_EQ(t.GetCmd(n - 2)->Code(), VCMD_M30);
  EXPECT_EQ(t.GetCmd(n - 1)->Code(), VCMD_LINE);
  EXPECT_EQ(t.FindWorkingCmd(true), -1);
  EXPECT_EQ(t.FindWorkingCmd(false), -1);
}

TEST_F(TpModelRead, SubStepLineKeepsItsMarker) {
  ASSERT_EQ(Read("G1 X1 F600\nG1 X1.0001\nG1 X2\n"), 0);
  TToolpath& t = gToolpath;
  int first = -1;
  EXPECT_EQ(t.GetLineCmds(1, first), 1);
  ASSERT_GE(first, 0);
  EXPECT_EQ(t.GetCmd(first)->Code(), VCMD_LINE);
  EXPECT_TRUE(t.GetCmd(first)->IsNull());
  EXPECT_EQ(t.FirstCmdOfLine(1, true), first);
  EXPECT_EQ(t.FirstCmdOfLine(3, false), -1) << "after the last line";
}

TEST_F(TpModelRead, WorkingCommandsFirstAndLast) {
  ASSERT_EQ(Read("G0 X5\nG1 Z-1 F100\nG1 X10\nG0 Z5\nM30\n"), 0);
  TToolpath& t = gToolpath;
  const int first = t.FindWorkingCmd(true), last = t.FindWorkingCmd(false);
  ASSERT_GE(first, 0);
  EXPECT_EQ(t.GetCmd(first)->LineIndex(), 1);
  EXPECT_FALSE(t.GetCmd(first)->IsSpecial());
  EXPECT_EQ(t.GetCmd(last)->LineIndex(), 2);
}

// The first command of block 1 with no feed command before it in the block takes the
// snapshot's feed; a feed command in the block takes over after it.
TEST_F(TpModelRead, FeedAtTheFirstCommandOfABlock) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_MILL;
  std::string text = "G1 F600\n" + Lines(1100, "X1") + "G1 X2 F1200\n";
  ASSERT_EQ(Read(text), 0);
  TToolpath& t = gToolpath;
  const int atBlock = t.FirstCmdOfLine(1024, true);
  ASSERT_GE(atBlock, 0);
  EXPECT_EQ(t.GetFeedAtCmd(atBlock, false), 10000);
  const int last = t.FirstCmdOfLine(1101, true);
  int cmd = last;
  while (t.GetCmd(cmd)->IsSpecial()) ++cmd;
  EXPECT_EQ(t.GetFeedAtCmd(cmd, false), 20000);
  XOptions.MillVOvrPercent = 50;
  EXPECT_EQ(t.GetFeedAtCmd(cmd, true), 10000);
}

// A command's state: the line's state before it and the line's earlier commands.
TEST_F(TpModelRead, CommandStateAdvancesThroughTheLinesCommands) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_MILL;
  XOptions.StepX = XOptions.StepY = XOptions.StepZ = 160;
  XOptions.HStep = 0;
  XOptions.MillSpindleAccelTimeMs = 0;
  ASSERT_EQ(Read("G1 F600\nM3 S1200\nM8\nG1 X1 Y2\nG1 X600\n"), 0);
  TToolpath& t = gToolpath;
  int first = -1;
  const int n = t.GetLineCmds(4, first);  // 599 mm of X: split into pieces of at most 32766
  ASSERT_GE(n, 2);
  TGState s;
  ASSERT_EQ(t.GetCmdState(first + 1, s, false), 1);
  EXPECT_EQ(s.Spindle, 'C');
  EXPECT_EQ(s.Speed, 1200);
  EXPECT_EQ(s.Coolant, 1);
  EXPECT_EQ(s.Flags, GF_SPINDLE_ON | GF_COOLANT);
  int k = first;
  while (t.GetCmd(k)->IsSpecial()) ++k;
  ASSERT_EQ(t.GetCmdState(k + 1, s, true), 1);
  EXPECT_EQ(s.Pos[0], 1000 + t.GetCmd(k)->Dx * 10);
  EXPECT_EQ(s.Pos[0], t.GetCmd(k + 1)->X) << "the next command starts there";
  EXPECT_EQ(t.GetCmdState(t.CmdCount(), s, false), 0);
}

// Walking from the last answer and bisecting find the same first command on random programs.
TEST_F(TpModelRead, WalkingAndBisectionAgreeOnRandomPrograms) {
  std::mt19937 rng(151220);
  for (int round = 0; round < 5; ++round) {
    std::string text = "G1 F600\n";
    const int lines = 200 + static_cast<int>(rng() % 2000);
    for (int i = 1; i < lines; ++i) {
      switch (rng() % 5) {
        case 0: text += "(c)\n"; break;
        case 1: text += "G2 X" + std::to_string(rng() % 20) + " Y0 R11\n"; break;
        case 2: text += "G1 X" + std::to_string(rng() % 20) + ".0001\n"; break;
        case 3: text += "G0 Z" + std::to_string(rng() % 3) + "\n"; break;
        default: text += "G1 X" + std::to_string(rng() % 200) + " Y" + std::to_string(rng() % 9) + "\n";
      }
    }
    ASSERT_EQ(Read(text), 0);
    TToolpath& t = gToolpath;
    std::vector<int> firstOf(static_cast<size_t>(lines) + 1, -1);
    for (int i = t.CmdCount() - 1; i >= 0; --i) firstOf[static_cast<size_t>(t.GetCmd(i)->LineIndex())] = i;
    int line = 0;
    for (int q = 0; q < 3000; ++q) {
      line += rng() % 3 == 0 ? static_cast<int>(rng() % 301) - 150 : static_cast<int>(rng() % 19) - 9;
      line = std::max(0, std::min(lines - 1, line));
      const int walk = t.FirstCmdOfLine(line, false);
      ASSERT_EQ(walk, t.FirstCmdOfLine(line, true)) << line;
      ASSERT_EQ(walk, firstOf[static_cast<size_t>(line)]) << line;
    }
  }
}

}  // namespace
