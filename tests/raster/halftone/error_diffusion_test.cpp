#include "raster/halftone/error_diffusion.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cmath>
#include <string>
#include <vector>

#include "raster/halftone_reference.h"
#include "support/scripted_ui.h"

namespace {

// The picture in a buffer of padded rows, as a picture file holds it; the padding must stay.
struct TStored {
  explicit TStored(const ref::TPicture& p) : W(p.W), H(p.H), Stride((p.W + 3) / 4 * 4 + 4) {
    Bytes.assign(static_cast<size_t>(Stride) * H, 0xA5);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) Bytes[static_cast<size_t>(y) * Stride + x] = p.At(x, y);
  }
  TPixelView View() {
    TPixelView v;
    v.Pixels = Bytes.data();
    v.Width = W;
    v.Height = H;
    v.Stride = Stride;
    return v;
  }
  ref::TPicture Picture() const {
    ref::TPicture p(W, H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) p.At(x, y) = Bytes[static_cast<size_t>(y) * Stride + x];
    return p;
  }
  bool PaddingKept() const {
    for (int y = 0; y < H; ++y)
      for (int x = W; x < Stride; ++x)
        if (Bytes[static_cast<size_t>(y) * Stride + x] != 0xA5) return false;
    return true;
  }
  int W, H, Stride;
  std::vector<uint8_t> Bytes;
};

TDiffusion Engine(const ref::TDiffusionSettings& s) {
  TDiffusion d;
  d.Method = s.Method;
  d.IsSerpentine = s.Serpentine;
  d.IsRandomK = s.RandomK;
  d.IsBoundK = s.BoundK;
  d.KRadius = s.KRadius;
  d.Remap = s.Remap;
  d.RemapHi = s.Hi;
  return d;
}

ref::TPicture RunEngine(const ref::TPicture& in, const ref::TDiffusionSettings& s,
                        uint32_t* stateOut = nullptr, int threads = 0, bool lanes = true) {
  TStored st(in);
  TRand15 rng(1);
  TDiffusion d = Engine(s);
  d.Threads = threads;
  d.VectorLanes = lanes;
  EXPECT_EQ(DiffuseErrors(st.View(), d, rng, nullptr), 1);
  EXPECT_TRUE(st.PaddingKept());
  if (stateOut) *stateOut = rng.GetState();
  return st.Picture();
}

ref::TPicture RunReference(ref::TPicture p, const ref::TDiffusionSettings& s,
                           uint32_t* stateOut = nullptr) {
  ref::TCrtRand rand;
  ref::Diffuse(p, s, rand);
  if (stateOut) *stateOut = rand.State;
  return p;
}

std::string Describe(const ref::TDiffusionSettings& s, int w, int h) {
  return "method " + std::to_string(s.Method) + (s.Serpentine ? " serpentine" : "") +
         (s.RandomK ? " jitter" : "") + (s.BoundK ? " bound" : "") + " " + std::to_string(w) +
         "x" + std::to_string(h);
}

}  // namespace

TEST(DiffuseErrors, QuantiserThresholdIsTheLeastSumThatRoundsToADot) {
  const double t = DotThreshold();
  const double scale = 1.0 / 255;
  EXPECT_GE(std::floor(t * scale + 0.5), 1.0);
  EXPECT_LT(std::floor(std::nextafter(t, 0.0) * scale + 0.5), 1.0);
  EXPECT_NEAR(t, 127.5, 1e-12);
}

// Worked by hand from the Floyd-Steinberg row of the kernel table (7, 2.1, 6 sixteenths and the
// remainder 0.9), 2 x 2 pixels of 100, no jitter, left to right:
//  (0,0): s = 100 -> 0, e = 100: right +43.75, below +37.5, below right +5.625.
//  (1,0): s = 143.75 -> 255, e = -111.25: below left -14.6015625, below -41.71875.
//  (0,1): s = 100 + 22.8984375 -> 0, e = 122.8984375: right +53.7680664...
//  (1,1): s = 100 - 36.09375 + 53.768 = 117.67 -> 0.
TEST(DiffuseErrors, FloydSteinbergByHand) {
  ref::TPicture p(2, 2, 100);
  const ref::TPicture out = RunEngine(p, {});
  EXPECT_EQ(out.At(0, 0), 0);
  EXPECT_EQ(out.At(1, 0), 255);
  EXPECT_EQ(out.At(0, 1), 0);
  EXPECT_EQ(out.At(1, 1), 0);
}

TEST(DiffuseErrors, OnePixelDropsEveryTargetAndRoundsAtHalf) {
  // Atkinson squeezes 128 to 127.875 (128 x 191 / 255 + 32, a real value) and 127 to 127.125,
  // so it keeps the threshold of the others.
  for (int m = 0; m < HT_DIFFUSION_KERNELS; ++m) {
    for (bool jitter : {false, true}) {
      ref::TDiffusionSettings s{m, true, jitter, true, 10.0};
      EXPECT_EQ(RunEngine(ref::TPicture(1, 1, 128), s).At(0, 0), 255) << m;
      EXPECT_EQ(RunEngine(ref::TPicture(1, 1, 127), s).At(0, 0), 0) << m;
    }
  }
}

// Combined mode enters 1..255 as real values on 0..hi: with hi 255 a level stays itself, and
// with hi 254 the level 129 enters as 128.49..., still a dot, where a whole-number division
// would give 128 and then, squeezed for Atkinson, 127 (no dot).
TEST(DiffuseErrors, CombinedModeAndTheAtkinsonSqueezeAreRealValued) {
  struct TCase {
    int Method, Hi, Level, Out;
  };
  const TCase cases[] = {
      {HT_ATKINSON, 255, 128, 255}, {HT_ATKINSON, 255, 127, 0},
      {HT_ATKINSON, 254, 129, 255}, {HT_ATKINSON, 254, 128, 0},
      {HT_FLOYD_STEINBERG, 254, 128, 0}, {HT_FLOYD_STEINBERG, 254, 129, 255},
      {HT_STUCKI, 200, 163, 255}, {HT_STUCKI, 200, 162, 0},
  };
  for (const TCase& c : cases) {
    ref::TDiffusionSettings s{c.Method, false, false, false, 0, true, c.Hi};
    EXPECT_EQ(RunEngine(ref::TPicture(1, 1, static_cast<uint8_t>(c.Level)), s).At(0, 0), c.Out)
        << c.Method << " " << c.Hi << " " << c.Level;
  }
}

TEST(DiffuseErrors, UniformHalfGreyStartsWithADotAtTheFirstPixelOfTheBottomRow) {
  const ref::TPicture out = RunEngine(ref::TPicture(9, 3, 128), {});
  EXPECT_EQ(out.At(0, 0), 255);
  EXPECT_EQ(out.At(1, 0), 0);
  EXPECT_EQ(out, RunReference(ref::TPicture(9, 3, 128), {}));
}

TEST(DiffuseErrors, SerpentineScansTheSecondStoredRowRightToLeft) {
  // Row 0 is black and carries no error; in row 1 the first pixel visited gets the dot.
  ref::TPicture p(2, 2, 0);
  p.At(0, 1) = p.At(1, 1) = 128;
  ref::TDiffusionSettings s;
  EXPECT_EQ(RunEngine(p, s).At(0, 1), 255);
  EXPECT_EQ(RunEngine(p, s).At(1, 1), 0);
  s.Serpentine = true;
  EXPECT_EQ(RunEngine(p, s).At(0, 1), 0);
  EXPECT_EQ(RunEngine(p, s).At(1, 1), 255);
}

// Every kernel, with and without jitter, serpentine and bound, on pictures narrow and wide,
// short and tall enough for rows to be worked in groups and across the poll rows, gives the
// dots of the plain reference and leaves the generator where the reference's draws end, the
// rows of a group worked one after another or as a vector's lanes.
TEST(DiffuseErrors, EveryKernelMatchesThePlainReference) {
  struct TSize {
    int W, H;
  };
  const TSize sizes[] = {{8, 4}, {1, 7}, {2, 9}, {5, 11}, {9, 9}, {17, 10}, {61, 37}, {37, 600}};
  for (int m = 0; m < HT_DIFFUSION_KERNELS; ++m) {
    for (int variant = 0; variant < 6; ++variant) {
      ref::TDiffusionSettings s;
      s.Method = m;
      s.Serpentine = variant & 1;
      s.RandomK = variant >= 2;
      s.BoundK = variant >= 4;
      s.KRadius = variant >= 4 ? 9.5 : 0.7;
      for (const TSize& z : sizes) {
        const ref::TPicture in = ref::Shades(z.W, z.H, 7 * m + variant);
        uint32_t refState = 0;
        const ref::TPicture want = RunReference(in, s, &refState);
        for (bool lanes : {false, true}) {
          uint32_t engineState = 0;
          const ref::TPicture got = RunEngine(in, s, &engineState, 0, lanes);
          ASSERT_EQ(got, want) << Describe(s, z.W, z.H) << (lanes ? ", lanes" : "");
          EXPECT_EQ(engineState, refState) << Describe(s, z.W, z.H) << (lanes ? ", lanes" : "");
        }
      }
    }
  }
}

// Rows wide enough to be worked by several threads, each group of rows following the group
// below it, give the dots of the plain reference whatever the number of threads, more threads
// than processors included, and whether a group's rows are a vector's lanes; the last rows, too
// few for a group, run alone, and serpentine rows keep to one thread.
TEST(DiffuseErrors, RowsWorkedByThreadsMatchThePlainReference) {
  constexpr int kW = 600, kH = 300;
  for (int m = 0; m < HT_DIFFUSION_KERNELS; ++m) {
    for (int variant = 0; variant < 4; ++variant) {
      ref::TDiffusionSettings s;
      s.Method = m;
      s.Serpentine = variant & 1;
      s.RandomK = variant >= 2;
      s.BoundK = variant >= 2;
      s.KRadius = 3.5;
      const ref::TPicture in = ref::Shades(kW, kH, 11 * m + variant);
      uint32_t refState = 0;
      const ref::TPicture want = RunReference(in, s, &refState);
      for (int threads : {1, 2, 3}) {
        for (bool lanes : {false, true}) {
          const std::string what = Describe(s, kW, kH) + ", " + std::to_string(threads) +
                                   " threads" + (lanes ? ", lanes" : "");
          uint32_t engineState = 0;
          ASSERT_EQ(RunEngine(in, s, &engineState, threads, lanes), want) << what;
          EXPECT_EQ(engineState, refState) << what;
        }
      }
    }
  }
}

// Threads that share one processor lose it in the middle of their groups: the groups that wait
// on them are left and taken up again, by the same thread or another, and the dots stay those of
// the plain reference.
TEST(DiffuseErrors, RowsWorkedByThreadsSharingOneProcessorMatchThePlainReference) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  constexpr int kW = 2000, kH = 600;
  for (int m : {HT_FLOYD_STEINBERG, HT_STUCKI}) {
    ref::TDiffusionSettings s;
    s.Method = m;
    s.RandomK = true;
    s.BoundK = true;
    s.KRadius = 3.5;
    const ref::TPicture in = ref::Shades(kW, kH, 5 + m);
    uint32_t refState = 0;
    const ref::TPicture want = RunReference(in, s, &refState);
    uint32_t engineState = 0;
    EXPECT_EQ(RunEngine(in, s, &engineState, 4), want) << Describe(s, kW, kH);
    EXPECT_EQ(engineState, refState) << Describe(s, kW, kH);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

TEST(DiffuseErrors, CombinedModeScalesGreyLevelsToTheLimit) {
  ref::TDiffusionSettings s;
  s.Remap = true;
  s.Hi = 80;  // 255 enters as 80: no dot on its own
  EXPECT_EQ(RunEngine(ref::TPicture(1, 1, 255), s).At(0, 0), 0);
  s.Hi = 128;
  EXPECT_EQ(RunEngine(ref::TPicture(1, 1, 255), s).At(0, 0), 255);
  for (int hi : {1, 80, 200}) {
    for (int m : {HT_FLOYD_STEINBERG, HT_ATKINSON}) {
      s.Hi = hi;
      s.Method = m;
      const ref::TPicture in = ref::Shades(23, 9, hi);
      EXPECT_EQ(RunEngine(in, s), RunReference(in, s)) << hi << " " << m;
    }
  }
}

TEST(DiffuseErrors, OffsetCodeAndMaskApplyToReadsOnly) {
  const ref::TPicture in = ref::Shades(45, 6, 3);
  std::vector<uint8_t> code(PIXEL_OFFSET_TABLE_SIZE);
  for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<uint8_t>(i * 37 + 11);

  // A mask of mode "clear" removes the pixels under its nonzero pixels before the kernel.
  ref::TPicture mask(45, 6, 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 45; ++x) mask.At(x, y) = (x + y) % 3 == 0 ? 9 : 0;
  struct TMask final : IPixelSource {
    const ref::TPicture* M;
    int Stride;
    uint8_t GetPixel(size_t o) const override { return M->At(o % Stride, o / Stride); }
  };
  ref::TPicture masked = in;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 45; ++x)
      if (mask.At(x, y)) masked.At(x, y) = 0;

  TStored st(in);
  for (size_t o = 0; o < st.Bytes.size(); ++o) st.Bytes[o] += code[o % code.size()];
  TMask m;
  m.M = &mask;
  m.Stride = st.Stride;
  TPixelView v = st.View();
  v.OffsetCode = code.data();
  v.Mask = &m;
  v.MaskMode = MASK_CLEAR;
  TRand15 rng(1);
  ASSERT_EQ(DiffuseErrors(v, Engine({}), rng, nullptr), 1);
  for (size_t o = 0; o < st.Bytes.size(); ++o) st.Bytes[o] -= code[o % code.size()];
  EXPECT_EQ(st.Picture(), RunReference(masked, {}));
}

// The jittered weights come from the vector unit where the processor has one, else from
// tables of the draws: both give the plain reference's dots, on one thread and on several.
TEST(DiffuseErrors, JitterFromTablesOrVectorUnitMatchesThePlainReference) {
  struct TSize {
    int W, H;
  };
  const TSize sizes[] = {{1, 3}, {6, 5}, {67, 9}, {600, 40}};
  for (int m = 0; m < HT_DIFFUSION_KERNELS; ++m) {
    for (bool vector : {false, true}) {
      for (int variant = 0; variant < 2; ++variant) {
        ref::TDiffusionSettings s;
        s.Method = m;
        s.Serpentine = variant == 1;
        s.RandomK = true;
        s.BoundK = true;
        s.KRadius = variant == 1 ? 6.0 : 0.4;
        for (const TSize& z : sizes) {
          const ref::TPicture in = ref::Shades(z.W, z.H, 5 * m + variant);
          uint32_t refState = 0;
          const ref::TPicture want = RunReference(in, s, &refState);
          for (int threads : {1, 2}) {
            TStored st(in);
            TRand15 rng(1);
            TDiffusion d = Engine(s);
            d.Threads = threads;
            d.VectorWeights = vector;
            ASSERT_EQ(DiffuseErrors(st.View(), d, rng, nullptr), 1);
            ASSERT_EQ(st.Picture(), want) << Describe(s, z.W, z.H) << (vector ? ", vector" : "")
                                          << ", " << threads << " threads";
            EXPECT_EQ(rng.GetState(), refState) << Describe(s, z.W, z.H);
          }
        }
      }
    }
  }
}

// Rows worked alone pick between a dot and none with the processor's blend instruction where
// it has one, else with masks; jittered serpentine rows draw their weights with the vector unit
// as they go where the processor has one. Every way gives the plain reference's dots.
TEST(DiffuseErrors, PicksByBlendOrMasksMatchThePlainReference) {
  constexpr int kW = 530, kH = 260;
  for (int m = 0; m < HT_DIFFUSION_KERNELS; ++m) {
    for (int variant = 0; variant < 4; ++variant) {
      ref::TDiffusionSettings s;
      s.Method = m;
      s.Serpentine = variant != 3;
      s.RandomK = variant >= 1;
      s.BoundK = variant == 2;
      s.KRadius = variant == 2 ? 0.4 : 1.0;
      const ref::TPicture in = ref::Shades(kW, kH, 13 * m + variant);
      uint32_t refState = 0;
      const ref::TPicture want = RunReference(in, s, &refState);
      for (bool blend : {false, true}) {
        for (int threads : {0, 1}) {
          TStored st(in);
          TRand15 rng(1);
          TDiffusion d = Engine(s);
          d.Threads = threads;
          d.BlendPicks = blend;
          ASSERT_EQ(DiffuseErrors(st.View(), d, rng, nullptr), 1);
          EXPECT_TRUE(st.PaddingKept());
          ASSERT_EQ(st.Picture(), want) << Describe(s, kW, kH) << (blend ? ", blend" : "")
                                        << ", " << threads << " threads";
          EXPECT_EQ(rng.GetState(), refState) << Describe(s, kW, kH);
        }
      }
    }
  }
}

// Serpentine rows that draw their own weights a block of four pixels at a time, and add to the
// cells of the rows below a block at a time, whatever the width leaves over in the last block
// (none, one pixel, a block and a pixel), in both directions, on flat and on extreme pictures
// (errors of the largest size, remainders below 0 bounded), give the plain reference's dots and
// leave the generator where its draws end, as the rows whose weights come from the tables do.
TEST(DiffuseErrors, SerpentineRowsDrawingTheirOwnWeightsMatchThePlainReference) {
  struct TCase {
    int W, H;
    int Fill;  // -1: shades, else every pixel this grey
  };
  const TCase cases[] = {{1, 5, -1},  {3, 5, -1},   {4, 6, -1},   {6, 4, 255},
                         {7, 7, 0},   {8, 7, -1},   {9, 6, -1},   {10, 9, 1},
                         {12, 5, -1}, {13, 4, 255}, {515, 6, -1}, {514, 5, 128}};
  for (int m = 0; m < HT_DIFFUSION_KERNELS; ++m) {
    for (const TCase& z : cases) {
      ref::TDiffusionSettings s;
      s.Method = m;
      s.Serpentine = true;
      s.RandomK = true;
      s.BoundK = z.W % 2 == 0;
      s.KRadius = z.W % 2 == 0 ? 9.5 : 1.0;
      const ref::TPicture in =
          z.Fill < 0 ? ref::Shades(z.W, z.H, 3 * m + z.W) : ref::TPicture(z.W, z.H, z.Fill);
      uint32_t refState = 0;
      const ref::TPicture want = RunReference(in, s, &refState);
      for (bool vector : {false, true}) {
        TStored st(in);
        TRand15 rng(1);
        TDiffusion d = Engine(s);
        d.VectorWeights = vector;
        ASSERT_EQ(DiffuseErrors(st.View(), d, rng, nullptr), 1);
        EXPECT_TRUE(st.PaddingKept());
        ASSERT_EQ(st.Picture(), want) << Describe(s, z.W, z.H) << (vector ? ", vector" : "");
        EXPECT_EQ(rng.GetState(), refState) << Describe(s, z.W, z.H);
      }
    }
  }
}

// Escape at the second poll (after row 256) leaves exactly the rows up to it dotted and the
// others as they were, whether the serpentine rows' weights come from the tables, read, drawn
// and written back by a thread of their own, or are drawn by the rows as they go.
TEST(DiffuseErrors, SerpentineRowsCancelledKeepExactlyTheRowsUpToThePoll) {
  constexpr int kW = 520, kH = 600;
  ref::TDiffusionSettings s;
  s.Method = HT_ATKINSON;
  s.Serpentine = true;
  s.RandomK = true;
  s.BoundK = true;
  s.KRadius = 0.2;
  const ref::TPicture in = ref::Shades(kW, kH, 17);
  const ref::TPicture full = RunReference(in, s);
  for (bool vector : {false, true}) {
    TScriptedUi ui;
    ui.PressEscapeAtPoll(2);
    TStored st(in);
    TRand15 rng(1);
    TDiffusion d = Engine(s);
    d.VectorWeights = vector;
    int cancel = 0;
    ASSERT_EQ(DiffuseErrors(st.View(), d, rng, &cancel), 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_TRUE(st.PaddingKept());
    const ref::TPicture got = st.Picture();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(got.At(x, y), y <= 256 ? full.At(x, y) : in.At(x, y))
            << (vector ? "vector " : "tables ") << x << " " << y;
  }
}
