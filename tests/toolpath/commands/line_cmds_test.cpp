#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/options/options_record.h"
#include "toolpath/commands/tp_gen_fixture.h"

namespace {

// What a test expects of one command: a special by code and parameter, or a move by deltas.
struct TCmdShape {
  bool Special;
  int A, B, C;  // code, parameter, value; or dx, dy, dz
  int Line;
};

TCmdShape SpecialShape(int code, int param, int value, int line) {
  return {true, code, param, value, line};
}
TCmdShape MoveShape(int dx, int dy, int dz, int line) { return {false, dx, dy, dz, line}; }

void ExpectShapes(const std::vector<TVecCmd>& cmds, const std::vector<TCmdShape>& want) {
  ASSERT_EQ(cmds.size(), want.size());
  for (size_t i = 0; i < cmds.size(); ++i) {
    const TVecCmd& c = cmds[i];
    const TCmdShape& w = want[i];
    SCOPED_TRACE(testing::Message() << "command " << i);
    ASSERT_EQ(c.IsSpecial(), w.Special);
    if (w.Special) {
      EXPECT_EQ(c.Code(), w.A);
      EXPECT_EQ(c.Param(), w.B);
      EXPECT_EQ(c.Value(), w.C);
    } else {
      EXPECT_EQ(c.Dx, w.A);
      EXPECT_EQ(c.Dy, w.B);
      EXPECT_EQ(c.Dz, w.C);
    }
    EXPECT_EQ(c.LineIndex(), w.Line);
  }
}

constexpr int kFeedValue = kTpGenFeed / 10;
constexpr int kFastValue = kTpGenFastFeed / 10;

// After G0 the first G1 move gets a working feed command with the G1 line's number; a G0 after
// G1 moves gets a rapid one.
TEST_F(TpGenFixture, FeedCommandsWhereTheFeedChanges) {
  Move(0, 1000, 0, 0);   // 80 X steps
  Move(1, 2000, 0, 0);
  Move(1, 3000, 0, 0);
  Move(0, 0, 0, 0);
  ExpectShapes(Commands(), {SpecialShape(VCMD_FEED, 1, kFastValue, 0), MoveShape(80, 0, 0, 0),
                            SpecialShape(VCMD_FEED, 0, kFeedValue, 1), MoveShape(80, 0, 0, 1),
                            MoveShape(80, 0, 0, 2), SpecialShape(VCMD_FEED, 1, kFastValue, 3),
                            MoveShape(-240, 0, 0, 3)});
}

TEST_F(TpGenFixture, RapidBitFollowsTheMotion) {
  Move(0, 1000, 0, 0);
  Move(1, 2000, 0, 0);
  Move(74, 0, 0, 0);
  const std::vector<TVecCmd> cmds = Commands();
  ASSERT_EQ(cmds.size(), 6u);
  EXPECT_TRUE(cmds[0].IsRapid());  // the feed command copies the move's line word
  EXPECT_TRUE(cmds[1].IsRapid());
  EXPECT_FALSE(cmds[2].IsRapid());
  EXPECT_FALSE(cmds[3].IsRapid());
  // G74 moves at the rapid feed but is not G0.
  EXPECT_EQ(cmds[4].Code(), VCMD_FEED);
  EXPECT_EQ(cmds[4].Param(), 0);
  EXPECT_EQ(cmds[4].Value(), kFastValue);
  EXPECT_FALSE(cmds[5].IsRapid());
  EXPECT_EQ(cmds[5].Dx, -160);
}

TEST_F(TpGenFixture, FeedWordChangesFeedAtItsLine) {
  Move(1, 1000, 0, 0);
  State.Feed = 2000;
  Blank(false);  // "F120" alone: no motion
  Move(1, 2000, 0, 0);
  ExpectShapes(Commands(), {SpecialShape(VCMD_FEED, 0, kFeedValue, 0), MoveShape(80, 0, 0, 0),
                            SpecialShape(VCMD_FEED, 0, 200, 1), SpecialShape(VCMD_LINE, 0, 0, 1),
                            MoveShape(80, 0, 0, 2)});
}

TEST_F(TpGenFixture, FeedValueIsAtLeastOneAndFitsItsWord) {
  State.Feed = 5;
  Move(1, 1000, 0, 0);
  State.Feed = 2000000;
  Move(1, 2000, 0, 0);
  const std::vector<TVecCmd> cmds = Commands();
  ASSERT_EQ(cmds.size(), 4u);
  EXPECT_EQ(cmds[0].Value(), 1);
  EXPECT_EQ(cmds[2].Value(), 0xFFFF);
}

TEST_F(TpGenFixture, MWordsBecomeSpecialsAfterTheMoves) {
  TOptionsGuard guard;
  XOptions.MillSpindleAccelTimeMs = 3000;
  MWord(VCMD_SPINDLE_CW, 70000);  // M3 S70000
  State.Motion = 1;
  TGWords w = NoWords();
  w.W[GW_MOTION] = 1;
  w.W[GW_X] = State.Pos[0] = 1000;
  w.W[GW_M] = VCMD_COOLANT_ON;  // G1 X1 M8
  Generate(w);
  MWord(VCMD_DWELL, G_NONE, 200);  // G4 P200
  MWord(VCMD_DWELL);               // G4
  w = NoWords();
  w.W[GW_MOTION] = 1;
  w.W[GW_X] = State.Pos[0] = 1003;  // less than half a step
  w.W[GW_M] = VCMD_SPINDLE_OFF;
  Generate(w);
  MWord(VCMD_M30);
  ExpectShapes(Commands(),
               {SpecialShape(VCMD_FEED, 0, kFeedValue, 0), SpecialShape(VCMD_SPINDLE_CW, 6, 65000, 0),
                MoveShape(80, 0, 0, 1), SpecialShape(VCMD_COOLANT_ON, 0, 0, 1),
                SpecialShape(VCMD_DWELL, 1, 0, 2), SpecialShape(VCMD_DWELL, 255, 0, 3),
                SpecialShape(VCMD_SPINDLE_OFF, 0, 0, 4), SpecialShape(VCMD_M30, 0, 0, 5)});
}

TEST_F(TpGenFixture, EveryKindOfEmptyLineGetsAMarker) {
  Blank(false);
  Blank(true);
  Move(1, 0, 0, 0);  // a motion that stays put
  const std::vector<TVecCmd> cmds = Commands();
  // The first command of the list sets the feed, whatever it is.
  ExpectShapes(cmds, {SpecialShape(VCMD_FEED, 0, kFeedValue, 0), SpecialShape(VCMD_LINE, 0, 0, 0),
                      SpecialShape(VCMD_LINE, 0, 0, 1), SpecialShape(VCMD_LINE, 0, 0, 2)});
}

// Each command carries the position where it starts, in micrometres, truncated toward zero.
TEST_F(TpGenFixture, CommandsCarryTheirStartPosition) {
  Move(0, -1000, 500, -2000);  // -80 X, 80 Y, -320 Z steps
  Move(1, 1000, 1000, 0);
  MWord(VCMD_COOLANT_ON);
  const std::vector<TVecCmd> cmds = Commands();
  ASSERT_EQ(cmds.size(), 5u);
  const int32_t start0[3] = {0, 0, 0};
  const int32_t start1[3] = {-1000, 500, -2000};
  const int32_t start2[3] = {1000, 1000, 0};
  for (int i : {0, 1}) {
    EXPECT_EQ(cmds[i].X, start0[0]);
    EXPECT_EQ(cmds[i].Y, start0[1]);
    EXPECT_EQ(cmds[i].Z, start0[2]);
  }
  for (int i : {2, 3}) {
    EXPECT_EQ(cmds[i].X, start1[0]);
    EXPECT_EQ(cmds[i].Y, start1[1]);
    EXPECT_EQ(cmds[i].Z, start1[2]);
  }
  EXPECT_EQ(cmds[4].X, start2[0]);
  EXPECT_EQ(cmds[4].Y, start2[1]);
  EXPECT_EQ(cmds[4].Z, start2[2]);
}

TEST_F(TpGenFixture, PositionTruncatesTowardZero) {
  gToolpath.Step[0] = 250;  // 15.625 micrometres
  State.Motion = 1;
  ASSERT_EQ(gToolpath.MoveTo(State, -250, 0, 0, Buffer, false), 1);
  ASSERT_EQ(gToolpath.MoveTo(State, 250, 0, 0, Buffer, false), 1);
  const std::vector<TVecCmd> moves = Moves(Commands());
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[1].X, -15);
  EXPECT_EQ(gToolpath.PrevPosMkm[0], 15);
}

TEST_F(TpGenFixture, BoundsInStepsFollowTheMoves) {
  Move(0, -1000, 500, -2000);
  Move(1, 3000, -500, 1000);
  Move(1, 0, 0, 0);
  EXPECT_EQ(gToolpath.Min[0], -80);
  EXPECT_EQ(gToolpath.Max[0], 240);
  EXPECT_EQ(gToolpath.Min[1], -80);
  EXPECT_EQ(gToolpath.Max[1], 80);
  EXPECT_EQ(gToolpath.Min[2], -320);
  EXPECT_EQ(gToolpath.Max[2], 160);
  EXPECT_EQ(gToolpath.ZMinCopy, -320);
  EXPECT_EQ(gToolpath.ZMaxCopy, 160);
}

// ---- The two-level engraving head ----

TEST_F(TpGenFixture, TwoLevelZMovesBecomeUpAndDownThenTheXYMove) {
  gToolpath.IsTwoLevelZ = true;
  Move(0, 1000, 0, 0);
  Move(1, 1000, 0, -500);    // down
  Move(1, 2000, 500, -1000); // down again with X and Y: only the X/Y part moves
  Move(1, 2000, 500, 1000);  // up
  Move(0, 3000, 500, 2000);  // up with X
  const std::vector<TVecCmd> cmds = Commands();
  ExpectShapes(cmds, {SpecialShape(VCMD_FEED, 1, kFastValue, 0), MoveShape(80, 0, 0, 0),
                      SpecialShape(VCMD_FEED, 0, kFeedValue, 1), SpecialShape(VCMD_Z_DOWN, 0, 0, 1),
                      SpecialShape(VCMD_Z_DOWN, 0, 0, 2), MoveShape(80, 80, 0, 2),
                      SpecialShape(VCMD_Z_UP, 0, 0, 3), SpecialShape(VCMD_FEED, 1, kFastValue, 4),
                      SpecialShape(VCMD_Z_UP, 0, 0, 4), MoveShape(80, 0, 0, 4)});
  for (const TVecCmd& c : cmds) EXPECT_EQ(c.Z, 0);
  // The X/Y part starts where the Z special stands.
  EXPECT_EQ(cmds[5].X, cmds[4].X);
  EXPECT_EQ(cmds[5].Y, cmds[4].Y);
  EXPECT_EQ(cmds[5].X, 1000);
  EXPECT_EQ(cmds[9].X, 2000);
  EXPECT_EQ(cmds[9].Y, 500);
  // The head's level: down is 0, up is 1.
  EXPECT_EQ(gToolpath.Acc[2], 1);
  EXPECT_EQ(gToolpath.Acc[0], 240);
  EXPECT_EQ(gToolpath.Acc[1], 80);
}

TEST_F(TpGenFixture, ArcsAndCurvesAreCounted) {
  Arc(2, 2000, 0, 0, 1000, 0);
  Arc(3, 2000, 0, 0, 0, 0);  // start = end, no radius: a straight move of nothing
  Spline(4000, 0, 500, 500, -500, 500);
  Move(74, 0, 0, 0);
  EXPECT_EQ(gToolpath.NArcs, 1);
  EXPECT_EQ(gToolpath.NSplines, 1);
  EXPECT_EQ(gToolpath.LineEnd[0], 0);
  const std::vector<TVecCmd> cmds = Commands();
  ASSERT_FALSE(cmds.empty());
  EXPECT_EQ(cmds[0].LineIndex(), 0);
  EXPECT_EQ(cmds.back().LineIndex(), 3);
  EXPECT_EQ(gToolpath.GridPos[0], 0);
}

}  // namespace
