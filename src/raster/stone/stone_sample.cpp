/*
 * Runs the stone simulation on an all-zero source and brightens the result, so what shows is grain
 * alone; strength 0 has width 0 and stays black.
 */
#include "raster/stone/stone_sample.h"

#include <algorithm>
#include <cmath>

#include "raster/pictures/img_buf.h"
#include "raster/stone/stone_simulation.h"

namespace {

constexpr double kBrightenMax = 5.0;

// A buffer over plain memory that the owner keeps.
void Wrap(TImgBuf& buf, std::vector<uint8_t>& pixels) {
  buf.Width = STONE_SAMPLE_WIDTH;
  buf.Height = STONE_SAMPLE_HEIGHT;
  buf.Stride = STONE_SAMPLE_WIDTH;
  buf.Pixels = pixels.data();
}

}  // namespace

std::vector<uint8_t> MakeStoneSample(int quality, int levelMax, bool interlaced) {
  const size_t size = static_cast<size_t>(STONE_SAMPLE_WIDTH) * STONE_SAMPLE_HEIGHT;
  std::vector<uint8_t> source(size, 0), sample(size, 0);
  {
    TImgBuf src, dst;
    Wrap(src, source);
    Wrap(dst, sample);
    TStoneSimParams p;
    p.GrainWidth = StoneGrainWidth(quality);
    p.LevelMax = levelMax;
    p.IsInterlaced = interlaced;
    SimulateStone(src, dst, p);
    // The vectors own this memory, so the buffers let go of it before they are destroyed.
    src.Pixels = dst.Pixels = nullptr;
  }
  const int width = StoneGrainWidth(quality);
  // Width 0 must not reach the division. Widths up to 40 meet the cap: 200 / 37 is about 5.4, so 5
  // is used.
  const double factor = width > 0 ? std::min(kBrightenMax, 200.0 / width) : kBrightenMax;
  for (uint8_t& v : sample)
    if (v) v = static_cast<uint8_t>(std::min(255.0, std::round(v * factor)));
  return sample;
}
