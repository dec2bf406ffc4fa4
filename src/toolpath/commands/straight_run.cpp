#include "toolpath/commands/straight_run.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "common/math/rounding.h"
#include "toolpath/commands/add_move.h"
#include "toolpath/commands/arc_setup.h"
#include "toolpath/commands/arc_shape.h"
#include "toolpath/commands/chord_run.h"
#include "toolpath/commands/feed_cmd.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/model/line_block.h"
#include "toolpath/model/vec_cmd.h"

namespace {

// The marker record's first word, as MakeSpecial(VCMD_LINE, 0) makes it and AddCmd takes it.
constexpr uint64_t kLineMarkerWord =
    uint64_t{VCMD_LINE} | uint64_t{static_cast<uint16_t>(VEC_SPECIAL)} << 32;

// One slot's count along the run: the grid point in steps, how far the count is ahead of it
// (a move adds its delta to both, so that stays), and the bounds less that, so that a grid
// point is held against them as the count against the bounds.
struct TSlotRun {
  int64_t Steps, Ahead, Lo, Hi;

  void Load(const TToolpath& t, int i) {
    Steps = t.GridSteps[i].Steps;
    Ahead = t.Acc[i] - Steps;
    Lo = int64_t{t.Min[i]} - Ahead;
    Hi = int64_t{t.Max[i]} - Ahead;
  }
  // The grid point moved to steps, the bounds as AddMoveCmd widens them.
  void MoveTo(int64_t steps) {
    Steps = steps;
    if (steps < Lo) {
      Lo = int64_t{ClampToInt(steps + Ahead)} - Ahead;
    } else if (steps > Hi) {
      Hi = int64_t{ClampToInt(steps + Ahead)} - Ahead;
    }
  }
  // The grid point moved to steps by chords whose ends lie within lo..hi, the bounds as
  // FinishChords widens them.
  void ChordsTo(int64_t steps, int64_t lo, int64_t hi) {
    Steps = steps;
    if (lo < Lo) Lo = int64_t{ClampToInt(lo + Ahead)} - Ahead;
    if (hi > Hi) Hi = int64_t{ClampToInt(hi + Ahead)} - Ahead;
  }
  int32_t Mkm(int64_t step) const { return StepsToMkm(Steps + Ahead, step); }
  void Store(TToolpath& t, int i) const {
    const int64_t step = t.StepDiv[i].D;
    t.Acc[i] = Steps + Ahead;
    t.Min[i] = static_cast<int32_t>(Lo + Ahead);
    t.Max[i] = static_cast<int32_t>(Hi + Ahead);
    t.GridPos[i] = Steps * step;
    t.GridSteps[i] = {Steps * step, Steps, step};
  }
};

// A centre of program coordinates (32-bit micrometres) lies within 2^35 of the origin in
// 1/16 micrometre, its grid point within half a step more: on steps of an int, always within a
// kept shape's reach, which the arcs of a run need not test.
static_assert(sizeof(TToolpath::Step[0]) <= 4 &&
              static_cast<double>(int64_t{1} << 36) <= kArcShapeReach);

// The chords of an arc in the XY plane by its centre whole from its kept shape, where ArcTo
// takes them so (its chords going in place, which the caller has found): null where ArcTo
// goes another way. The grid point the arc starts from is (gridA, gridB) in steps.
TArcChords* KeptArcChords(const TArcOnGrid& g, const TStepDiv& divA, const TStepDiv& divB,
                          int64_t gridA, int64_t gridB) {
  if (!ArcDrawsChords(g, divA, divB)) return nullptr;
  TArcShape* const shape = ShapeOfSetup(*g.Setup, divA, divB);
  if (!shape || shape->AnyOdd) return nullptr;
  return ArcChordsOf(*shape, gridA - g.CentreA, gridB - g.CentreB, g.EndA - g.CentreA,
                     g.EndB - g.CentreB);
}

}  // namespace

size_t StraightRunCmds(TToolpath& t, const TGenLine* lines, size_t count, TVecCmd& buffer) {
  t.RenewStepDivs();
  if (t.IsTwoLevelZ || !t.CmdSink || count == 0) return 0;
  for (int i = 0; i < 3; ++i) {
    const TToolpath::TGridSteps& g = t.GridSteps[i];
    if (g.Pos != t.GridPos[i] || g.Step != t.StepDiv[i].D) return 0;
  }
  const TStepDiv& div0 = t.StepDiv[0];
  const TStepDiv& div1 = t.StepDiv[1];
  const TStepDiv& div2 = t.StepDiv[2];
  const TStepDivPair divXy(div0, div1);
  const bool plungeSplits = t.FastPlungeZ != G_NONE;
  // The line end's steps, where an arc starts that comes before any move of the run.
  const int64_t lineEndSteps[2] = {div0.RoundHalfAwayNear(int64_t{t.LineEnd[0]} * 16),
                                   div1.RoundHalfAwayNear(int64_t{t.LineEnd[1]} * 16)};
  TSlotRun x, y, z;
  x.Load(t, 0);
  y.Load(t, 1);
  z.Load(t, 2);
  // A straight line or a marker writes a feed command and its record at most: room for all,
  // more taken where an arc's chords need it, what is left given back after.
  TCmdList& out = *t.CmdSink;
  TVecCmd* rec = out.Extend(2 * count);
  TVecCmd* roomEnd = rec + 2 * count;
  uint64_t w1 = uint64_t{static_cast<uint32_t>(t.PrevPosMkm[0])} |
                uint64_t{static_cast<uint32_t>(t.PrevPosMkm[1])} << 32;
  uint32_t fromZ = static_cast<uint32_t>(t.PrevPosMkm[2]);
  int curFeed = t.CurFeed;
  int zWithXy = 0;
  bool rapid = false;
  size_t k = 0;
  int arcs = 0;
  const TGState* lastMove = nullptr;
  for (; k < count; ++k) {
    const TGenLine& line = lines[k];
    if (k > 0 && line.State.Line % G_BLOCK_LINES == 0) break;
    const TGState& state = line.State;
    uint64_t w0;
    if (IsStraightLine(line)) {
      int64_t s0, s1;
      divXy.RoundNear(state.Pos, s0, s1);
      const int64_t s2 = div2.RoundHalfAwayNear(int64_t{state.Pos[2]} * 16);
      const int64_t d0 = s0 - x.Steps, d1 = s1 - y.Steps, d2 = s2 - z.Steps;
      const int64_t xy = d0 | d1;
      // A move of no steps (its marker), one beyond the word (in pieces) and a straight plunge
      // that may split go by MoveTo's own way.
      if ((xy | d2) == 0 ||
          (int{BeyondWord(d0)} | int{BeyondWord(d1)} | int{BeyondWord(d2)}) != 0 ||
          (xy == 0 && d2 < 0 && plungeSplits && s2 <= 0)) {
        break;
      }
      zWithXy += static_cast<int>((xy != 0) & (d2 != 0));
      x.MoveTo(s0);
      y.MoveTo(s1);
      z.MoveTo(s2);
      w0 = uint64_t{static_cast<uint16_t>(d0)} | uint64_t{static_cast<uint16_t>(d1)} << 16 |
           uint64_t{static_cast<uint16_t>(d2)} << 32;
      lastMove = &state;
    } else if (IsMarkerLine(line)) {
      w0 = kLineMarkerWord;
    } else if (IsRunArcLine(line)) {
      // A repeated arc whose chords go whole, as ArcTo writes them: its Z on the grid point it
      // stands on and within the bounds.
      const int64_t s2 = div2.RoundHalfAwayNear(int64_t{state.Pos[2]} * 16);
      if (s2 != z.Steps || z.Steps < z.Lo || z.Steps > z.Hi) break;
      // A move of the run left the grid point on its end rounded, which is the arc's start;
      // before the first, the start is the toolpath's line end.
      const int32_t* const from = lastMove ? lastMove->Pos : t.LineEnd;
      const int32_t start[2] = {from[0], from[1]};
      const int32_t end[2] = {state.Pos[0], state.Pos[1]};
      const int32_t centre[2] = {static_cast<int32_t>(int64_t{start[0]} + state.Ijk[0]),
                                 static_cast<int32_t>(int64_t{start[1]} + state.Ijk[1])};
      const TArcOnGrid g = ArcOnGridFrom(div0, div1, divXy, lastMove ? x.Steps : lineEndSteps[0],
                                         lastMove ? y.Steps : lineEndSteps[1], start, end, centre,
                                         state.Motion == 3);
      TArcChords* const chords = KeptArcChords(g, div0, div1, x.Steps, y.Steps);
      if (!chords) break;
      const size_t n = chords->Words.size();
      const size_t room = n + 1 + 2 * (count - k);
      if (static_cast<size_t>(roomEnd - rec) < room) {
        // Room for several more such arcs, so that the next ones find it.
        const size_t more = room + 8 * (n + 1);
        out.Trim(out.size() - static_cast<size_t>(roomEnd - rec));
        rec = out.Extend(more);
        roomEnd = rec + more;
      }
      const uint64_t lineWord = uint64_t{static_cast<uint32_t>(state.Line) & VEC_LINE_MASK} << 32;
      if (state.Feed != curFeed) {
        // A feed that changes goes before the first chord that moves, at its start, as the
        // chords one by one would send it; the rest go in place in it.
        curFeed = state.Feed;
        if (curFeed > 0)
          PutCmdWords(*rec++, FeedCmdWord(curFeed, false), w1, uint64_t{fromZ} | lineWord);
      }
      TChordRun run;
      run.StepX = div0.D;
      run.StepY = div1.D;
      run.AheadX = x.Ahead;
      run.AheadY = y.Ahead;
      run.PosZ = z.Mkm(div2.D);
      run.Rapid = false;
      run.FirstW1 = w1;
      run.FirstW2 = uint64_t{fromZ} | lineWord;
      run.ChordW2 = uint64_t{static_cast<uint32_t>(run.PosZ)} | lineWord;
      w1 = WriteKeptArcChords(rec, run, *chords, g.CentreA, g.CentreB);
      rec += n;
      x.ChordsTo(g.CentreA + chords->A[n - 1], g.CentreA + chords->LoA, g.CentreA + chords->HiA);
      y.ChordsTo(g.CentreB + chords->B[n - 1], g.CentreB + chords->LoB, g.CentreB + chords->HiB);
      fromZ = static_cast<uint32_t>(run.PosZ);
      rapid = false;
      ++arcs;
      lastMove = &state;
      continue;
    } else {
      break;
    }
    rapid = state.Motion == 0;
    const int feed = state.Motion == 0 || state.Motion == 74 ? state.FastFeed : state.Feed;
    const uint32_t lineWord =
        (static_cast<uint32_t>(state.Line) & VEC_LINE_MASK) | (rapid ? VEC_RAPID_BIT : 0);
    const uint64_t w2 = uint64_t{fromZ} | uint64_t{lineWord} << 32;
    if (feed != curFeed) {
      // A feed that changes goes first as its own command, at the line's start and line.
      curFeed = feed;
      if (feed > 0) PutCmdWords(*rec++, FeedCmdWord(feed, rapid), w1, w2);
    }
    PutCmdWords(*rec++, w0, w1, w2);
    // The next record starts where the count stands, a marker's as well.
    w1 = uint64_t{static_cast<uint32_t>(x.Mkm(div0.D))} |
         uint64_t{static_cast<uint32_t>(y.Mkm(div1.D))} << 32;
    fromZ = static_cast<uint32_t>(z.Mkm(div2.D));
  }
  out.Trim(out.size() - static_cast<size_t>(roomEnd - rec));
  if (k == 0) return 0;
  // The last record is the last line's move or marker: a feed command goes before it.
  buffer = rec[-1];
  x.Store(t, 0);
  y.Store(t, 1);
  z.Store(t, 2);
  t.PosMkm[0] = t.PrevPosMkm[0] = static_cast<int32_t>(static_cast<uint32_t>(w1));
  t.PosMkm[1] = t.PrevPosMkm[1] = static_cast<int32_t>(static_cast<uint32_t>(w1 >> 32));
  t.PosMkm[2] = t.PrevPosMkm[2] = static_cast<int32_t>(fromZ);
  t.IsRapid = t.PrevRapid = rapid;
  t.CurFeed = curFeed;
  if (lastMove) {
    t.ZMinCopy = t.Min[2];
    t.ZMaxCopy = t.Max[2];
    t.NZWithXyMoves += zWithXy;
    t.NArcs += arcs;
    for (int i = 0; i < 3; ++i) t.LineEnd[i] = lastMove->Pos[i];
  }
  return k;
}
