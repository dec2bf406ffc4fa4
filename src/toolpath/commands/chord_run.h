#pragma once
// What an arc's chords share when they go to a worker's list as records written in place:
// whether they may (each changes nothing but the X and Y position and bounds), what they start
// from, and the state they leave, as MoveToGrid and AddCmd would leave it.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "common/math/rounding.h"
#include "toolpath/commands/arc_shape.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/model/vec_cmd.h"

// The third axis stands on its grid point (stepsZ), the feed is the one in force, the head has
// all three axes and the commands go to a worker's list.
inline bool ChordsInPlace(const TToolpath& t, const TGState& state, int64_t stepsZ) {
  const int feed = state.Motion == 0 || state.Motion == 74 ? state.FastFeed : state.Feed;
  for (int i = 0; i < 3; ++i) {
    const TToolpath::TGridSteps& g = t.GridSteps[i];
    if (g.Pos != t.GridPos[i] || g.Step != t.StepDiv[i].D) return false;
  }
  return t.CmdSink && !t.IsTwoLevelZ && feed == t.CurFeed && t.GridSteps[2].Steps == stepsZ &&
         t.Acc[2] >= t.Min[2] && t.Acc[2] <= t.Max[2];
}

// The chords' start: their steps, how far the count is ahead of the grid point (a chord moves
// the count by its delta and the grid point to its end, so the count stays the grid point plus
// what it was ahead of it at the arc's start), and the records' second and third words of the
// first chord and of every one after it (X and Y in micrometres; Z, the one the line ends at
// from the first chord on, and the line).
struct TChordRun {
  int64_t StepX, StepY, AheadX, AheadY;
  int32_t PosZ;
  bool Rapid;
  uint64_t FirstW1, FirstW2, ChordW2;
};

inline TChordRun ChordRunOf(const TToolpath& t, const TGState& state) {
  TChordRun run;
  run.StepX = t.Step[0];
  run.StepY = t.Step[1];
  run.AheadX = t.Acc[0] - t.GridSteps[0].Steps;
  run.AheadY = t.Acc[1] - t.GridSteps[1].Steps;
  run.PosZ = StepsToMkm(t.Acc[2], t.Step[2]);
  run.Rapid = state.Motion == 0;
  const uint64_t lineWord = uint64_t{(static_cast<uint32_t>(state.Line) & VEC_LINE_MASK) |
                                     (run.Rapid ? VEC_RAPID_BIT : 0)}
                            << 32;
  run.FirstW1 = uint64_t{static_cast<uint32_t>(t.PrevPosMkm[0])} |
                uint64_t{static_cast<uint32_t>(t.PrevPosMkm[1])} << 32;
  run.FirstW2 = uint64_t{static_cast<uint32_t>(t.PrevPosMkm[2])} | lineWord;
  run.ChordW2 = uint64_t{static_cast<uint32_t>(run.PosZ)} | lineWord;
  return run;
}

// The second word of the record after a chord that ends on the grid point (x, y).
inline uint64_t ChordEndWord(const TChordRun& run, int64_t x, int64_t y) {
  return uint64_t{static_cast<uint32_t>(StepsToMkm(x + run.AheadX, run.StepX))} |
         uint64_t{static_cast<uint32_t>(StepsToMkm(y + run.AheadY, run.StepY))} << 32;
}

// The second word of a record from the counts of its X and Y in 1/16 micrometre, side by side
// and neither negative: each shifted down to micrometres and its low 32 bits taken, as
// StepsToMkm's truncation gives them there.
inline uint64_t MicrometreHalves(TLanePair counts) {
  using THalves = uint32_t __attribute__((vector_size(16)));
  const THalves h = std::bit_cast<THalves>(counts >> 4);
  return std::bit_cast<uint64_t>(__builtin_shufflevector(h, h, 0, 2));
}

// The records of an arc's chords from its shape's, their ends shifted by the centre's steps;
// answers the second word of the record after them.
inline uint64_t WriteArcChords(TVecCmd* rec, const TChordRun& run, const TArcChords& chords,
                               int64_t centreA, int64_t centreB) {
  const size_t count = chords.Words.size();
  const uint64_t* const words = chords.Words.data();
  const int64_t* const a = chords.A.data();
  const int64_t* const b = chords.B.data();
  uint64_t w1 = run.FirstW1;
  uint64_t w2 = run.FirstW2;
  for (size_t i = 0; i < count; ++i) {
    PutCmdWords(rec[i], words[i], w1, w2);
    w1 = ChordEndWord(run, centreA + a[i], centreB + b[i]);
    w2 = run.ChordW2;
  }
  return w1;
}

// WriteArcChords where every chord's end is at or right of and above the origin: there the
// division by 16 truncates as the shift does, and each end is the centre's count times the
// step plus the shape's end times the step; both slots' sums and shifts go side by side. A
// kept arc has at least one chord.
inline uint64_t WriteArcChordsNotNegative(TVecCmd* rec, const TChordRun& run, TArcChords& chords,
                                          int64_t centreA, int64_t centreB) {
  const TLanePair base = {static_cast<uint64_t>((centreA + run.AheadX) * run.StepX),
                          static_cast<uint64_t>((centreB + run.AheadY) * run.StepY)};
  const TLanePair* const spans = ChordEndSpansOf(chords, run.StepX, run.StepY);
  const size_t count = chords.Words.size();
  const uint64_t* const words = chords.Words.data();
  // The chords' third word held in a register: the records' stores could be any memory, the
  // run's among it, and would have it read again at each.
  const uint64_t chordW2 = run.ChordW2;
  PutCmdWords(rec[0], words[0], run.FirstW1, run.FirstW2);
  uint64_t w1 = MicrometreHalves(base + spans[0]);
#pragma GCC unroll 2
  for (size_t i = 1; i < count; ++i) {
    PutCmdWords(rec[i], words[i], w1, chordW2);
    w1 = MicrometreHalves(base + spans[i]);
  }
  return w1;
}

// The records of an arc's chords whole from its shape's, shifted by the centre's steps, into
// the room at rec; answers the second word of the record after them.
inline uint64_t WriteKeptArcChords(TVecCmd* rec, const TChordRun& run, TArcChords& chords,
                                   int64_t centreA, int64_t centreB) {
  // The least end of each slot is the shape's least shifted by the centre.
  const bool notNegative =
      centreA + chords.LoA + run.AheadX >= 0 && centreB + chords.LoB + run.AheadY >= 0;
  return notNegative ? WriteArcChordsNotNegative(rec, run, chords, centreA, centreB)
                     : WriteArcChords(rec, run, chords, centreA, centreB);
}

// The state once chords are written ending on the grid point (gridX, gridY), their ends
// within lo..hi in steps, the next record's second word w1.
inline void FinishChords(TToolpath& t, const TChordRun& run, int64_t gridX, int64_t gridY,
                         int64_t loX, int64_t hiX, int64_t loY, int64_t hiY, uint64_t w1) {
  t.Acc[0] = gridX + run.AheadX;
  t.Acc[1] = gridY + run.AheadY;
  // The bounds are counts: each is the least or greatest of the one before and the counts the
  // chords reached, held to the int range as every move holds them (a bound within the range
  // moves only to a count beyond it, which the range holds no nearer).
  const int64_t lo[2] = {loX + run.AheadX, loY + run.AheadY};
  const int64_t hi[2] = {hiX + run.AheadX, hiY + run.AheadY};
  for (int i = 0; i < 2; ++i) {
    if (lo[i] < t.Min[i]) t.Min[i] = ClampToInt(lo[i]);
    if (hi[i] > t.Max[i]) t.Max[i] = ClampToInt(hi[i]);
  }
  t.ZMinCopy = t.Min[2];
  t.ZMaxCopy = t.Max[2];
  t.PosMkm[0] = t.PrevPosMkm[0] = static_cast<int32_t>(static_cast<uint32_t>(w1));
  t.PosMkm[1] = t.PrevPosMkm[1] = static_cast<int32_t>(static_cast<uint32_t>(w1 >> 32));
  t.PosMkm[2] = t.PrevPosMkm[2] = run.PosZ;
  t.IsRapid = t.PrevRapid = run.Rapid;
  t.GridPos[0] = gridX * run.StepX;
  t.GridPos[1] = gridY * run.StepY;
  t.GridSteps[0] = {gridX * run.StepX, gridX, run.StepX};
  t.GridSteps[1] = {gridY * run.StepY, gridY, run.StepY};
}
