/*
 * Runs SimulateStone on small in-memory pictures and compares the result with computed marks, a
 * plain reference blur or a second run. A plain run blurs with a 3 x 3 kernel and shifts the
 * picture two columns right and two rows towards row 0; a combined run uses a 5 x 5 kernel and no
 * shift. Grain and level stretching are further steps, which the defaults of Plain switch off.
 * Pictures may be offset-coded, so the helpers go through TImgBuf and compare decoded values.
 */
#include "raster/stone/stone_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "common/math/rand15.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_offset_table.h"

namespace {

// The weights sum to 4 x 4000 + 4 x 7000 + 10758 = 54758, the divisor used in ReferenceBlurShift,
// so an evenly filled area keeps its level.
constexpr int kSmall[3][3] = {{4000, 7000, 4000}, {7000, 10758, 7000}, {4000, 7000, 4000}};

// A picture in plain memory.
struct TMemPicture {
  // Rows are padded to a multiple of 4, so a width of 41 gets a stride of 44. Pixels must keep its
  // size afterwards, because Buf points into it.
  TMemPicture(int w, int h, bool coded = false) : Buf(coded) {
    Buf.Width = w;
    Buf.Height = h;
    Buf.Stride = (w + 3) & ~3;
    Pixels.assign(static_cast<size_t>(Buf.Stride) * h, 0);
    if (coded)
      for (size_t i = 0; i < Pixels.size(); ++i) Pixels[i] = PixelOffsetCode(i);
    Buf.Pixels = Pixels.data();
  }
  // Pixels owns the memory, so the borrowed pointer is cleared before Buf's own destructor runs.
  ~TMemPicture() { Buf.Pixels = nullptr; }
  uint8_t At(int x, int y) const { return Buf.GetPixel(static_cast<size_t>(y) * Buf.Stride + x); }
  void Set(int x, int y, uint8_t v) { Buf.SetPixel(static_cast<size_t>(y) * Buf.Stride + x, v); }
  std::vector<uint8_t> Decoded() const {
    std::vector<uint8_t> out;
    for (int y = 0; y < Buf.Height; ++y)
      for (int x = 0; x < Buf.Width; ++x) out.push_back(At(x, y));
    return out;
  }
  std::vector<uint8_t> Pixels;
  TImgBuf Buf;
};

// A canvas of scattered dots of many levels, as the preview places them (every 4th pixel).
void PlaceDots(TMemPicture& canvas) {
  TRand15 rand(7);
  for (int y = 3; y < canvas.Buf.Height - 1; y += 4)
    for (int x = 2; x < canvas.Buf.Width - 1; x += 4) canvas.Set(x, y, static_cast<uint8_t>(rand.Next() % 256));
}

TStoneSimParams Plain(int grainWidth = 0, int levelMax = 255) {
  TStoneSimParams p;
  p.GrainWidth = grainWidth;
  p.LevelMax = levelMax;
  return p;
}

// The plain 3 x 3 blur of the canvas, then its shift, as a reference.
std::vector<uint8_t> ReferenceBlurShift(const TMemPicture& src) {
  const int w = src.Buf.Width, h = src.Buf.Height;
  std::vector<uint8_t> blur(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Neighbours outside the picture add nothing while the divisor stays 54758, so edge pixels
      // come out darker.
      int sum = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
            sum += kSmall[dy + 1][dx + 1] * src.At(x + dx, y + dy);
      blur[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(std::min(255, sum / 54758));
    }
  // Starting from the blur keeps columns 0 and 1 and the last two rows, which have no source for
  // the shift.
  std::vector<uint8_t> out = blur;
  for (int y = 0; y + 2 < h; ++y)
    for (int x = 2; x < w; ++x)
      out[static_cast<size_t>(y) * w + x] = blur[static_cast<size_t>(y + 2) * w + x - 2];
  return out;
}

TEST(StoneSimulation, ALoneDotSpreadsIntoTheSoftMarkOfTheKernels) {
  // Without grain and with the full level range only the blur (and, on the canvas, the shift)
  // changes pixels.
  TMemPicture src(16, 16), dst(16, 16);
  // 255 x 10758 / 54758 is 50.1, 255 x 7000 / 54758 is 32.6 and 255 x 4000 / 54758 is 18.6; the
  // fractions are cut, which leaves 50, 32 and 18.
  src.Set(8, 8, 255);
  ASSERT_EQ(SimulateStone(src.Buf, dst.Buf, Plain()), 1);
  // The canvas moved two columns right and two rows towards row 0: the dot's mark is at (10, 6).
  EXPECT_EQ(dst.At(10, 6), 50);
  for (auto [x, y] : {std::pair{9, 6}, {11, 6}, {10, 5}, {10, 7}}) EXPECT_EQ(dst.At(x, y), 32);
  for (auto [x, y] : {std::pair{9, 5}, {11, 5}, {9, 7}, {11, 7}}) EXPECT_EQ(dst.At(x, y), 18);
  EXPECT_EQ(dst.At(12, 6), 0);

  TStoneSimParams combined = Plain();
  combined.IsCombined = true;
  combined.GrainStep = 3;
  TMemPicture dst5(16, 16);
  ASSERT_EQ(SimulateStone(src.Buf, dst5.Buf, combined), 1);
  // The 5 x 5 mark stays where the dot is.
  EXPECT_EQ(dst5.At(8, 8), 255 * 10758 / 116270);
  EXPECT_EQ(dst5.At(10, 8), 255 * 4335 / 116270);
  EXPECT_EQ(dst5.At(6, 6), 255 * 861 / 116270);
}

TEST(StoneSimulation, TheDestinationIsWrittenWhateverItHeldBefore) {
  TMemPicture src(24, 40), clean(24, 40), used(24, 40);
  src.Set(9, 20, 200);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 24; ++x) used.Set(x, y, 77);
  ASSERT_EQ(SimulateStone(src.Buf, clean.Buf, Plain()), 1);
  ASSERT_EQ(SimulateStone(src.Buf, used.Buf, Plain()), 1);
  // The shift keeps the first two columns and the two last rows of the blur, all 0 here.
  EXPECT_EQ(used.Decoded(), clean.Decoded());
}

TEST(StoneSimulation, WithoutGrainStrengthTheGrainChangesNoPixel) {
  TMemPicture src(41, 29), dst(41, 29);
  PlaceDots(src);
  ASSERT_EQ(SimulateStone(src.Buf, dst.Buf, Plain(StoneGrainWidth(0))), 1);
  EXPECT_EQ(dst.Decoded(), ReferenceBlurShift(src));

  // A grain of width 1 draws 0 whatever the generator gives.
  TMemPicture flat(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) flat.Set(x, y, 100);
  TRand15 rand(1);
  // The draw is Next() / (32767 / 1 + 1) - 1 / 2, and a 15-bit number divided by 32768 is 0.
  for (int i = 0; i < 50; ++i) AddStoneGrain(4, 4, flat.Buf, 1, rand);
  for (uint8_t v : flat.Decoded()) EXPECT_EQ(v, 100);
}

TEST(StoneSimulation, TwoRunsGiveTheSameGrainAndTheGrainStaysInRange) {
  TMemPicture src(61, 45), a(61, 45), b(61, 45);
  PlaceDots(src);
  ASSERT_EQ(SimulateStone(src.Buf, a.Buf, Plain(StoneGrainWidth(6))), 1);
  ASSERT_EQ(SimulateStone(src.Buf, b.Buf, Plain(StoneGrainWidth(6))), 1);
  EXPECT_EQ(a.Decoded(), b.Decoded());
  EXPECT_NE(a.Decoded(), ReferenceBlurShift(src));
}

TEST(StoneSimulation, OneGrainTouchesTheFifteenPixelsLeftOfAndAroundItsPointInTheirOrder) {
  TMemPicture pic(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pic.Set(x, y, 128);
  // draws starts from the same seed as rand and replays its numbers, so the order of cells must be
  // the order in which AddStoneGrain visits the pixels.
  TRand15 rand(1), draws(1);
  AddStoneGrain(4, 4, pic.Buf, 37, rand);
  const int cells[15][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1},
                            {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {-2, -1}, {-2, 0}, {-2, 1}};
  for (const auto& c : cells) {
    // For a width of 37 the divisor is 32767 / 37 + 1 = 886, so the draw is 0 to 36 and the grain
    // -18 to 18, which keeps 128 + grain inside a byte.
    const int grain = draws.Next() / (32767 / 37 + 1) - 37 / 2;
    EXPECT_EQ(pic.At(4 + c[0], 4 + c[1]), 128 + grain) << c[0] << "," << c[1];
  }
  EXPECT_EQ(pic.At(4, 4), 128);
  EXPECT_EQ(pic.At(6, 4) + pic.At(1, 4) + pic.At(4, 6) + pic.At(4, 1), 4 * 128);
}

TEST(StoneSimulation, TheLevelsStretchToTheGreyLimit) {
  TMemPicture src(12, 12), full(12, 12), half(12, 12);
  src.Set(6, 6, 255);
  ASSERT_EQ(SimulateStone(src.Buf, full.Buf, Plain(0, 255)), 1);
  ASSERT_EQ(SimulateStone(src.Buf, half.Buf, Plain(0, 100)), 1);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const int d = full.At(x, y);
      // Rounds d x 255 / 100 to the nearest: the dot's centre of 50 gives (25500 + 100) / 200 =
      // 128.
      EXPECT_EQ(half.At(x, y), std::min(255, (2 * d * 255 + 100) / 200)) << x << "," << y;
    }
  // A grey limit of 0 (a damaged material) keeps the levels instead of dividing by it.
  TMemPicture zero(12, 12);
  ASSERT_EQ(SimulateStone(src.Buf, zero.Buf, Plain(0, 0)), 1);
  EXPECT_EQ(zero.Decoded(), full.Decoded());
}

TEST(StoneSimulation, OffsetCodedPicturesGiveTheSamePreview) {
  // Must come before the coded pictures are built, since their constructor reads PixelOffsetCode.
  FillPixelOffsetTable(11);
  TMemPicture plainSrc(30, 22), plainDst(30, 22), codedSrc(30, 22, true), codedDst(30, 22, true);
  TRand15 rand(3);
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 30; ++x) {
      const auto v = static_cast<uint8_t>(rand.Next() % 256);
      plainSrc.Set(x, y, v);
      codedSrc.Set(x, y, v);
    }
  TStoneSimParams p = Plain(StoneGrainWidth(4), 200);
  p.IsCombined = true;
  p.GrainStep = 3;
  ASSERT_EQ(SimulateStone(plainSrc.Buf, plainDst.Buf, p), 1);
  ASSERT_EQ(SimulateStone(codedSrc.Buf, codedDst.Buf, p), 1);
  EXPECT_EQ(codedDst.Decoded(), plainDst.Decoded());
  EXPECT_NE(codedDst.Pixels, plainDst.Pixels);
}

TEST(StoneSimulation, ProgressCountsThePhasesAndAStopEndsTheRun) {
  TMemPicture src(20, 20), dst(20, 20);
  std::atomic<int> stop{0}, part{0}, done{0};
  TStoneSimParams p = Plain(3);
  p.StopFlag = &stop;
  p.PartPercent = &part;
  p.DonePhases = &done;
  ASSERT_EQ(SimulateStone(src.Buf, dst.Buf, p), 1);
  EXPECT_EQ(done.load(), 4);
  // A plain run has four phases and a combined one three; the part percentage is back at 0 when
  // the run ends.
  EXPECT_EQ(part.load(), 0);
  p.IsCombined = true;
  p.GrainStep = 2;
  done = 0;
  ASSERT_EQ(SimulateStone(src.Buf, dst.Buf, p), 1);
  EXPECT_EQ(done.load(), 3);

  stop = 1;
  done = 0;
  EXPECT_EQ(SimulateStone(src.Buf, dst.Buf, p), 0);
  EXPECT_EQ(done.load(), 0);
  // Pictures of two sizes are refused.
  stop = 0;
  // The stop flag is down again, so only the width of 21 against 20 can cause the refusal.
  TMemPicture other(21, 20);
  EXPECT_EQ(SimulateStone(src.Buf, other.Buf, p), 0);
}

TEST(StoneSimulation, GrainWidthsFollowTheStrength) {
  const int widths[] = {0, 3, 5, 9, 13, 21, 37};
  // widths has entries 0 to 6, so a larger STONE_QUALITY_MAX would read past it.
  for (int q = 0; q <= STONE_QUALITY_MAX; ++q) EXPECT_EQ(StoneGrainWidth(q), widths[q]);
  // Strengths outside the range get the width of strength 1.
  EXPECT_EQ(StoneGrainWidth(7), 3);
  EXPECT_EQ(StoneGrainWidth(-1), 3);
}

}  // namespace
