#pragma once
// A fixture for the command generation: gToolpath with the default steps (X 200, Y 100, Z 100
// in 1/16000 mm) and a clear generation state, its command list open for writing in a folder of
// the test's own, and helpers that hand lines to GenerateLineCmds as the reader does: the
// line's words, the state after them, the running line index. Commands() closes the list and
// reads it back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/options_guard.h"
#include "support/temp_folder.h"
#include "toolpath/model/toolpath.h"

// The working and rapid feeds of the fixture's state, micrometres per second.
constexpr int kTpGenFeed = 10000;
constexpr int kTpGenFastFeed = 50000;

// A step-grid position of the three slots, 1/16000 mm.
struct TpGenGrid {
  int64_t P[3] = {};
};

class TpGenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGeneration();
    ASSERT_EQ(gToolpath.Cmds.BeginWrite(Path()), 1);
    State.Feed = kTpGenFeed;
    State.FastFeed = kTpGenFastFeed;
  }

  void TearDown() override {
    gToolpath.Cmds.CloseDelete();
    ClearGeneration();
  }

  std::string Path() const { return Dir.File("imgmv.kwv"); }

  // What Reset and PrepareCmdList (begin) leave of the generation state, with the default
  // steps and the fast plunge off.
  static void ClearGeneration() {
    TToolpath& t = gToolpath;
    t.Step[0] = 200;
    t.Step[1] = 100;
    t.Step[2] = 100;
    t.FastPlungeZ = G_NONE;
    t.IsTwoLevelZ = false;
    t.NArcs = t.NSplines = t.NZWithXyMoves = t.NSpindleCodes = 0;
    t.CurFeed = 0;
    t.IsRapid = t.PrevRapid = false;
    t.ZMinCopy = t.ZMaxCopy = 0;
    for (int i = 0; i < 3; ++i) {
      t.Min[i] = t.Max[i] = 0;
      t.GridPos[i] = 0;
      t.LineEnd[i] = 0;
      t.Acc[i] = 0;
      t.PosMkm[i] = t.PrevPosMkm[i] = 0;
    }
    t.Points.clear();
  }

  static TGWords NoWords() {
    TGWords w;
    for (int32_t& v : w.W) v = G_NONE;
    w.W[GW_TEXT] = 0;
    w.W[GW_FLAGS] = 0;
    return w;
  }

  // Hands one line to the generation: its words (the motion among them), the state already
  // updated by them.
  void Generate(const TGWords& words) {
    State.Line = Line;
    if (words.W[GW_MOTION] != G_NONE && words.W[GW_MOTION] != G_COMMENT_ONLY)
      State.Motion = words.W[GW_MOTION];
    gToolpath.GenerateLineCmds(words, State, Buffer);
    ++Line;
  }

  // A straight move (0, 1, 74) to the point in micrometres.
  void Move(int motion, int32_t x, int32_t y, int32_t z) {
    TGWords w = NoWords();
    w.W[GW_MOTION] = motion;
    w.W[GW_X] = State.Pos[0] = x;
    w.W[GW_Y] = State.Pos[1] = y;
    w.W[GW_Z] = State.Pos[2] = z;
    Generate(w);
  }

  // An arc (2, 3) to the point with the centre offsets I, J, K by slot.
  void Arc(int motion, int32_t x, int32_t y, int32_t z, int32_t i, int32_t j, int32_t k = 0) {
    TGWords w = NoWords();
    w.W[GW_MOTION] = motion;
    w.W[GW_X] = State.Pos[0] = x;
    w.W[GW_Y] = State.Pos[1] = y;
    w.W[GW_Z] = State.Pos[2] = z;
    w.W[GW_I] = State.Ijk[0] = i;
    w.W[GW_J] = State.Ijk[1] = j;
    w.W[GW_K] = State.Ijk[2] = k;
    Generate(w);
  }

  // An arc by its radius.
  void ArcR(int motion, int32_t x, int32_t y, int32_t z, int32_t r) {
    TGWords w = NoWords();
    w.W[GW_MOTION] = motion;
    w.W[GW_X] = State.Pos[0] = x;
    w.W[GW_Y] = State.Pos[1] = y;
    w.W[GW_Z] = State.Pos[2] = z;
    w.W[GW_R] = State.R = r;
    Generate(w);
  }

  // A G5 curve to (x, y): first handle (i, j) from the start, second (p, q) from the end.
  void Spline(int32_t x, int32_t y, int32_t i, int32_t j, int32_t p, int32_t q) {
    TGWords w = NoWords();
    w.W[GW_MOTION] = 5;
    w.W[GW_X] = State.Pos[0] = x;
    w.W[GW_Y] = State.Pos[1] = y;
    w.W[GW_I] = State.Ijk[0] = i;
    w.W[GW_J] = State.Ijk[1] = j;
    w.W[GW_P] = State.P = p;
    w.W[GW_Q] = State.Q = q;
    Generate(w);
  }

  // A line with only an M word (code as stored: M + 64, or 'N' for G4) and its S or P.
  void MWord(int code, int32_t s = G_NONE, int32_t p = G_NONE) {
    TGWords w = NoWords();
    w.W[GW_M] = code;
    w.W[GW_S] = s;
    w.W[GW_P] = p;
    Generate(w);
  }

  // An empty or comment-only line.
  void Blank(bool comment) {
    TGWords w = NoWords();
    if (comment) w.W[GW_MOTION] = G_COMMENT_ONLY;
    Generate(w);
  }

  // Closes the list and reads every command back.
  std::vector<TVecCmd> Commands() {
    TMapArrayOf<TVecCmd>& cmds = gToolpath.Cmds;
    std::vector<TVecCmd> out;
    EXPECT_EQ(cmds.Close(false), 1);
    if (cmds.OpenRead(Path(), TMapOpen::Read) != 1) {
      ADD_FAILURE() << "the command list does not open";
      return out;
    }
    for (int i = 0; i < cmds.Count(); ++i) out.push_back(*cmds.GetItem(i));
    return out;
  }

  static std::vector<TVecCmd> Moves(const std::vector<TVecCmd>& cmds) {
    std::vector<TVecCmd> out;
    for (const TVecCmd& c : cmds)
      if (!c.IsSpecial()) out.push_back(c);
    return out;
  }

  TOptionsGuard Options;
  TTempFolder Dir;
  TGState State;
  TVecCmd Buffer;
  int Line = 0;
};
