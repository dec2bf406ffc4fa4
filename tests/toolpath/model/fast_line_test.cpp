#include <gtest/gtest.h>

#include "tp_read_fixture.h"

namespace {

// Rapid runs on lines 0..1 and 4..5; line 8 is a comment without commands.
class FastLines : public TTpReadTest {
 protected:
  void SetUp() override {
    TTpReadTest::SetUp();
    ASSERT_EQ(Read("G0 Z5\nG0 X1\nG1 Z-1 F600\nG1 X2\nG0 Z5\nG0 X3\nG1 Z-1\nG1 X4\n(end)\n"), 0);
    ASSERT_EQ(gToolpath.LineCount, 9);
  }
};

TEST_F(FastLines, ALineIsRapidWhenAllItsCommandsAre) {
  const int want[] = {1, 1, 0, 0, 1, 1, 0, 0, 0};
  for (int line = 0; line < 9; ++line) EXPECT_EQ(gToolpath.IsFastLine(line), want[line]) << line;
}

TEST_F(FastLines, NextAndPreviousRun) {
  struct TCase {
    int Line;
    bool Backward;
    int Want;
  };
  const TCase cases[] = {
      {0, false, 4},  // inside a run: the next run
      {1, false, 4},
      {2, false, 4},
      {4, false, 8},  // after the last run: the last line
      {8, false, 8},
      {5, true, 4},   // inside a run: its first line
      {4, true, 0},   // at a run's first line: the run before
      {7, true, 4},
      {3, true, 0},
      {0, true, 0},
      {-1, false, -1},  // outside the program: unchanged
      {9, true, 9},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(gToolpath.FindFastLine(c.Line, c.Backward), c.Want) << c.Line << " " << c.Backward;
}

}  // namespace
