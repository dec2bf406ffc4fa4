// The simulated machine's tool: moved by rows and moves, and stopped by its reference switches
// only where a move is allowed to meet them.

#include "sim/sim_motion.h"

#include <gtest/gtest.h>

namespace {

TActData Move(int32_t x, int32_t y, int32_t z, uint32_t flags = 0) {
  TActData d;
  d.X = x;
  d.Y = y;
  d.Z = z;
  d.Flags = flags;
  return d;
}

TEST(SimMotionTest, TheToolFollowsRowsAndMovesAndStopsAtASwitchOnlyWhereAllowed) {
  constexpr uint32_t kSw = AF_ESW_NOERR;
  TActData row = Move(-24, 2, 0);
  row.SetRowBytes(7);  // the row's byte count is no Z move
  const struct {
    const char* What;
    uint8_t Act;
    TActData Data;
    int32_t X, Y, Z;  // where the tool ends, from (100, 200, -300)
    uint32_t Met;
  } cases[] = {
      {"a plain move", ACT_MOVE, Move(5, -7, 9), 105, 193, -291, 0},
      {"a row moves x and y alone", ACT_LINE, row, 76, 202, -300, 0},
      {"a stop step does not move", ACT_STOP, Move(5, 5, 5), 100, 200, -300, 0},
      {"nothing to do does not move", ACT_NULL, Move(5, 5, 5), 100, 200, -300, 0},
      {"up into the Z switch", ACT_MOVE, Move(0, 0, 2000000000, kSw), 100, 200, 0, SIM_SWITCH_Z},
      {"back into the Y switch", ACT_MOVE, Move(0, -2000000000, 0, kSw), 100, 0, -300,
       SIM_SWITCH_Y},
      {"back into the X switch", ACT_MOVE, Move(-2000000000, 0, 0, kSw), 0, 200, -300,
       SIM_SWITCH_X},
      {"allowed to meet the switch but short of it", ACT_MOVE, Move(-50, -50, 100, kSw), 50, 150,
       -200, 0},
      {"away from the switches", ACT_MOVE, Move(50, 50, -100, kSw), 150, 250, -400, 0},
      {"past a switch without leave", ACT_MOVE, Move(-150, 0, 400), -50, 200, 100, 0},
      {"exactly onto the switch", ACT_MOVE, Move(-100, 0, 0, kSw), 0, 200, -300, SIM_SWITCH_X},
  };
  for (const auto& c : cases) {
    TMxState s;
    s.X = 100;
    s.Y = 200;
    s.Z = -300;
    EXPECT_EQ(SimMoveTool(s, c.Act, c.Data), c.Met) << c.What;
    EXPECT_EQ(s.X, c.X) << c.What;
    EXPECT_EQ(s.Y, c.Y) << c.What;
    EXPECT_EQ(s.Z, c.Z) << c.What;
  }
}

}  // namespace
