#pragma once
// Straight lines in a row on a worker's list, the most common stretch of a program, with the
// lines between them that only get their marker (comments) and the repeated arcs whose chords
// go whole from a kept shape (the turns between rows): their records made as MoveTo, AddCmd
// and ArcTo make them, the generation state held in registers from one line to the next and
// put back once at the end, where each line on its own would load it, test the grid and the
// steps again and store it all back.

#include <cstddef>
#include <cstdint>

#include "toolpath/commands/gen_state.h"
#include "toolpath/model/toolpath.h"

// A straight line (G0 or G1) without an M word, which StraightLineCmds takes.
inline bool IsStraightLine(const TGenLine& line) {
  return (line.Motion == 0 || line.Motion == 1) && line.M == G_NONE;
}

// A line without a motion or an M word, which gets its marker alone.
inline bool IsMarkerLine(const TGenLine& line) {
  const int32_t m = line.Motion;
  return m != 0 && m != 1 && m != 2 && m != 3 && m != 5 && m != 74 && line.M == G_NONE;
}

// A G2 or G3 line by its centre in the XY plane without an M word, which a run takes where
// its chords go whole from a kept shape.
inline bool IsRunArcLine(const TGenLine& line) {
  return (line.Motion == 2 || line.Motion == 3) && line.M == G_NONE && line.R == G_NONE &&
         line.State.Plane != 18 && line.State.Plane != 19;
}

// The commands of lines[0..count) from the first on, while each is a marker line, a straight
// line whose move is one record within a command's word (no split, no plunge, not a move of no
// steps) or an arc whose chords go whole from a kept shape in the feed in force and, but for
// the first, no line a snapshot is taken at; answers how many lines it took, 0 where the
// toolpath's state does not allow it (the two-level head, no worker's list, a grid point not
// counted in its steps). The state, the list and buffer are as GenerateLineCmds leaves them
// after each of those lines.
size_t StraightRunCmds(TToolpath& t, const TGenLine* lines, size_t count, TVecCmd& buffer);
