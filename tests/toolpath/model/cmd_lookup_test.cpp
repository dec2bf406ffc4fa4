#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tp_model_fixture.h"

namespace {

using TpModelLookup = TTpModelTest;

// A list in which line l owns counts[l] commands (0: none), with the end marker on the last.
std::vector<TVecCmd> ListOf(const std::vector<int>& counts) {
  std::vector<TVecCmd> cmds;
  for (size_t l = 0; l < counts.size(); ++l)
    for (int k = 0; k < counts[l]; ++k) cmds.push_back(TpMove(1, 0, 0, static_cast<int>(l), k % 2));
  return cmds;
}

// The first command of the line by looking at every command; -1 when none.
int Brute(const std::vector<TVecCmd>& cmds, int line) {
  for (size_t i = 0; i < cmds.size(); ++i)
    if (cmds[i].LineIndex() == line) return static_cast<int>(i);
  return -1;
}

TEST_F(TpModelLookup, EmptyListHasNoLines) {
  int first = 7;
  EXPECT_EQ(gToolpath.FirstCmdOfLine(0, false), -1);
  EXPECT_EQ(gToolpath.GetLineCmds(0, first), 0);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(gToolpath.FirstCmdLine, -1);
  EXPECT_EQ(gToolpath.LastCmdLine, -1);
}

TEST_F(TpModelLookup, LineRangeAndCommandsOfALine) {
  SetCmds(ListOf({1, 3, 0, 2, 1}));
  EXPECT_EQ(gToolpath.FirstCmdLine, 0);
  EXPECT_EQ(gToolpath.LastCmdLine, 4);
  struct Case {
    int line, first, count;
  };
  const Case cases[] = {{0, 0, 1}, {1, 1, 3}, {2, -1, 0}, {3, 4, 2},
                        {4, 6, 1}, {5, -1, 0}, {-1, -1, 0}, {100, -1, 0}};
  for (bool full : {true, false}) {
    for (const Case& c : cases) {
      EXPECT_EQ(gToolpath.FirstCmdOfLine(c.line, full), c.first) << c.line;
      int first = 99;
      EXPECT_EQ(gToolpath.GetLineCmds(c.line, first), c.count) << c.line;
      EXPECT_EQ(first, c.first) << c.line;
    }
  }
}

TEST_F(TpModelLookup, AnAnswerIsCachedAndAMissIsNot) {
  SetCmds(ListOf({2, 2, 0, 2}));
  EXPECT_EQ(gToolpath.FirstCmdOfLine(3, false), 4);
  EXPECT_EQ(gToolpath.CachedLine, 3);
  EXPECT_EQ(gToolpath.CachedCmd, 4);
  EXPECT_EQ(gToolpath.FirstCmdOfLine(2, false), -1);
  EXPECT_EQ(gToolpath.CachedLine, 3);
  gToolpath.UpdateLineRange();
  EXPECT_EQ(gToolpath.CachedLine, -16);
  EXPECT_EQ(gToolpath.CachedCmd, -16);
}

// Walking from the last answer and bisecting find the same command on random programs, for
// near lines (walks both ways) and far ones (9 lines and more: bisection).
TEST_F(TpModelLookup, WalkingAndBisectionAgreeOnRandomLists) {
  std::mt19937 rng(20261215);
  for (int round = 0; round < 40; ++round) {
    const int lines = 1 + static_cast<int>(rng() % 300);
    std::vector<int> counts(static_cast<size_t>(lines));
    for (int& c : counts) c = rng() % 10 == 0 ? 0 : 1 + static_cast<int>(rng() % 6);
    counts.back() = 1 + counts.back();
    const std::vector<TVecCmd> cmds = ListOf(counts);
    SetCmds(cmds);
    int line = static_cast<int>(rng() % static_cast<unsigned>(lines));
    for (int q = 0; q < 200; ++q) {
      const int jump = rng() % 4 == 0 ? static_cast<int>(rng() % 40) - 20
                                      : static_cast<int>(rng() % 17) - 8;
      line = std::max(-2, std::min(lines + 2, line + jump));
      const int expected = Brute(cmds, line);
      ASSERT_EQ(gToolpath.FirstCmdOfLine(line, false), expected) << "walk, line " << line;
      ASSERT_EQ(gToolpath.FirstCmdOfLine(line, true), expected) << "bisect, line " << line;
    }
  }
}

TEST_F(TpModelLookup, NineLinesAwayBisectsToTheSameCommand) {
  std::vector<int> counts(30, 2);
  SetCmds(ListOf(counts));
  EXPECT_EQ(gToolpath.FirstCmdOfLine(10, true), 20);
  EXPECT_EQ(gToolpath.FirstCmdOfLine(19, false), 38);  // 9 away: bisection
  EXPECT_EQ(gToolpath.FirstCmdOfLine(11, false), 22);  // 8 back: walk
  EXPECT_EQ(gToolpath.FirstCmdOfLine(29, false), 58);
  EXPECT_EQ(gToolpath.FirstCmdOfLine(30, false), -1);  // after the last line with commands
}

}  // namespace
