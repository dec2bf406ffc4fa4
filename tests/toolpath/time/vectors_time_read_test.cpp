#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "mill_read_fixture.h"
#include "support/fake_main_frame.h"
#include "support/scripted_ui.h"
#include "toolpath/time/vec_planner.h"
#include "toolpath/time/vec_time.h"

namespace {

// Programs read by the G-code reader, which times them at the end of the read, on both
// boards: the simple model gives the length over the feed, the planner a little more for its
// ramps and stops.
class VecTimeRead : public TMillReadTest {
 protected:
  TFakeMainFrame Frame;
  TScriptedUi Ui;
};

struct TReadCase {
  const char* program;
  double mm;
  int64_t simpleMs;    // board 0
  int64_t plannerMax;  // the planner's estimate lies between simpleMs and this
};

TEST_F(VecTimeRead, ProgramsAreTimedOnBothBoards) {
  const TReadCase cases[] = {
      {"G21 G90 G1 F600\nX10\nY10\nX0\nY0\nM30\n", 40, 4000, 4200},
      {"G1 F600\nX10\nY10\nX0\nY0\n", 40, 4000, 4200},  // the reader closes it with M30
      {"G1 F600\nX10\nM0\nY10\nM1\nX0\nM30\n", 30, 3000, 3200},
      {"G1 F1200\nX10 Y10 Z-1\nM3 S1000\nG4 P2\nX0\nM5\nM2\n", 10 + std::sqrt(201.0),
       500 + 707, 1400},
      {"G0 X20\nG1 X0 F600\nM30\n", 40, 3000, 3200},
  };
  for (const TReadCase& c : cases) {
    for (const int board : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.program << "board " << board);
      XOptions.BoardIC = board;
      ASSERT_EQ(Read(c.program), 0);
      const TToolpath& t = gToolpath;
      EXPECT_NEAR(t.LengthMm, c.mm, 1e-3);
      if (board == 0) {
        EXPECT_NEAR(static_cast<double>(t.TimeMs), static_cast<double>(c.simpleMs), 2);
      } else {
        EXPECT_GT(t.TimeMs, c.simpleMs);
        EXPECT_LT(t.TimeMs, c.plannerMax);
      }
      EXPECT_EQ(t.SelTimeMs, t.TimeMs);
      EXPECT_TRUE(Ui.Shown().empty());
    }
  }
}

}  // namespace
