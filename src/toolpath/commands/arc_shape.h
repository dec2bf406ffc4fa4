#pragma once
// The chord ends of an arc as steps from its centre's, which stay the same wherever the centre
// lies on the step grid. A program's arcs repeat (the same fillet, the same turn between rows),
// so each thread keeps its last few arcs' ends: an arc of the same radius, start angle, sweep
// and steps takes them shifted by its centre's steps, without turning a cosine and rounding a
// point at every chord; and one that starts and ends where the last of its shape did, relative
// to the centre, takes that one's chords whole.

#include <cstdint>
#include <vector>

#include "toolpath/commands/arc_turn.h"
#include "toolpath/model/step_divider.h"

// Two 64-bit lanes, added and shifted each on its own in one instruction.
using TLanePair = uint64_t __attribute__((vector_size(16)));

// The chords of an arc of a shape from one start to one end, as steps from the centre's: those
// that move, each as its record's first word (the deltas) and its end; the least and greatest
// end of each slot.
struct TArcChords {
  int64_t StartA = 0, StartB = 0, EndA = 0, EndB = 0;
  std::vector<uint64_t> Words;
  std::vector<int64_t> A, B;
  int64_t LoA = 0, HiA = 0, LoB = 0, HiB = 0;
  bool Whole = false;  // every chord within a command's word and at least one moving
  // The ends times the steps, for one pair of steps (ChordEndSpansOf): per chord A * stepA and
  // B * stepB, two's complement, side by side; StepA 0 while none are worked out.
  std::vector<TLanePair> EndSpans;
  int64_t StepA = 0, StepB = 0;
};

// The ends of chords 1..N-1 (the last chord ends at the arc's own end): A and B in steps from
// the centre's, except where Odd is set, whose end depends on where the centre lies.
struct TArcShape {
  int64_t N = 0;
  std::vector<int32_t> A, B;
  std::vector<uint8_t> Odd;
  bool AnyOdd = false;
  bool HasChords = false;
  TArcChords Chords;  // of the last start and end asked
  // New each time the thread makes the shape over: a pointer kept with it is still this shape
  // while the two agree.
  uint64_t Serial = 0;
};

// How far from the origin, in 1/16 micrometre, a centre may lie for its arc to take a kept
// shape: beyond any point of a program, whose coordinates are 32-bit micrometres.
constexpr double kArcShapeReach = 137438953472.0;  // 2^37

// The shape of an arc of radius r (1/16 micrometre) from the angle a0 through the sweep, on the
// steps of divA and divB, its chords as ArcTurnOf gives them with the larger step; valid until
// the thread asks again. Null where none is kept: an arc of too many chords or too large a
// radius for the thread to hold, or one whose ends are mostly odd.
TArcShape* ArcShapeOf(const TStepDiv& divA, const TStepDiv& divB, double r, double sweep,
                      double a0);

// The shape's chords from the start to the end worked out anew, as ArcChordsOf answers them.
TArcChords* NewArcChords(TArcShape& shape, int64_t startA, int64_t startB, int64_t endA,
                         int64_t endB);

// The chords of an arc of the shape, none odd, from the start to the end (steps from the
// centre's); null where a chord's delta is beyond a command's word or no chord moves. Those
// of the last start and end asked are taken inline, a repeated arc's common case.
inline TArcChords* ArcChordsOf(TArcShape& shape, int64_t startA, int64_t startB, int64_t endA,
                               int64_t endB) {
  if (shape.AnyOdd) return nullptr;
  TArcChords& c = shape.Chords;
  if (shape.HasChords && c.StartA == startA && c.StartB == startB && c.EndA == endA &&
      c.EndB == endB) {
    return c.Whole ? &c : nullptr;
  }
  return NewArcChords(shape, startA, startB, endA, endB);
}

// The chords' EndSpans for the steps worked out anew.
const TLanePair* NewChordEndSpans(TArcChords& chords, int64_t stepA, int64_t stepB);

// The chords' EndSpans for the steps: a centre whose count times each step is c has its
// chords end at c plus these, in 1/16 micrometre. Kept until the chords or the steps change.
inline const TLanePair* ChordEndSpansOf(TArcChords& chords, int64_t stepA, int64_t stepB) {
  if (chords.StepA == stepA && chords.StepB == stepB) return chords.EndSpans.data();
  return NewChordEndSpans(chords, stepA, stepB);
}
