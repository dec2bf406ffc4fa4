#pragma once
// The lead-in of an impact row: how many pixels before the first dot the needle already beats
// while the head accelerates.

class TOptions;
struct TMaterial;

// 0 while laser engraving and for an amplitude material. Otherwise, with u the raster step in
// whole micrometres and r the ramp (AccRampTurboMkm for a turbo material, else AccRampMkm):
// 1 when 3u < r, else max(0, 3 - (3u - r) / u).
int CalcNPreImp(const TMaterial& m, const TOptions& o);
