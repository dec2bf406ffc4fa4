// A batch of kept lines: full at its last place, and the state guessed after it is the one its
// generation ends in, for the two-level head's last Z move and the last arc by radius.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "toolpath/commands/gen_batch.h"
#include "tp_gen_fixture.h"

namespace {

class GenBatchTest : public TpGenFixture {};

TEST_F(GenBatchTest, KeepAnswersFullAtTheLastPlaceOnly) {
  TGenBatch batch;
  batch.Start(State);
  for (int i = 0; i < G_BATCH_LINES; ++i) {
    State.Line = i;
    // Each line ends 10 further along X than the one before, so the position found at the last
    // place later shows that it holds its own line and not a neighbour's.
    State.Pos[0] = i * 10;
    TGWords w = NoWords();
    w.W[GW_MOTION] = 1;
    w.W[GW_X] = State.Pos[0];
    // Keep stores the line first and then tells whether the batch is now full, so the answer turns
    // true on the line that takes index G_BATCH_LINES - 1, when Count is already G_BATCH_LINES.
    ASSERT_EQ(batch.Keep(w, State), i == G_BATCH_LINES - 1) << i;
    ASSERT_EQ(batch.Count(), i + 1);
  }
  EXPECT_EQ(batch.Lines[G_BATCH_LINES - 1].State.Pos[0], (G_BATCH_LINES - 1) * 10);
  EXPECT_EQ(batch.Lines[G_BATCH_LINES - 1].Motion, 1);
  // A full batch is used again through Start, which must bring the count back to 0 and leave no
  // arc by radius remembered.
  batch.Start(State);
  EXPECT_EQ(batch.Count(), 0);
  EXPECT_EQ(batch.LastRadiusArc, -1);
}

// One line of a case: its motion, end and radius (G_NONE without an R word).
struct TGuessLine {
  int32_t Motion, X, Y, Z, R;
};

struct TGuessCase {
  std::string Name;
  bool TwoLevel;
  int32_t EntryZ;  // the reader's Z before the first line
  std::vector<TGuessLine> Lines;
};

TEST_F(GenBatchTest, GuessAfterIsTheStateGenerationEndsIn) {
  constexpr int32_t N = G_NONE;
  // In the case within one step, Z goes from -600 to -601 micrometres. With a Z step of 100/16 =
  // 6.25 micrometres these are 96 and 96.16 steps, both rounded to 96, so the head's last real Z
  // move is an earlier line. The arc too short for its ends has radius 100 for a chord of 4000,
  // whose half is 2000.
  const TGuessCase cases[] = {
      {"two-level, no line", true, 0, {}},
      {"two-level, no Z move", true, 0, {{1, 100, 0, 0, N}, {1, 200, 50, 0, N}}},
      {"two-level, last Z move down",
       true,
       0,
       {{1, 100, 0, 0, N}, {1, 100, 0, -500, N}, {1, 300, 0, -500, N}, {1, 400, 0, -500, N}}},
      {"two-level, down then up",
       true,
       0,
       {{1, 0, 0, -500, N}, {1, 100, 0, -500, N}, {0, 100, 0, 2000, N}, {0, 900, 0, 2000, N}}},
      {"two-level, the first line moves Z from the entry",
       true,
       3000,
       {{1, 0, 0, -200, N}, {1, 500, 0, -200, N}}},
      {"two-level, a last Z change within one step",
       true,
       0,
       {{1, 0, 0, -600, N}, {1, 100, 0, -600, N}, {1, 200, 0, -601, N}, {1, 300, 0, -601, N}}},
      {"two-level, a last line with no Z change after a move up",
       true,
       -1000,
       {{0, 0, 0, 500, N}, {0, 0, 0, 500, N}}},
      {"one level, Z moves", false, 0, {{1, 100, 0, -300, N}, {1, 200, 0, 400, N}}},
      {"last arc by radius",
       false,
       0,
       {{1, 1000, 0, 0, N}, {2, 3000, 0, 0, 1000}, {1, 3000, 500, 0, N}}},
      {"arc by radius too short for its ends",
       false,
       0,
       {{3, 4000, 0, 0, 100}, {1, 4000, 700, 0, N}}},
      {"two-level, arcs by radius and Z moves",
       true,
       0,
       {{1, 0, 0, -400, N},
        {2, 2000, 0, -400, 1000},
        {0, 2000, 0, 1500, N},
        {3, 0, 0, 1500, -1000}}},
  };
  for (const TGuessCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share the global gToolpath, so what the case before generated has to go before the
    // head and the state are set.
    ClearGeneration();
    TToolpath& t = gToolpath;
    t.IsTwoLevelZ = c.TwoLevel;
    State.Init();
    State.Feed = kTpGenFeed;
    State.FastFeed = kTpGenFastFeed;
    State.Pos[2] = c.EntryZ;
    // Saved before the lines below change State, because generation and the guess must both begin
    // from this same point.
    const TGenState entry = t.SaveGenState(0);
    TGenBatch batch;
    batch.Start(State);
    for (size_t i = 0; i < c.Lines.size(); ++i) {
      const TGuessLine& l = c.Lines[i];
      TGWords w = NoWords();
      State.Line = static_cast<int32_t>(i) + 1;
      w.W[GW_MOTION] = State.Motion = l.Motion;
      w.W[GW_X] = State.Pos[0] = l.X;
      w.W[GW_Y] = State.Pos[1] = l.Y;
      w.W[GW_Z] = State.Pos[2] = l.Z;
      // Without an R word State.R keeps the last radius, as in the case where a G1 line follows
      // the arc of radius 1000.
      if (l.R != N) w.W[GW_R] = State.R = l.R;
      batch.Keep(w, State);
    }
    // Generation comes first, because the guess is compared with the exit state held in the batch
    // afterwards.
    GenerateBatch(t, batch, entry);
    EXPECT_EQ(GuessGenStateAfter(t, batch, entry), batch.Exit);
  }
}

}  // namespace
