#include "raster/halftone/riemersma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "raster/halftone/curve_blocks.h"
#include "raster/halftone/hilbert_walk.h"
#include "raster/halftone_reference.h"
#include "raster/pictures/pixel_offset_table.h"
#include "support/scripted_ui.h"

namespace {

THtScreen Settings(int queueLen, double ratio) {
  THtScreen h;
  h.Method = HT_RIEMERSMA;
  h.QueueLen = queueLen;
  h.Ratio = ratio;
  return h;
}

TPixelView ViewOf(ref::TPicture& p) {
  TPixelView v;
  v.Pixels = p.Pix.data();
  v.Width = p.W;
  v.Height = p.H;
  v.Stride = p.W;
  return v;
}

ref::TPicture RunEngine(TRiemersma& engine, ref::TPicture p, const THtScreen& h) {
  EXPECT_TRUE(engine.Init(h, ViewOf(p), nullptr));
  TRand15 rng(1);
  EXPECT_EQ(engine.Run(rng), 1);
  return p;
}

ref::TPicture RunReference(ref::TPicture p, int n, double ratio) {
  ref::TCrtRand rand;
  ref::Riemersma(p, n, ratio, rand);
  return p;
}

}  // namespace

TEST(Riemersma, WeightsFallFromOneToTheInverseRatio) {
  TRiemersma engine;
  ref::TPicture p(2, 2, 0);
  ASSERT_TRUE(engine.Init(Settings(256, 2.0), ViewOf(p), nullptr));
  const std::vector<double>& w = engine.Weights();
  ASSERT_EQ(w.size(), 256u);
  EXPECT_NEAR(w[0], 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(w[255], 0.5);
  EXPECT_EQ(w, ref::RiemersmaWeights(256, 2.0));

  ASSERT_TRUE(engine.Init(Settings(16, 1.0), ViewOf(p), nullptr));
  EXPECT_EQ(engine.Weights(), std::vector<double>(16, 1.0));
}

TEST(Riemersma, WeightsAreKeptForAnEqualQueueAndARatioMovedByTheTolerance) {
  TRiemersma engine;
  ref::TPicture p(2, 2, 0);
  ASSERT_TRUE(engine.Init(Settings(8, 2.0), ViewOf(p), nullptr));
  const std::vector<double> first = engine.Weights();
  ASSERT_TRUE(engine.Init(Settings(8, 2.00009), ViewOf(p), nullptr));
  EXPECT_EQ(engine.Weights(), first);
  ASSERT_TRUE(engine.Init(Settings(8, 2.0002), ViewOf(p), nullptr));
  EXPECT_NE(engine.Weights(), first);
  // A new length makes new arrays, whose weights follow the ratio exactly.
  ASSERT_TRUE(engine.Init(Settings(9, 2.00009), ViewOf(p), nullptr));
  EXPECT_EQ(engine.Weights(), ref::RiemersmaWeights(9, 2.00009));
}

TEST(Riemersma, ThreeByFiveDithersEachPixelOnce) {
  TRiemersma engine;
  ref::TPicture p(3, 5, 100);
  const ref::TPicture out = RunEngine(engine, p, Settings(4, 2.0));
  EXPECT_EQ(engine.Processed(), 15);
  for (uint8_t v : out.Pix) EXPECT_TRUE(v == 0 || v == 255);
  EXPECT_EQ(out, RunReference(p, 4, 2.0));
}

TEST(Riemersma, OnePixelIsDitheredByTheFinalMove) {
  TRiemersma engine;
  EXPECT_EQ(RunEngine(engine, ref::TPicture(1, 1, 200), Settings(2, 2.0)).At(0, 0), 255);
  EXPECT_EQ(engine.Processed(), 1);
}

// The sums the engine keeps up to date decide exactly as the slot-by-slot sum of the method,
// for every kind of weights: all 1, halves (whose sums land on the threshold often), the
// presets' ratio, ratios near 1 and very large, short and long queues.
TEST(Riemersma, MatchesThePlainReference) {
  struct TCase {
    int N;
    double Ratio;
    int W, H;
  };
  // Pictures of 64 x 64 and more are walked by squares; weights of a power of two put many sums
  // right on their thresholds, where they are added up slot by slot.
  const TCase cases[] = {{256, 2.0, 97, 61},    {256, 1.0, 80, 80},    {2, 2.0, 70, 33},
                         {2, 1.0, 31, 31},      {3, 4.0, 50, 50},      {16, 1.0002, 64, 40},
                         {256, 100000, 45, 90}, {7, 1.5, 1, 200},      {256, 2.0, 300, 1},
                         {1, 3.0, 20, 20},      {64, 0.5, 33, 17},     {5, -2.0, 10, 10},
                         {256, 100000, 70, 70}, {16, 1.0002, 130, 70}, {3, 4.0, 66, 129},
                         {2, 2.0, 130, 70},     {4, 8.0, 100, 100}};
  for (const TCase& c : cases) {
    const ref::TPicture in = ref::Shades(c.W, c.H, c.N);
    TRiemersma engine;
    EXPECT_EQ(RunEngine(engine, in, Settings(c.N, c.Ratio)), RunReference(in, c.N, c.Ratio))
        << c.N << " " << c.Ratio << " " << c.W << "x" << c.H;
  }
}

// The noise is had by a shift; every draw gives what the method's division gives.
TEST(Riemersma, TheNoiseOfEveryDrawIsTheDivisionsQuotient) {
  for (int draw = 0; draw <= TRand15::MAX; ++draw)
    ASSERT_EQ(RiemersmaNoise(draw), ((draw - 16383) * 32) / 32767) << draw;
}

// New arrays get their weights only from a ratio that differs from 0 by more than the
// tolerance; a ratio of 0 leaves them 0 (no error carried) instead of unset.
TEST(Riemersma, ARatioOfZeroLeavesTheWeightsZero) {
  TRiemersma engine;
  ref::TPicture p = ref::Shades(6, 6, 2);
  ASSERT_TRUE(engine.Init(Settings(5, 0.0), ViewOf(p), nullptr));
  EXPECT_EQ(engine.Weights(), std::vector<double>(5, 0.0));
  TRand15 rng(1);
  EXPECT_EQ(engine.Run(rng), 1);
  EXPECT_EQ(engine.Processed(), 36);
}

TEST(Riemersma, TwoRunsReuseTheArraysAndGiveTheSameDots) {
  TRiemersma engine;
  const ref::TPicture in = ref::Shades(40, 40, 1);
  const ref::TPicture first = RunEngine(engine, in, Settings(32, 2.0));
  const double* weights = engine.Weights().data();
  EXPECT_EQ(RunEngine(engine, in, Settings(32, 2.0)), first);
  EXPECT_EQ(engine.Weights().data(), weights);
}

TEST(Riemersma, WithoutAQueueEveryPixelIsDitheredAlone) {
  TRiemersma engine;
  ref::TPicture p = ref::Shades(9, 7, 5);
  ASSERT_TRUE(engine.Init(Settings(0, 2.0), ViewOf(p), nullptr));
  EXPECT_EQ(engine.QueueLength(), 0);
  TRand15 rng(1);
  EXPECT_EQ(engine.Run(rng), 1);
  EXPECT_EQ(engine.Processed(), 63);
}

TEST(Riemersma, EscapeIsPolledEvery16384PixelsAndStopsTheWalk) {
  TScriptedUi ui;
  TRiemersma engine;
  const ref::TPicture in = ref::Shades(200, 200, 9);
  ref::TPicture p = in;
  int cancel = 0;
  ASSERT_TRUE(engine.Init(Settings(16, 2.0), ViewOf(p), &cancel));
  TRand15 rng(1);
  ui.PressEscape();
  EXPECT_EQ(engine.Run(rng), 0);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(engine.Processed(), 16384);
  EXPECT_EQ(ui.Progress(), std::vector<int>{40});  // 16384 * 100 / 40000

  // The pixels dithered before the stop are those of a full run; the rest are untouched.
  ref::TPicture want = in;
  ref::TCrtRand rand;
  ref::Riemersma(want, 16, 2.0, rand, 16384);
  EXPECT_EQ(p, want);

  // Without a cancel flag nothing is polled.
  ui.PressEscape();
  p = in;
  ASSERT_TRUE(engine.Init(Settings(16, 2.0), ViewOf(p), nullptr));
  EXPECT_EQ(engine.Run(rng), 1);
  EXPECT_EQ(engine.Processed(), 40000);
}

// A picture large enough for the squares of the curve to be read by a thread of their own,
// offset-coded and with a mask whose bytes read as stored, gives the dots of the plain method
// on the picture as the view reads it, stored coded.
TEST(Riemersma, ALargeCodedPictureMatchesThePlainReference) {
  struct TMaskBytes final : IPixelSource {
    std::vector<uint8_t> Bytes;
    uint8_t GetPixel(std::size_t offset) const override { return Bytes[offset]; }
    const uint8_t* PlainPixels() const override { return Bytes.data(); }
  };
  const int w = 1030, h = 1020, stride = 1032;
  const ref::TPicture in = ref::Shades(w, h, 3);
  for (const int maskMode : {-1, int{MASK_CAP}, int{MASK_CLEAR}}) {
    TMaskBytes mask;
    mask.Bytes.assign(static_cast<std::size_t>(stride) * h, 0);
    ref::TPicture seen = in;  // the picture as the view reads it
    std::vector<uint8_t> stored(static_cast<std::size_t>(stride) * h, 77);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * stride + x;
        const uint8_t m = static_cast<uint8_t>((x * 7 + y * 3) % 5 == 0 ? 40 : 255);
        mask.Bytes[at] = maskMode == MASK_CLEAR ? (m == 40) : m;
        stored[at] = static_cast<uint8_t>(in.At(x, y) + PixelOffsetCode(at));
        if (maskMode == MASK_CAP) seen.At(x, y) = std::min(seen.At(x, y), m);
        if (maskMode == MASK_CLEAR && m == 40) seen.At(x, y) = 0;
      }
    TPixelView view;
    view.Pixels = stored.data();
    view.Width = w;
    view.Height = h;
    view.Stride = stride;
    view.OffsetCode = gPixelOffsetTable.data();
    if (maskMode >= 0) {
      view.Mask = &mask;
      view.MaskMode = maskMode;
    }
    TRiemersma engine;
    ASSERT_TRUE(engine.Init(Settings(256, 2.0), view, nullptr));
    TRand15 rng(1);
    EXPECT_EQ(engine.Run(rng), 1);
    const ref::TPicture want = RunReference(seen, 256, 2.0);
    ref::TPicture got(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * stride + x;
        got.At(x, y) = static_cast<uint8_t>(stored[at] - PixelOffsetCode(at));
      }
    EXPECT_EQ(got, want) << "mask " << maskMode;
    for (int y = 0; y < h; ++y)
      EXPECT_EQ(stored[static_cast<std::size_t>(y) * stride + w], 77) << "padding of row " << y;
  }
}

// A stop on a large picture, inside a square, leaves exactly the pixels of a full run up to it.
TEST(Riemersma, EscapeStopsALargeWalkInsideASquare) {
  const int w = 100, h = 11000;
  long before = 0, inside = 0;  // visits before the square the stop falls in, and its visits
  THilbertWalk(w, h, w).RunBlocks(
      CURVE_BLOCK_LEVEL,
      [&](std::ptrdiff_t, int) {
        if (before < 16384 && before + CURVE_BLOCK_CELLS - 1 > 16384) inside = 1;
        before += CURVE_BLOCK_CELLS - 1;
        return true;
      },
      [&](std::ptrdiff_t, const std::ptrdiff_t*, size_t n) {
        before += static_cast<long>(n);
        return true;
      });
  ASSERT_EQ(inside, 1);

  TScriptedUi ui;
  TRiemersma engine;
  const ref::TPicture in = ref::Shades(w, h, 4);
  ref::TPicture p = in;
  int cancel = 0;
  ASSERT_TRUE(engine.Init(Settings(16, 2.0), ViewOf(p), &cancel));
  TRand15 rng(1);
  ui.PressEscape();
  EXPECT_EQ(engine.Run(rng), 0);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(engine.Processed(), 16384);
  ref::TPicture want = in;
  ref::TCrtRand rand;
  ref::Riemersma(want, 16, 2.0, rand, 16384);
  EXPECT_EQ(p, want);
}
