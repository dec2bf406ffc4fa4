#pragma once
// The single-line fix: a new program, "<name>_exm.<ext>" beside the loaded one, that cuts the
// line passes of the last check run again in an order without single lines (a pass cut beside
// a neighbour line not cut yet): row by row upward, each pass only after the overlapping part
// of the row below it, alternating direction, linked along the source's commands where they
// stay close, over a lift where they do not. The finished file replaces the loaded toolpath.
//
// Needs the pass index, the sorted pass list and the feeds of a successful run, before
// FinishRun frees the sorted list.

#include "toolpath/writer/program_write.h"

class TDeepDive;
class TToolpath;

// 1 when the program was written and opened as the toolpath; WRITE_KEPT when the user kept a
// file under the output name or stopped the writing (nothing changed); 0 on failure, with the
// code DIVE_ERR_WRITE set when the working file could not be written (the loaded toolpath
// stays), with no code when the replacement failed, and at once when there is no sorted list
// or a code is set already.
int FixSingleLines(TDeepDive& dd, TToolpath& tp, const TWriteProgress& progress);

// Whether the passes of the row around sorted entry s cover the X span [lo, hi] (the passes'
// frame) by more than 2 mm in one pass.
bool RowCoversSpan(TDeepDive& dd, int s, int row, int64_t lo, int64_t hi);
