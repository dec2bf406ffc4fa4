#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "toolpath/commands/gen_batch.h"
#include "toolpath/commands/tp_gen_fixture.h"
#include "toolpath/model/line_block.h"

namespace {

// ---- Rows of straight lines and markers on a worker's list against the lines one by one ----

// A line of a case: its motion word (G_COMMENT_ONLY for a comment), its end in micrometres,
// its M word and the working feed after it (G_NONE: the one before).
// An arc's centre offsets I and J, its R word (G_NONE: by its centre) and its plane.
struct TRunLine {
  int32_t Motion;
  int32_t X, Y, Z;
  int32_t M;
  int32_t Feed;
  int32_t I = 0, J = 0, R = G_NONE;
  int32_t Plane = 17;
};

struct TRunCase {
  const char* Name;
  int Steps[3];                  // 1/16000 mm
  int32_t PlungeLevel = G_NONE;  // 1/16000 mm, G_NONE when off
  bool TwoLevel = false;
  int FirstLine = 1;        // the index of the first line
  int64_t Acc[3] = {};      // the counts the stretch starts from, its grid point at zero
  bool Counted = false;     // that grid point already counted in steps, as a worker's last
                            // move may have left it
  int32_t FromMkm[3] = {};  // the start of the first record, micrometres
  std::vector<TRunLine> Lines;
};

// What the generation leaves in the toolpath besides the records.
struct TGenFields {
  int32_t Min[3], Max[3], ZMinCopy, ZMaxCopy, PosMkm[3], PrevPosMkm[3], LineEnd[3];
  int64_t GridPos[3], Acc[3];
  int NZWithXyMoves, CurFeed;
  bool IsRapid, PrevRapid;
  bool operator==(const TGenFields&) const = default;
};

TGenFields FieldsOf(const TToolpath& t) {
  TGenFields f{};
  for (int i = 0; i < 3; ++i) {
    f.Min[i] = t.Min[i];
    f.Max[i] = t.Max[i];
    f.PosMkm[i] = t.PosMkm[i];
    f.PrevPosMkm[i] = t.PrevPosMkm[i];
    f.LineEnd[i] = t.LineEnd[i];
    f.GridPos[i] = t.GridPos[i];
    f.Acc[i] = t.Acc[i];
  }
  f.ZMinCopy = t.ZMinCopy;
  f.ZMaxCopy = t.ZMaxCopy;
  f.NZWithXyMoves = t.NZWithXyMoves;
  f.CurFeed = t.CurFeed;
  f.IsRapid = t.IsRapid;
  f.PrevRapid = t.PrevRapid;
  return f;
}

class TpGenRun : public TpGenFixture, public ::testing::WithParamInterface<TRunCase> {
 protected:
  // The generation state the case starts from, loaded as a worker loads it.
  void Begin(const TRunCase& c, const TGenState& entry) {
    ClearGeneration();
    TToolpath& t = gToolpath;
    for (int i = 0; i < 3; ++i) t.Step[i] = c.Steps[i];
    t.FastPlungeZ = c.PlungeLevel;
    t.IsTwoLevelZ = c.TwoLevel;
    t.LoadGenState(entry);
    for (int i = 0; i < 3; ++i) {
      t.GridSteps[i] = {0, 0, c.Counted ? int64_t{c.Steps[i]} : 0};
    }
  }
};

// Every record, bit for bit, and every field of the state the lines leave are those the lines
// handed one by one to GenerateLineCmds give, wherever a row of straight lines and markers
// stops: at an arc, an M word, a move of no steps, a split, a plunge, a snapshot's line.
TEST_P(TpGenRun, BatchMatchesTheLinesOneByOne) {
  const TRunCase& c = GetParam();
  TToolpath& t = gToolpath;
  TGenState entry;
  for (int i = 0; i < 3; ++i) {
    entry.Acc[i] = c.Acc[i];
    entry.PrevPosMkm[i] = c.FromMkm[i];
  }
  entry.CurFeed = kTpGenFeed;

  Begin(c, entry);
  Line = c.FirstLine;
  State.Line = Line;
  TGenBatch batch;
  batch.Start(State);
  TCmdList serial;
  t.CmdSink = &serial;
  for (const TRunLine& l : c.Lines) {
    TGWords w = NoWords();
    w.W[GW_MOTION] = l.Motion;
    w.W[GW_X] = State.Pos[0] = l.X;
    w.W[GW_Y] = State.Pos[1] = l.Y;
    w.W[GW_Z] = State.Pos[2] = l.Z;
    if (l.Motion == 2 || l.Motion == 3) {
      w.W[GW_I] = State.Ijk[0] = l.I;
      w.W[GW_J] = State.Ijk[1] = l.J;
      w.W[GW_R] = l.R;
      if (l.R != G_NONE) State.R = l.R;
    }
    State.Plane = l.Plane;
    if (l.Feed != G_NONE) State.Feed = l.Feed;
    w.W[GW_M] = l.M;
    Generate(w);
    batch.Keep(w, State);
  }
  t.CmdSink = nullptr;
  const TGenFields serialFields = FieldsOf(t);
  const TGenState after = t.SaveGenState(State.R);

  Begin(c, entry);
  GenerateBatch(t, batch, entry);
  ASSERT_EQ(batch.Cmds.size(), serial.size()) << c.Name;
  for (size_t i = 0; i < serial.size(); ++i) {
    EXPECT_EQ(std::memcmp(&batch.Cmds[i], &serial[i], sizeof(TVecCmd)), 0)
        << c.Name << " record " << i;
  }
  EXPECT_EQ(batch.Exit, after) << c.Name;
  EXPECT_TRUE(FieldsOf(t) == serialFields) << c.Name;
  int snapshots = 0;
  for (size_t i = 0; i < c.Lines.size(); ++i) {
    if ((c.FirstLine + static_cast<int>(i)) % G_BLOCK_LINES == 0) ++snapshots;
  }
  EXPECT_EQ(static_cast<int>(batch.Snapshots.size()), snapshots) << c.Name;
}

constexpr int32_t N = G_NONE;
constexpr int32_t C = G_COMMENT_ONLY;

// Rows from (x, y) micrometres: a cut along the row, a quarter arc of 2 mm up to the next row
// turning right, a comment, the cut back and a quarter up turning left, as many times.
std::vector<TRunLine> QuarterRows(int32_t x, int32_t y, int rows) {
  std::vector<TRunLine> lines = {{0, x, y, 0, N, N}};
  for (int i = 0; i < rows; ++i) {
    lines.push_back({1, x + 10000, y, -100, N, N});
    lines.push_back({2, x + 12000, y + 2000, -100, N, N, 0, 2000});
    lines.push_back({C, x + 12000, y + 2000, -100, N, N});
    lines.push_back({1, x + 2000, y + 2000, -100, N, N});
    lines.push_back({3, x, y + 4000, -100, N, N, 0, 2000});
    y += 4000;
  }
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TpGenRun,
    ::testing::Values(
        // Comments first and between, rapid and working moves in turn, a feed that changes and
        // one of zero, ends either side of zero and on the half steps, a move of no steps.
        TRunCase{.Name = "signs",
                 .Steps = {200, 100, 100},
                 .Lines = {{C, 0, 0, 0, N, N},
                           {1, 25, -3, -7, N, N},
                           {1, -25, 3, 7, N, N},
                           {C, -25, 3, 7, N, N},
                           {0, -6, -6, 0, N, N},
                           {1, 6, 6, 0, N, 20000},
                           {1, 6, 6, 0, N, N},
                           {1, -1000, -2000, -3000, N, N},
                           {C, -1000, -2000, -3000, N, 0},
                           {1, 3000, 2000, 1000, N, N},
                           {1, 3000, 2000, 1000, N, 15000},
                           {0, 0, 0, 0, N, N}}},
        // Steps that differ per axis, ends on none of their grids, and a row across the line
        // a snapshot is taken at.
        TRunCase{.Name = "steps",
                 .Steps = {16, 300, 77},
                 .FirstLine = 1019,
                 .Lines = {{1, 1, 1, 1, N, N},
                           {1, 10, 9, 5, N, N},
                           {C, 10, 9, 5, N, N},
                           {1, -10, 28, -5, N, N},
                           {0, 12345, -6789, 2, N, N},
                           {1, 12346, -6790, 3, N, N},
                           {C, 12346, -6790, 3, N, N},
                           {1, -1, -1, -1, N, N},
                           {1, 0, 0, 0, N, N}}},
        // Rows broken by arcs, M words, moves beyond a command's word and plunges past the fast
        // level, each taken up again after.
        TRunCase{.Name = "breaks",
                 .Steps = {16, 16, 16},
                 .PlungeLevel = -16000,
                 .FirstLine = 5,
                 .Lines = {{1, 100, 100, 5000, N, N},
                           {2, 2100, 100, 5000, N, N, 1000},
                           {1, 2200, 300, 5000, N, N},
                           {1, 2200, 300, 5000, 64 + 3, N},
                           {1, 2300, 300, 5000, N, N},
                           {1, 42300, 300, 5000, N, N},
                           {1, 42310, 305, 5000, N, N},
                           {1, 42310, 305, -5000, N, N},
                           {1, 42320, 305, -5000, N, N},
                           {N, 42320, 305, -5000, 64 + 8, N},
                           {C, 42320, 305, -5000, N, N},
                           {1, 0, 0, 0, N, N},
                           {3, 2000, 2000, 0, N, N, 1000},
                           {C, 2000, 2000, 0, N, N},
                           {0, 1000, 1000, 1000, N, N}}},
        // The two-level head takes none of them in a row: X and Y go as moves, Z as its
        // specials.
        TRunCase{.Name = "two-level",
                 .Steps = {200, 100, 100},
                 .TwoLevel = true,
                 .Lines = {{1, 10, 10, -100, N, N},
                           {C, 10, 10, -100, N, N},
                           {1, 50, 60, -100, N, N},
                           {1, 50, 60, 100, N, N},
                           {0, 0, 0, 0, N, N}}},
        // Counts ahead of the grid point and a first record's start apart from them, as a
        // stretch started from a guessed state may have: the markers' starts follow the counts.
        TRunCase{.Name = "ahead",
                 .Steps = {200, 100, 100},
                 .Acc = {5, -3, 7},
                 .Counted = true,
                 .FromMkm = {11, 22, -33},
                 .Lines = {{C, 0, 0, 0, N, N},
                           {C, 0, 0, 0, N, N},
                           {1, 500, -300, 200, N, N},
                           {C, 500, -300, 200, N, N},
                           {1, -500, 300, -200, N, N}}},
        // Counts at the edge of the int range: the bounds are held to it.
        TRunCase{.Name = "range",
                 .Steps = {16, 16, 16},
                 .Acc = {2147483000, -2147483000, 0},
                 .Lines = {{1, 1000, -1000, 0, N, N},
                           {1, 2000, -2000, 10, N, N},
                           {C, 2000, -2000, 10, N, N},
                           {1, -3000, 3000, -10, N, N},
                           {1, 4000, -4000, 0, N, N}}},
        // Quarter arcs repeated along rows as a program turns between them, both ways round,
        // straight lines and comments between: the repeated ones take their chords whole.
        TRunCase{.Name = "quarters", .Steps = {200, 100, 100}, .Lines = QuarterRows(0, 0, 6)},
        // Arcs across zero and below it: chord ends either side of the origin.
        TRunCase{
            .Name = "signs-arcs", .Steps = {200, 100, 100}, .Lines = QuarterRows(-7000, -3000, 5)},
        // Centres off the step grid and ends on none of the grids, on steps that differ per
        // axis, and an inch program's points (multiples of 25.4 micrometres).
        TRunCase{.Name = "off-grid",
                 .Steps = {16, 300, 77},
                 .Lines = {{1, 13, 7, 0, N, N},
                           {2, 1016, 1010, 0, N, N, 1003, 7},
                           {1, 1029, 1017, 0, N, N},
                           {2, 2032, 2020, 0, N, N, 1003, 7},
                           {1, 2045, 2027, 0, N, N},
                           {2, 3048, 3030, 0, N, N, 1003, 7},
                           {1, 25400, 12700, 0, N, N},
                           {3, 38100, 25400, 0, N, N, 12700, 0},
                           {1, 50800, 12700, 0, N, N},
                           {3, 63500, 25400, 0, N, N, 12700, 0}}},
        // Starts and centres off the step grid, repeated.
        TRunCase{
            .Name = "off-grid-centres", .Steps = {200, 100, 100}, .Lines = QuarterRows(3, 7, 4)},
        // Arcs straight after rapid moves, and arcs of a feed that changes, to nothing among
        // them: the feed command goes before the first chord that moves.
        TRunCase{.Name = "feeds",
                 .Steps = {200, 100, 100},
                 .Lines = {{0, 0, 0, 0, N, N},
                           {2, 2000, 2000, 0, N, N, 0, 2000},
                           {0, 10000, 0, 0, N, N},
                           {2, 12000, 2000, 0, N, N, 0, 2000},
                           {0, 20000, 0, 0, N, N},
                           {C, 20000, 0, 0, N, N},
                           {2, 22000, 2000, 0, N, 0, 0, 2000},
                           {2, 24000, 4000, 0, N, 0, 0, 2000},
                           {2, 26000, 6000, 0, N, 30000, 0, 2000},
                           {1, 30000, 6000, 0, N, 20000},
                           {2, 32000, 8000, 0, N, N, 0, 2000}}},
        // Full circles (the end at the start), tiny and large radii, repeated.
        TRunCase{.Name = "circles",
                 .Steps = {200, 100, 100},
                 .Lines = {{1, 1000, 1000, 0, N, N},
                           {2, 1000, 1000, 0, N, N, 500, 0},
                           {C, 1000, 1000, 0, N, N},
                           {2, 1000, 1000, 0, N, N, 500, 0},
                           {1, 1025, 1000, 0, N, N},
                           {3, 1035, 1010, 0, N, N, 0, 10},
                           {3, 1045, 1020, 0, N, N, 0, 10},
                           {1, 5000, 5000, 0, N, N},
                           {2, 5000, 5000, 0, N, N, 100000, 0},
                           {2, 5000, 5000, 0, N, N, 100000, 0},
                           {1, 9000, 5000, 0, N, N},
                           {3, 409000, 405000, 0, N, N, 400000, 0},
                           {1, 0, 0, 0, N, N}}},
        // Arcs a run cannot take: helical ones, arcs by radius, in the other planes, with an M
        // word; and a feed that changes on an arc, which it can.
        TRunCase{.Name = "other-arcs",
                 .Steps = {200, 100, 100},
                 .Lines = {{1, 0, 0, 0, N, N},
                           {2, 2000, 2000, -500, N, N, 2000, 0},
                           {2, 4000, 4000, -1000, N, N, 2000, 0},
                           {1, 5000, 4000, -1000, N, N},
                           {2, 7000, 6000, -1000, N, 25000, 2000, 0},
                           {2, 9000, 8000, -1000, N, N, N, N, 2000},
                           {3, 11000, 10000, -1000, N, N, N, N, 2000},
                           {2, 11000, 10000, 1000, N, N, 0, 0, N, 18},
                           {3, 11000, 12000, 3000, N, N, 0, 0, N, 19},
                           {1, 12000, 12000, 0, N, N},
                           {2, 14000, 14000, 0, N, N, 2000, 0},
                           {2, 14000, 14000, 0, 64 + 3, N, 2000, 0}}},
        // The two-level head takes its arcs one by one.
        TRunCase{.Name = "two-level-arcs",
                 .Steps = {200, 100, 100},
                 .TwoLevel = true,
                 .Lines = QuarterRows(0, 0, 3)},
        // Arcs after counts ahead of the grid point, and across the line a snapshot is taken
        // at.
        TRunCase{.Name = "ahead-arcs",
                 .Steps = {200, 100, 100},
                 .FirstLine = 1017,
                 .Acc = {9, -4, 2},
                 .Counted = true,
                 .FromMkm = {1, 2, 3},
                 .Lines = QuarterRows(2000, 1000, 4)},
        // Arcs straight after arcs, on steps that differ per axis and ends on none of the
        // grids, a run that starts with an arc at a snapshot's line and after a line with an M
        // word, and the same turns again: each arc starts where the one before it ended.
        TRunCase{.Name = "arcs-after-arcs",
                 .Steps = {16, 300, 77},
                 .FirstLine = 1021,
                 .Acc = {5, -3, 1},
                 .Counted = true,
                 .FromMkm = {1, 2, 3},
                 .Lines = {{1, 13, 7, 0, N, N},
                           {2, 2013, 2007, 0, N, N, 0, 2000},
                           {2, 4013, 4007, 0, N, N, 2000, 0},
                           {3, 6013, 6007, 0, N, N, 0, 2000},
                           {2, 8013, 8007, 0, N, N, 2000, 0},
                           {1, 8100, 8000, 0, 64 + 3, N},
                           {2, 10100, 10000, 0, N, N, 0, 2000},
                           {3, 12100, 12000, 0, N, N, 2000, 0},
                           {C, 12100, 12000, 0, N, N},
                           {2, 14100, 14000, 0, N, N, 0, 2000},
                           {3, 16100, 16000, 0, N, N, 2000, 0}}}),
    [](const ::testing::TestParamInfo<TRunCase>& info) {
      std::string n = info.param.Name;
      for (char& ch : n)
        if (ch == '-') ch = '_';
      return n;
    });

}  // namespace
