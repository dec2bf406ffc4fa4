// Arcs of G2 and G3 as chords: each chord's end lies on the circle, and the chords are as many
// as keep the arc within about one step of the circle.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "common/math/arc_geometry.h"
#include "common/math/rounding.h"
#include "toolpath/commands/arc_setup.h"
#include "toolpath/commands/arc_shape.h"
#include "toolpath/commands/arc_turn.h"
#include "toolpath/commands/chord_ends.h"
#include "toolpath/commands/chord_run.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/gcode/gcode_number.h"
#include "toolpath/model/toolpath.h"

namespace {

// The drive slots of a plane's two axes and of its third axis.
struct TPlaneSlots {
  int A, B, C;
};

// The chord ends of an arc from a kept shape, shifted by the centre's steps; an odd end and
// the arc's own end come from its own chord ends, as At gives them.
struct TShapedEnds {
  const TArcShape* Shape;
  TChordEnds& Own;
  int64_t CentreA, CentreB;  // in steps

  int Run(int64_t k, int64_t last, int64_t* a, int64_t* b, int count) {
    int i = 0;
    for (; i < count && k + i <= last; ++i) {
      const int64_t j = k + i;
      if (j >= Shape->N || Shape->Odd[j - 1]) {
        Own.At(j, a[i], b[i]);
        continue;
      }
      a[i] = CentreA + Shape->A[j - 1];
      b[i] = CentreB + Shape->B[j - 1];
    }
    return i;
  }
};

// The chords k.. of an arc in the XY plane appended as MoveToGrid and AddCmd would append them,
// where a chord changes nothing but the X and Y position and bounds: the third axis stands on
// its grid point, the feed is the one in force, the head has all three axes and the commands go
// to a worker's list. Stops before a chord that needs more (a delta beyond the word) and
// answers the chord it stopped at; 'appended' set when a chord made a command.
template <class TEnds>
int64_t AppendChordsXY(TToolpath& t, const TGState& state, TEnds& ends, int64_t k, int64_t last,
                       int64_t stepsZ, TVecCmd& buffer, int& appended) {
  if (!ChordsInPlace(t, state, stepsZ)) return k;
  const TChordRun run = ChordRunOf(t, state);
  int64_t gridX = t.GridSteps[0].Steps, gridY = t.GridSteps[1].Steps;
  uint64_t w1 = run.FirstW1;
  uint64_t w2 = run.FirstW2;
  // Room for every chord left, given back after: the records are written in place, without
  // the list's own bounds check at each.
  TCmdList& out = *t.CmdSink;
  const size_t start = out.size();
  TVecCmd* const first = out.Extend(static_cast<size_t>(last - k + 1));
  TVecCmd* rec = first;
  // The chord ends come in runs worked out ahead, each run's arithmetic apart from the
  // records written. The bounds take the least and greatest end of the chords written, after
  // each run: a chord that moves nothing ends where the one before it did, or, before the
  // first that moves, at the arc's start, which is no chord's end.
  constexpr int kRun = 32;
  int64_t endsX[kRun], endsY[kRun];
  const int64_t startX = gridX, startY = gridY;
  int64_t loX = INT64_MAX, hiX = INT64_MIN, loY = INT64_MAX, hiY = INT64_MIN;
  bool stopped = false;
  while (k <= last && !stopped) {
    const int have = ends.Run(k, last, endsX, endsY, kRun);
    const bool movedBefore = rec != first;
    int used = 0;
    for (; used < have; ++used) {
      const int64_t x = endsX[used], y = endsY[used];
      const int64_t dx = x - gridX, dy = y - gridY;
      // Either delta beyond the word: the offset sum leaves 0..2 * VEC_MAX_DELTA.
      constexpr uint64_t kSpan = 2 * uint64_t{VEC_MAX_DELTA};
      if ((static_cast<uint64_t>(dx + VEC_MAX_DELTA) > kSpan) |
          (static_cast<uint64_t>(dy + VEC_MAX_DELTA) > kSpan)) {
        stopped = true;
        break;
      }
      if ((dx | dy) == 0) continue;
      const uint64_t w0 = uint64_t{static_cast<uint16_t>(dx)} | uint64_t{static_cast<uint16_t>(dy)}
                                                                    << 16;
      PutCmdWords(*rec++, w0, w1, w2);
      w1 = ChordEndWord(run, x, y);
      w2 = run.ChordW2;
      gridX = x;
      gridY = y;
    }
    int i = 0;
    if (!movedBefore) {
      while (i < used && endsX[i] == startX && endsY[i] == startY) ++i;
    }
    for (; i < used; ++i) {
      loX = std::min(loX, endsX[i]);
      hiX = std::max(hiX, endsX[i]);
      loY = std::min(loY, endsY[i]);
      hiY = std::max(hiY, endsY[i]);
    }
    k += used;
  }
  const size_t written = static_cast<size_t>(rec - first);
  if (written > 0) buffer = rec[-1];
  out.Trim(start + written);
  if (written == 0) return k;
  appended = 1;
  FinishChords(t, run, gridX, gridY, loX, hiX, loY, hiY, w1);
  return k;
}

// An arc's chords whole from its shape's, shifted by the centre's steps, where they go in
// place as AppendChordsXY would write them.
void AppendArcChords(TToolpath& t, const TGState& state, TArcChords& chords, int64_t centreA,
                     int64_t centreB, TVecCmd& buffer) {
  const TChordRun run = ChordRunOf(t, state);
  const size_t count = chords.Words.size();
  TVecCmd* const rec = t.CmdSink->Extend(count);
  const uint64_t w1 = WriteKeptArcChords(rec, run, chords, centreA, centreB);
  buffer = rec[count - 1];
  FinishChords(t, run, centreA + chords.A[count - 1], centreB + chords.B[count - 1],
               centreA + chords.LoA, centreA + chords.HiA, centreB + chords.LoB,
               centreB + chords.HiB, w1);
}

// The arc in the plane of the slots A and B, the third axis C: the slots are constants, so that
// the arc's figures stay in registers rather than go through slots worked out at run time.
template <int A, int B, int C>
int ArcInPlane(TToolpath& t, TGState& state, TVecCmd& buffer, bool byRadius) {
  constexpr TPlaneSlots s = {A, B, C};
  const int32_t start[2] = {t.LineEnd[s.A], t.LineEnd[s.B]};
  const int32_t end[2] = {state.Pos[s.A], state.Pos[s.B]};
  int32_t centre[2];
  if (byRadius) {
    ArcCentreFromRadius(state.Motion, start, end, state.R, centre);
  } else {
    centre[0] = static_cast<int32_t>(static_cast<int64_t>(start[0]) + state.Ijk[s.A]);
    centre[1] = static_cast<int32_t>(static_cast<int64_t>(start[1]) + state.Ijk[s.B]);
  }
  t.RenewStepDivs();
  const TStepDiv& divA = t.StepDiv[s.A];
  const TStepDiv& divB = t.StepDiv[s.B];
  const int64_t stepA = divA.D, stepB = divB.D;
  const TArcOnGrid g = ArcOnGrid(divA, divB, start, end, centre, state.Motion == 3);
  const int64_t endA = g.EndA, endB = g.EndB;
  const int64_t centreStepsA = g.CentreA, centreStepsB = g.CentreB;
  const int64_t ca = centreStepsA * stepA, cb = centreStepsB * stepB;
  TArcSetup& setup = *g.Setup;
  if (ArcDrawsChords(g, divA, divB)) {
    const double r = setup.R, a0 = setup.A0, sweep = setup.Sweep;
    // The third axis stays where the line ends.
    int64_t p[3];
    p[s.C] = t.StepDiv[s.C].RoundHalfAwayNear(int64_t{state.Pos[s.C]} * 16);
    const bool xy = s.A == 0 && s.B == 1;
    const double reach = static_cast<double>(std::max(std::abs(ca), std::abs(cb)));
    TArcShape* const shape =
        xy && t.CmdSink && reach <= kArcShapeReach ? ShapeOfSetup(setup, divA, divB) : nullptr;
    if (shape && !shape->AnyOdd && ChordsInPlace(t, state, p[2])) {
      TArcChords* const chords = ArcChordsOf(*shape, t.GridSteps[0].Steps - centreStepsA,
                                             t.GridSteps[1].Steps - centreStepsB,
                                             endA - centreStepsA, endB - centreStepsB);
      if (chords) {
        AppendArcChords(t, state, *chords, centreStepsA, centreStepsB, buffer);
        return 1;
      }
    }
    const double stepLen = static_cast<double>(stepA > stepB ? stepA : stepB);
    const TArcTurn& turn = ArcTurnOf(r, sweep, stepLen, a0);
    const int64_t n = turn.N;
    int appended = 0;
    const int64_t last = n > 1 ? n : 1;
    TChordEnds ends{divA,
                    divB,
                    a0,
                    turn.AngleStep,
                    turn.TurnCos,
                    turn.TurnSin,
                    r,
                    static_cast<double>(ca),
                    static_cast<double>(cb),
                    n,
                    endA,
                    endB};
    if (n > 1) ends.Seed(1, turn.FirstCos, turn.FirstSin);
    // The chord ends in steps.
    TShapedEnds shaped{shape, ends, centreStepsA, centreStepsB};
    for (int64_t k = 1; k <= last; ++k) {
      if (shape) {
        k = AppendChordsXY(t, state, shaped, k, last, p[2], buffer, appended);
        if (k > last) break;
      } else if (xy) {
        k = AppendChordsXY(t, state, ends, k, last, p[2], buffer, appended);
        if (k > last) break;
      }
      ends.At(k, p[s.A], p[s.B]);
      appended |= t.MoveToGrid(state, p, buffer, true);
    }
    if (appended) return 1;
  }
  // A degenerate arc goes to its end point in a straight move.
  return t.MoveTo(state, int64_t{state.Pos[0]} * 16, int64_t{state.Pos[1]} * 16,
                  int64_t{state.Pos[2]} * 16, buffer, true);
}

}  // namespace

int TToolpath::ArcTo(TGState& state, TVecCmd& buffer, bool byRadius) {
  if (state.Plane == 18) return ArcInPlane<0, 2, 1>(*this, state, buffer, byRadius);
  if (state.Plane == 19) return ArcInPlane<1, 2, 0>(*this, state, buffer, byRadius);
  return ArcInPlane<0, 1, 2>(*this, state, buffer, byRadius);
}
