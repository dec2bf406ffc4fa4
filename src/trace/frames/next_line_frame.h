#pragma once
// Where a raster job started from a chosen frame really begins: at an engraving line.

// The first frame of the raster trace from `from` on that is a line (FRM_LINE); the frame
// count when there is none. While the raster trace is not ready, `from` itself.
int FindNextLineFrame(int from);
