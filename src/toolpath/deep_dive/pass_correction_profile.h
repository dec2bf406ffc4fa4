#pragma once
// The profile of one stretch of the line-pass correction: the vertices of the stretch with
// their final depth, and points of the line cut before it with its height, brought onto one
// list ordered by X; and the passes that take the stretch down from that height to the final
// depth in equal steps.

#include <vector>

#include "toolpath/deep_dive/dive_records.h"

class TProgramFile;

// Orders profile points by X (points of equal X in either order).
bool CompareXZ01ByX(const TXZ01& a, const TXZ01& b);

// Sorts the points by X and merges points of equal X: of two vertices or two reference points
// the lower stays, a vertex and a reference point become one point with the vertex's position
// and final Z and the reference's upper Z.
void MergeProfile(std::vector<TXZ01>& points);
// Fills what is not set: the ends' upper Z from their final Z, a vertex's upper Z between the
// reference points around it, a reference point's Y and final Z between the vertices around
// it; then limits both heights to 0 and the upper Z to at least the final Z. False when two
// points around one share their X.
bool FillProfile(std::vector<TXZ01>& points);
// The odd number of passes (3 at least) that keeps every step down within step micrometres;
// -1 when 200 or more would be needed.
int ProfilePassCount(const std::vector<TXZ01>& points, int step);
// Drops points closer than 25 micrometres in X to the one before them, keeping vertices.
void ThinProfile(std::vector<TXZ01>& points);

// The passes' writing state: the first line of the first pass carries "G1", the feed and the
// comment with the pass count.
struct TZPassState {
  int Feed = -1;  // micrometres per second, written once when above 0
  bool First = true;
};
// Writes pass k (1 .. n) of n: odd passes from the first point to the last, even ones back,
// each ending at the height of the next pass; the last pass at the final depth through the
// vertices alone.
void WriteZPass(TProgramFile& file, const std::vector<TXZ01>& points, int k, int n,
                TZPassState& state);
