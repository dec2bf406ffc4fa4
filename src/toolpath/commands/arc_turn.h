#pragma once
// What an arc's chords take from its radius, sweep and step alone: how many chords, the angle
// each turns and its cosine and sine; and, from the start angle as well, the cosine and sine
// of the first chord's end. A program's arcs repeat (the same fillet, the same turn between
// rows), so each thread keeps its last few arcs' figures: a repeated arc takes them without the
// library's inverse cosine, sines and cosines, which cost more than the rest of a short arc.

#include <cstdint>

struct TArcTurn {
  int64_t N = 0;  // chords; 0 when the arc is shorter than one
  double AngleStep = 0, TurnCos = 1, TurnSin = 0;
  double FirstCos = 1, FirstSin = 0;  // of a0 + AngleStep
};

// The figures of an arc of radius r (more than 0) and the sweep, with stepLen the larger step
// of its plane, starting at the angle a0; valid until the thread asks again.
const TArcTurn& ArcTurnOf(double r, double sweep, double stepLen, double a0);
