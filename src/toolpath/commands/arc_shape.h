#pragma once
// The chord ends of an arc as steps from its centre's, which stay the same wherever the centre
// lies on the step grid. A program's arcs repeat (the same fillet, the same turn between rows),
// so each thread keeps its last few arcs' ends: an arc of the same radius, start angle, chords
// and steps takes them shifted by its centre's steps, without turning a cosine and rounding a
// point at every chord.

#include <cstdint>

#include "toolpath/commands/arc_turn.h"
#include "toolpath/model/step_divider.h"

// The ends of chords 1..N-1 (the last chord ends at the arc's own end): A and B in steps from
// the centre's, except where Odd is set, whose end depends on where the centre lies.
struct TArcShape {
  int64_t N = 0;
  const int32_t* A = nullptr;
  const int32_t* B = nullptr;
  const uint8_t* Odd = nullptr;
};

// How far from the origin, in 1/16 micrometre, a centre may lie for its arc to take a kept
// shape: beyond any point of a program, whose coordinates are 32-bit micrometres.
constexpr double kArcShapeReach = 137438953472.0;  // 2^37

// The shape of an arc of radius r (1/16 micrometre) from the angle a0 with the turn's chords,
// on the steps of divA and divB; valid until the thread asks again. Null where none is kept:
// an arc of too many chords or too large a radius for the thread to hold.
const TArcShape* ArcShapeOf(const TStepDiv& divA, const TStepDiv& divB, double r, double a0,
                            const TArcTurn& turn);
