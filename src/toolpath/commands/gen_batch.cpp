#include "toolpath/commands/gen_batch.h"

#include <utility>

#include "common/math/arc_geometry.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/commands/straight_line.h"
#include "toolpath/commands/straight_run.h"
#include "toolpath/model/line_block.h"
#include "toolpath/model/toolpath.h"

void TGenBatch::Start(const TGState& entry) {
  LinesEnd = Lines;
  Entry = entry;
  LastRadiusArc = -1;
}

void GenerateBatch(TToolpath& gen, TGenBatch& batch, const TGenState& entry) {
  GenerateBatch(gen, batch, batch, entry);
}

void GenerateBatch(TToolpath& gen, const TGenBatch& in, TGenBatch& b, const TGenState& entry) {
  gen.LoadGenState(entry);
  for (int i = 0; i < 3; ++i) gen.Min[i] = gen.Max[i] = 0;
  gen.ZMinCopy = gen.ZMaxCopy = 0;
  gen.NArcs = gen.NSplines = gen.NZWithXyMoves = 0;
  gen.IsRapid = false;
  b.Cmds.clear();
  b.Snapshots.clear();
  gen.CmdSink = &b.Cmds;

  // The radius an arc changed stays in the state until the next arc by radius, so snapshots
  // carry it; the reader's own state never saw that change. A snapshot is the state after the
  // line before, which is that line's own with the radius it left.
  int32_t r = entry.R;
  const TGState* prev = &in.Entry;
  TVecCmd buffer{};
  TGWords words;
  InitGWords(words);
  const TGenLine* const lines = in.Lines;
  const auto count = static_cast<size_t>(in.Count());
  for (size_t i = 0; i < count;) {
    const TGenLine& line = lines[i];
    if (line.State.Line % G_BLOCK_LINES == 0) {
      TGState snapshot = *prev;
      snapshot.R = r;
      snapshot.Line = line.State.Line;
      snapshot.Offset = line.State.Offset;
      b.Snapshots.push_back(snapshot);
    }
    if (IsStraightLine(line) || IsMarkerLine(line) || IsRunArcLine(line)) {
      // Straight lines, markers and repeated arcs in a row go together up to the next
      // snapshot's line; the line that stops them, or one they cannot start with, goes on its
      // own.
      const size_t run = StraightRunCmds(gen, lines + i, count - i, buffer);
      if (run > 0) {
        i += run;
        prev = &lines[i - 1].State;
        continue;
      }
      if (IsStraightLine(line)) {
        StraightLineCmds(gen, line.State, buffer);
        prev = &line.State;
        ++i;
        continue;
      }
    }
    prev = &line.State;
    ++i;
    TGState state = line.State;
    if (!IsRadiusArc(line.Motion, line.R)) state.R = r;
    words.W[GW_MOTION] = line.Motion;
    words.W[GW_R] = line.R;
    words.W[GW_M] = line.M;
    words.W[GW_P] = line.P;
    words.W[GW_S] = line.S;
    gen.GenerateLineCmds(words, state, buffer);
    r = state.R;
  }
  gen.CmdSink = nullptr;

  b.Exit = gen.SaveGenState(r);
  b.NArcs = gen.NArcs;
  b.NSplines = gen.NSplines;
  b.NZWithXyMoves = gen.NZWithXyMoves;
  for (int i = 0; i < 3; ++i) {
    b.Min[i] = gen.Min[i];
    b.Max[i] = gen.Max[i];
  }
  b.IsRapid = gen.IsRapid;
  if (gen.NSplines > 0) std::swap(b.Points, gen.Points);
  else b.Points.clear();
}

TGenState GuessGenStateAfter(const TToolpath& tp, const TGenBatch& b, const TGenState& before) {
  TGenState g = before;
  const int count = b.Count();
  if (count == 0) return g;
  const TGState& s = b.Lines[count - 1].State;
  for (int i = 0; i < 3; ++i) {
    g.GridPos[i] = SnapToStep(int64_t{s.Pos[i]} * 16, tp.Step[i]);
    g.LineEnd[i] = s.Pos[i];
  }
  g.CurFeed = s.Motion == 0 || s.Motion == 74 ? s.FastFeed : s.Feed;
  g.Acc[0] = g.GridPos[0] / tp.Step[0];
  g.Acc[1] = g.GridPos[1] / tp.Step[1];
  if (!tp.IsTwoLevelZ) {
    g.Acc[2] = g.GridPos[2] / tp.Step[2];
  } else {
    // The two-level head's Z is up (1) or down (0): the direction of the last Z move. Only
    // this head asks for it, so the lines are looked back over here, not checked as kept.
    auto z = [&](int k) { return k < 0 ? b.Entry.Pos[2] : b.Lines[k].State.Pos[2]; };
    for (int k = count - 1; k >= 0; --k) {
      if (z(k) == z(k - 1)) continue;
      const int64_t to = SnapToStep(int64_t{z(k)} * 16, tp.Step[2]);
      const int64_t from = SnapToStep(int64_t{z(k - 1)} * 16, tp.Step[2]);
      if (to != from) {
        g.Acc[2] = to > from ? 1 : 0;
        break;
      }
    }
  }
  for (int i = 0; i < 3; ++i) g.PrevPosMkm[i] = StepsToMkm(g.Acc[i], tp.Step[i]);
  if (b.LastRadiusArc >= 0) {
    const int k = b.LastRadiusArc;
    const TGenLine& arc = b.Lines[k];
    const int32_t* start = k > 0 ? b.Lines[k - 1].State.Pos : before.LineEnd;
    const int plane = arc.State.Plane;
    const int a = plane == 19 ? 1 : 0, c = plane == 17 ? 1 : 2;
    const int32_t from[2] = {start[a], start[c]};
    const int32_t to[2] = {arc.State.Pos[a], arc.State.Pos[c]};
    int32_t r = arc.State.R;
    int32_t centre[2];
    ArcCentreFromRadius(arc.Motion, from, to, r, centre);
    g.R = r;
  }
  return g;
}
