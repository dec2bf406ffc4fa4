#pragma once
// The records of the scanned surface's triangle mesh and of a toolpath move crossing it.

#include <cstdint>

// A point of an edge strip, micrometres from the grid's left and top edges.
struct Tp3 {
  int32_t x, y, z;
};

// A point where a move crosses the mesh and its distance from the move's start.
struct Txyd {
  int32_t x, y;
  double d;
};

// The triangles of one pair of grid rows (this row and the next): the run of full columns, whose
// cells are split along their diagonals, and the strips that join the scanned points of the two
// rows left and right of that run.
struct TScanStrip {
  int32_t FullFirst = -1, FullLast = -1;  // first and last full column, -1 none
  int32_t Y = 0;                          // the row's Y, micrometres
  int32_t LeftStart = 0, LeftCount = 0;   // the left strip in the strip points
  int32_t RightStart = 0, RightCount = 0; // the right strip
};
