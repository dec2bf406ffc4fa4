#pragma once
// How a picture of dots looks once engraved on stone: every dot spreads into a soft mark
// (a blur), the stone's grain roughens the marks (small random steps from the 15-bit generator,
// seeded with 1, so that two runs give the same picture), the levels are stretched to the
// material's grey limit, and the dots of the 4 x 4 canvas are moved onto the centre of their
// cells. Both pictures are worked row by row; every row looks at the stop flag.

#include <atomic>
#include <cstddef>

class TImgBuf;
class TRand15;

// The grain strengths a user may choose: 0 (no grain) .. 6.
constexpr int STONE_QUALITY_MAX = 6;

// The grain width of a strength: 0, 3, 5, 9, 13, 21, 37; a strength outside 0..6 gives that of
// 1 (3).
int StoneGrainWidth(int quality);

struct TStoneSimParams {
  int GrainWidth = 0;  // u: 0 only grains where the source has a dot, and those change nothing
  int GrainStep = 4;   // H: the grain grid of a combined material (its CombM)
  int LevelMax = 255;  // the material's grey limit (CombC); not above 0 keeps the levels
  bool IsCombined = false;
  bool IsInterlaced = false;  // AmpRaster 1: the dots of alternate rows lie a column apart
  // Any of them may be null.
  const std::atomic<int>* StopFlag = nullptr;
  std::atomic<int>* PartPercent = nullptr;
  std::atomic<int>* DonePhases = nullptr;
};

// The stone's look of the source written into the destination, a picture of the same size:
// blur (5 x 5 for a combined material, else 3 x 3), grain, level stretch and, unless combined,
// the shift of the canvas. 1 done; 0 when stopped (or the pictures differ in size), the
// destination then half done.
// The source is only read.
int SimulateStone(TImgBuf& source, TImgBuf& dest, const TStoneSimParams& params);

// One grain of width w at (x, row) of the picture: each of the 15 pixels left of and around the
// point (not the point itself), in their fixed order, gets one draw of the generator,
// rand / (32767 / w + 1) - w / 2, clamped to 0..255. The point must lie at least 2 pixels
// inside the left and bottom edges and 1 inside the right and top ones.
void AddStoneGrain(int x, int row, TImgBuf& picture, int width, TRand15& rand);
