#pragma once
// The scan trace's way back from the last row to the start point's row, over scanned points
// only, so that a touch probe never drops off the material on its way.

class TScanTraceBuilder;
struct TScanTraceGeometry;

// Adds the moves; false when the way got stuck (three rounds without a move).
bool MakeSgReturnMove(TScanTraceBuilder& b, const TScanTraceGeometry& geo);
