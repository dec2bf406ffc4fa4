/*
 * Builds random programs of 400 lines from a seed, generates their commands and checks them by
 * adding up their deltas. The sums, kept in steps per axis, must agree with the start position
 * each command carries, and at the end with the toolpath's own grid position and step counts. Line
 * numbers must never go back, and each line must own a command, even a blank one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "toolpath/commands/tp_gen_fixture.h"

namespace {

// Random programs of every motion, with long moves, sub-step moves, arcs of every size, curves
// and M words: the commands must add up to where the program goes.
class TpGenRandom : public TpGenFixture, public ::testing::WithParamInterface<unsigned> {
 protected:
  int32_t Coord(std::mt19937& rng) {
    switch (rng() % 4) {
      // The remainder is made signed before the subtraction, as an unsigned one would wrap below
      // zero. It runs from 0 to 2000000, which gives -1000000 to 1000000 micrometres.
      case 0: return static_cast<int32_t>(rng() % 2000001) - 1000000;  // up to a metre
      case 1: return static_cast<int32_t>(rng() % 20001) - 10000;
      case 2: return static_cast<int32_t>(rng() % 21) - 10;  // near a step
      default: return 0;
    }
  }
};

TEST_P(TpGenRandom, CommandsAddUpToThePath) {
  std::mt19937 rng(GetParam());
  gToolpath.FastPlungeZ = (rng() % 2) ? 2000 * 16 : G_NONE;
  const int kLines = 400;
  std::vector<int> lineOf;
  for (int n = 0; n < kLines; ++n) {
    const int32_t x = Coord(rng), y = Coord(rng), z = Coord(rng);
    const unsigned kind = rng() % 12;
    State.Plane = 17 + static_cast<int>(rng() % 3);
    if (kind < 3) {
      Move(static_cast<int>(kind % 2), x, y, z);
    } else if (kind < 6) {
      State.Plane = 17 + static_cast<int>(rng() % 3);
      // Kinds 3, 4 and 5 give G3, G2 and G3. The compiler chooses the order in which the Coord
      // arguments are evaluated, so one seed may give different programs with different compilers.
      Arc(2 + static_cast<int>(kind % 2), x, y, z, Coord(rng), Coord(rng), Coord(rng));
    } else if (kind < 8) {
      ArcR(2 + static_cast<int>(kind % 2), x, y, z, Coord(rng));
    } else if (kind == 8) {
      State.Plane = 17;
      Spline(x, y, Coord(rng) / 10, Coord(rng) / 10, Coord(rng) / 10, Coord(rng) / 10);
    } else if (kind == 9) {
      // Spindle speeds reach 89999, beyond the 65000 that a command holds at most.
      MWord(VCMD_SPINDLE_CW + static_cast<int>(rng() % 3), static_cast<int32_t>(rng() % 90000));
    } else if (kind == 10) {
      Move(74, 0, 0, 0);
    } else {
      Blank(rng() % 2 != 0);
    }
  }
  const std::vector<TVecCmd> cmds = Commands();
  ASSERT_FALSE(cmds.empty());

  int64_t sum[3] = {};
  int lastLine = -1;
  std::vector<int> owned(kLines, 0);
  for (size_t i = 0; i < cmds.size(); ++i) {
    const TVecCmd& c = cmds[i];
    SCOPED_TRACE(testing::Message() << "command " << i);
    // Equal numbers are allowed, since one line may give many commands.
    ASSERT_GE(c.LineIndex(), lastLine);
    ASSERT_LT(c.LineIndex(), kLines);
    lastLine = c.LineIndex();
    ++owned[static_cast<size_t>(c.LineIndex())];
    // Every command starts where the commands before it ended.
    EXPECT_EQ(c.X, static_cast<int32_t>(sum[0] * 200 / 16));
    // Multiplying before dividing keeps the fraction until the end, where it is cut toward zero:
    // -1 step of 100/16 is -6.25 micrometres and gives -6.
    EXPECT_EQ(c.Y, static_cast<int32_t>(sum[1] * 100 / 16));
    EXPECT_EQ(c.Z, static_cast<int32_t>(sum[2] * 100 / 16));
    // Specials carry a position, checked above, but no deltas to add.
    if (c.IsSpecial()) continue;
    for (int16_t d : {c.Dx, c.Dy, c.Dz}) ASSERT_LE(std::abs(d), VEC_MAX_DELTA);
    EXPECT_FALSE(c.Dx == 0 && c.Dy == 0 && c.Dz == 0);
    sum[0] += c.Dx;
    sum[1] += c.Dy;
    sum[2] += c.Dz;
  }
  for (int n = 0; n < kLines; ++n) EXPECT_GE(owned[static_cast<size_t>(n)], 1) << "line " << n;
  // The deltas add up to the snapped end of the program.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sum[i] * gToolpath.Step[i], gToolpath.GridPos[i]) << "slot " << i;
    EXPECT_EQ(sum[i], gToolpath.Acc[i]) << "slot " << i;
    const int64_t end = int64_t{State.Pos[i]} * 16;
    // Snapping to the nearest step may miss the end by half a step: X 1003 is 16048 sixteenths,
    // snapped to 80 steps of 200 = 16000, which is 48 off where 100 is allowed.
    EXPECT_LE(std::llabs(gToolpath.GridPos[i] - end), gToolpath.Step[i] / 2) << "slot " << i;
  }
}

// The range leaves out its end, so the seeds are 1 to 6.
INSTANTIATE_TEST_SUITE_P(Seeds, TpGenRandom, ::testing::Range(1u, 7u));

}  // namespace
