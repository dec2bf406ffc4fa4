// A line's motion applied by the short path every line read takes first, against the whole
// rules: the same error, words and state for every mix of words present, modal motion,
// distance mode and plane.

#include <gtest/gtest.h>

#include <cstring>

#include "toolpath/gcode/gcode_line_rules.h"
#include "toolpath/model/toolpath.h"

namespace {

// The words a line may carry besides its motion, in the order of the mask's bits.
constexpr int kWords[] = {GW_X, GW_Y, GW_Z, GW_I, GW_J, GW_K, GW_R, GW_F, GW_M, GW_S, GW_P, GW_Q};
constexpr int kNWords = sizeof kWords / sizeof kWords[0];

TGWords WordsOf(unsigned mask, int32_t base, int32_t m) {
  TGWords words;
  InitGWords(words);
  for (int i = 0; i < kNWords; ++i) {
    if (mask & (1u << i)) words.W[kWords[i]] = base + 7 * i;
  }
  if (mask & (1u << 8)) words.W[GW_M] = m;
  return words;
}

TGState StateOf(int32_t motion, int incremental, int32_t plane, int32_t pos) {
  TGState state;
  state.Init();
  state.Motion = motion;
  state.Incremental = incremental;
  state.Plane = plane;
  state.Inch = incremental;  // the flags follow both
  for (int s = 0; s < 3; ++s) state.Pos[s] = pos + s;
  state.Ijk[0] = 11;
  state.R = 12;
  return state;
}

TEST(GLineMotion, ShortPathGivesWhatTheWholeRulesGive) {
  const int32_t motions[] = {G_NONE, 0, 1, 2, 3, 5, 74};
  const int32_t modal[] = {G_NONE, 0, 1, 3, 5};
  const int32_t planes[] = {17, 18, 19};
  const int32_t ms[] = {VCMD_SPINDLE_CW, VCMD_SPINDLE_OFF, VCMD_COOLANT_ON, 64 + 30};
  // Values of the words: small ones, negative ones, and ends that leave the range when added.
  const int32_t bases[] = {-3, 1000, 2147483000};
  int fast = 0, arcs = 0;
  for (unsigned mask = 0; mask < (1u << kNWords); ++mask) {
    for (const int32_t motion : motions) {
      for (const int32_t before : modal) {
        for (int incremental = 0; incremental < 2; ++incremental) {
          for (const int32_t plane : planes) {
            const int32_t base = bases[(mask + static_cast<unsigned>(plane)) % 3];
            const int32_t m = ms[(mask >> 3) % 4];
            TGWords a = WordsOf(mask, base, m), b = a;
            TGState sa = StateOf(before, incremental, plane, base / 2), sb = sa;
            const int codeA = ApplyGLineMotion(motion, a, sa);
            const int codeB = ApplyAnyGLineMotion(motion, b, sb);
            ASSERT_EQ(codeA, codeB) << "mask " << mask << " motion " << motion;
            ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "mask " << mask << " motion " << motion;
            ASSERT_EQ(std::memcmp(&sa, &sb, sizeof sa), 0)
                << "mask " << mask << " motion " << motion;
            if ((mask & 0x178u) == 0 && !incremental) ++fast;
            const int32_t moving = motion == G_NONE ? before : motion;
            if ((moving == 2 || moving == 3) && (mask & 0x38u) && (mask & 0x140u) == 0 &&
                (mask & 7u) && !incremental && codeA == 0) {
              ++arcs;
            }
          }
        }
      }
    }
  }
  // Lines without offsets, radius or M word in absolute mode were among them, and sound arcs
  // by offsets.
  EXPECT_GT(fast, 0);
  EXPECT_GT(arcs, 0);
}

TEST(GLineMotion, StraightMoveTakesItsEndsFeedAndFlags) {
  struct TCase {
    int32_t Motion, Before, X, Y, Z, F;
    int32_t Pos[3], After, Word, Feed;  // Word: the line's motion word after
  };
  const TCase cases[] = {
      // Its own motion, every end given.
      {1, G_NONE, 10, 20, 30, 500, {10, 20, 30}, 1, 1, 500},
      // The modal motion carries a move with an end.
      {G_NONE, 0, G_NONE, -5, G_NONE, G_NONE, {1, -5, 3}, 0, 0, 77},
      // No motion in force: an end alone moves nothing.
      {G_NONE, G_NONE, 40, G_NONE, G_NONE, 900, {1, 2, 3}, G_NONE, G_NONE, 900},
      // No end: the modal motion stays as it was, the line takes none.
      {G_NONE, 1, G_NONE, G_NONE, G_NONE, G_NONE, {1, 2, 3}, 1, G_NONE, 77},
  };
  for (const TCase& c : cases) {
    TGWords words;
    InitGWords(words);
    words.W[GW_X] = c.X;
    words.W[GW_Y] = c.Y;
    words.W[GW_Z] = c.Z;
    words.W[GW_F] = c.F;
    TGState state;
    state.Init();
    state.Motion = c.Before;
    state.Pos[0] = 1;
    state.Pos[1] = 2;
    state.Pos[2] = 3;
    state.Feed = 77;
    state.Inch = 1;
    ASSERT_EQ(ApplyGLineMotion(c.Motion, words, state), 0);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(state.Pos[s], c.Pos[s]) << s;
    EXPECT_EQ(state.Motion, c.After);
    EXPECT_EQ(words.W[GW_MOTION], c.Word);
    EXPECT_EQ(state.Feed, c.Feed);
    EXPECT_EQ(state.Flags, GF_INCH);
    EXPECT_EQ(words.W[GW_FLAGS], GF_INCH);
  }
}

TEST(GLineMotion, ArcByOffsetsTakesItsEndsOffsetsAndFeed) {
  struct TCase {
    int32_t Motion, Before, Plane, X, Y, Z, I, J, K, R;
    int Code;
    int32_t Pos[3], Ijk[3], After;
  };
  constexpr int32_t N = G_NONE;
  const TCase cases[] = {
      // The common arc: ends and offsets in its plane, a zero offset taken as it stands.
      {2, 1, 17, 10, 20, N, 5, 0, N, N, 0, {10, 20, 3}, {5, 0, 9}, 2},
      // The modal arc carries a line with an end and an offset.
      {N, 3, 17, N, -4, N, N, 6, N, N, 0, {1, -4, 3}, {7, 6, 9}, 3},
      // Other planes: their own slots.
      {3, 0, 18, 10, N, 30, 5, N, 6, N, 0, {10, 2, 30}, {5, 8, 6}, 3},
      {2, 0, 19, N, 20, 30, N, 5, 6, N, 0, {1, 20, 30}, {7, 5, 6}, 2},
      // An offset or an end across the plane, an arc without an end, a radius with offsets.
      {2, 0, 17, 10, 20, N, 5, N, 6, N, GERR_FORMAT, {1, 2, 3}, {7, 8, 9}, 0},
      {2, 0, 18, 10, 20, 30, 5, N, 6, N, GERR_FORMAT, {1, 2, 3}, {7, 8, 9}, 0},
      {3, 0, 17, N, N, N, 5, 6, N, N, GERR_FORMAT, {1, 2, 3}, {7, 8, 9}, 0},
      {2, 0, 17, 10, 20, N, 5, 6, N, 40, GERR_FORMAT, {1, 2, 3}, {7, 8, 9}, 0},
      // Offsets on a straight move.
      {1, 0, 17, 10, 20, N, 5, 6, N, N, GERR_FORMAT, {1, 2, 3}, {7, 8, 9}, 0},
  };
  for (const TCase& c : cases) {
    TGWords words;
    InitGWords(words);
    const int32_t values[] = {c.X, c.Y, c.Z, c.I, c.J, c.K, c.R};
    for (int i = 0; i < 7; ++i) words.W[GW_X + i] = values[i];
    words.W[GW_F] = 600;
    TGState state;
    state.Init();
    state.Motion = c.Before;
    state.Plane = c.Plane;
    for (int s = 0; s < 3; ++s) {
      state.Pos[s] = 1 + s;
      state.Ijk[s] = 7 + s;
    }
    const int code = ApplyGLineMotion(c.Motion, words, state);
    ASSERT_EQ(code, c.Code) << "plane " << c.Plane << " motion " << c.Motion;
    for (int s = 0; s < 3; ++s) {
      EXPECT_EQ(state.Pos[s], c.Pos[s]) << s;
      EXPECT_EQ(state.Ijk[s], c.Ijk[s]) << s;
    }
    if (code) continue;
    EXPECT_EQ(state.Motion, c.After);
    EXPECT_EQ(words.W[GW_MOTION], c.After);
    EXPECT_EQ(state.Feed, 600);
  }
}

}  // namespace
