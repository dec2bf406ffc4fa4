#pragma once
// What a read in path mode builds instead of commands: the program's moves as a vector path in
// micrometres with Y negated (the screen's Y grows downwards). Runs of one kind (lines or Bezier
// points) gather in a buffer and join the path when the kind changes or the buffer fills.

#include <cstdint>
#include <vector>

#include "document/vectors/vector_path.h"

// Kinds of a run.
constexpr int PATH_RUN_NONE = 0;     // after a rapid move
constexpr int PATH_RUN_LINES = 1;
constexpr int PATH_RUN_BEZIER = 5;
// The points a run buffer holds at most.
constexpr int PATH_RUN_POINTS = 65536;

struct TPathImport {
  bool Active = false;
  TVecPath Path;
  std::vector<TPointF> Run;
  int Kind = PATH_RUN_NONE;
  bool NewFigure = true;  // the next run added starts a figure of its own
  int32_t Last[2] = {};   // micrometres, Y negated
  int32_t LastZ = 0;
  int ZWithXyMoves = 0;

  // Empty, active, at the origin.
  void Begin() {
    *this = TPathImport{};
    Run.reserve(PATH_RUN_POINTS);
    Active = true;
  }
};
