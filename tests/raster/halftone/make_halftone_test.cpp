/*
 * Runs the whole halftone step over small pictures and compares the dots with a plain reference
 * implementation, pixel for pixel. A test builds a material, hands a copy of a picture to
 * MakeHalftone, and passes the same picture to the reference, after applying by hand whatever the
 * step should do first, such as spreading the levels or reading through a mask. Other tests cover
 * progress, cancelling and the fallback for unknown methods. A scripted user interface stands in
 * for the real one and has to exist before the halftone runs, as it records the polls, progress
 * and texts.
 */
#include "raster/halftone/make_halftone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "raster/halftone/error_diffusion.h"
#include "common/frame/ui_services.h"
#include "raster/halftone_reference.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"

namespace {

// The helpers take pictures by value, so one input can go through several runs and the reference
// and still be the original afterwards.
class MakeHalftoneTest : public ::testing::Test {
 protected:
  // The user preset only sets its number, so the switches and values the tests depend on are
  // filled in here one by one. Tests then change single fields of the result.
  static TMaterial Material(int method, bool jitter) {
    TMaterial m;
    m.MtMode = MT_DOT;
    m.Halftone.Init(HT_PRESET_USER);
    m.Halftone.IsRasterising = 1;
    m.Halftone.Method = method;
    m.Halftone.IsSerpentine = 1;
    m.Halftone.IsRandomK = jitter;
    m.Halftone.IsBoundK = 0;
    m.Halftone.KRadius = 0.9;
    m.Halftone.QueueLen = 16;
    m.Halftone.Ratio = 2.0;
    return m;
  }

  // The view borrows the picture's pixels and is valid only while that picture lives and keeps its
  // size. Rows are packed, so the stride equals the width.
  static TPixelView ViewOf(ref::TPicture& p) {
    TPixelView v;
    v.Pixels = p.Pix.data();
    v.Width = p.W;
    v.Height = p.H;
    v.Stride = p.W;
    return v;
  }

  static ref::TPicture Run(const TMaterial& m, ref::TPicture p, int* cancel = nullptr) {
    MakeHalftone(m, ViewOf(p), cancel);
    return p;
  }

  // What the plain reference makes of the picture with the material's settings.
  static ref::TPicture Reference(const TMaterial& m, ref::TPicture p) {
    // A new generator per call puts each reference run at the start of the random sequence, where
    // MakeHalftone has to start as well for the dots to agree.
    ref::TCrtRand rand;
    const THtScreen& h = m.Halftone;
    if (h.Method == HT_RIEMERSMA) {
      ref::Riemersma(p, h.QueueLen, h.Ratio, rand);
    } else {
      // Combined mode and its limit are passed to the diffusion only; the Riemersma branch above
      // gets neither them nor the jitter settings.
      ref::TDiffusionSettings s{h.Method,           h.IsSerpentine != 0, h.IsRandomK != 0,
                                h.IsBoundK != 0,    h.KRadius,           m.MtMode == MT_COMBINED,
                                m.CombC};
      ref::Diffuse(p, s, rand);
    }
    return p;
  }

 private:
  // One of the tests writes to the global XOptions. gtest builds a new fixture for each test, so
  // each one also gets a guard of its own.
  TOptionsGuard Options;
};

}  // namespace

TEST_F(MakeHalftoneTest, EachMethodGivesTheDotsOfItsKernel) {
  TScriptedUi ui;
  // The upper bound is included, so Riemersma is run along with the diffusion kernels.
  for (int method = 0; method <= HT_RIEMERSMA; ++method) {
    for (bool jitter : {false, true}) {
      const TMaterial m = Material(method, jitter);
      for (const ref::TPicture& in : {ref::Shades(8, 4, method), ref::Shades(29, 21, method)}) {
        EXPECT_EQ(Run(m, in), Reference(m, in)) << method << " " << jitter << " " << in.W;
      }
    }
  }
  // Riemersma takes no jitter: the switch changes nothing.
  const ref::TPicture in = ref::Shades(29, 21, 1);
  EXPECT_EQ(Run(Material(HT_RIEMERSMA, true), in), Run(Material(HT_RIEMERSMA, false), in));
}

TEST_F(MakeHalftoneTest, OnePixelOfHalfGreyBecomesADot) {
  TScriptedUi ui;
  // A single pixel has no neighbour to take error from, which leaves the bare threshold: 128
  // becomes a dot and 127 does not, with jitter or without. The loop ends before Riemersma, whose
  // noise would shift the threshold.
  for (int method = 0; method < HT_DIFFUSION_KERNELS; ++method) {
    for (bool jitter : {false, true}) {
      EXPECT_EQ(Run(Material(method, jitter), ref::TPicture(1, 1, 128)).At(0, 0), 255) << method;
      EXPECT_EQ(Run(Material(method, jitter), ref::TPicture(1, 1, 127)).At(0, 0), 0) << method;
    }
  }
  // The presets as the Materials panel sets them, Atkinson's among them.
  for (int preset = 0; preset < HT_PRESET_USER; ++preset) {
    TMaterial m;
    m.MtMode = MT_DOT;
    ASSERT_TRUE(m.Halftone.Init(preset));
    EXPECT_EQ(Run(m, ref::TPicture(1, 1, 128)).At(0, 0), 255) << preset;
    EXPECT_EQ(Run(m, ref::TPicture(1, 1, 127)).At(0, 0), 0) << preset;
  }
}

TEST_F(MakeHalftoneTest, TwoRunsGiveTheSameDots) {
  TScriptedUi ui;
  TMaterial m;
  m.MtMode = MT_DOT;
  m.Halftone.Init(HT_PRESET_DEFAULT_RASTER);  // jitter and serpentine
  const ref::TPicture in = ref::Shades(50, 30, 4);
  const ref::TPicture first = Run(m, in);
  // Equal dots need the random sequence to restart with each run and no error to be left over from
  // the run before.
  EXPECT_EQ(Run(m, in), first);
  m.Halftone.Method = HT_RIEMERSMA;
  EXPECT_EQ(Run(m, in), Run(m, in));
}

TEST_F(MakeHalftoneTest, CombinedModeEntersGreyLevelsScaledToItsLimit) {
  TScriptedUi ui;
  TMaterial m = Material(HT_FLOYD_STEINBERG, false);
  m.MtMode = MT_COMBINED;
  // 80 lies below the threshold of 128, so even a full 255 gives no dot when it stands alone.
  // Entered unscaled, it would give one.
  m.CombC = 80;  // 255 enters as 80
  EXPECT_EQ(Run(m, ref::TPicture(1, 1, 255)).At(0, 0), 0);
  const ref::TPicture in = ref::Shades(31, 12, 8);
  EXPECT_EQ(Run(m, in), Reference(m, in));
  // Riemersma dithering takes the levels as they are.
  m.Halftone.Method = HT_RIEMERSMA;
  EXPECT_EQ(Run(m, in), Reference(m, in));
}

TEST_F(MakeHalftoneTest, AmpDotLevels) {
  struct TCase {
    int A, Limit, C0, Level;
  };
  // Between 1 and the limit the expected levels follow C0 + (A - 1) * (255 - C0) / Limit, rounded:
  // 100 gives 50 + 99 * 205 / 200 = 151.475, so 151, and 200 gives 253.975, so 254. Above the
  // limit the level is 255. Zero stays 0 even with a limit of 0, so empty pixels never gain a dot.
  for (const TCase& c : {TCase{0, 200, 50, 0}, {1, 200, 50, 50}, {200, 200, 50, 254},
                         {201, 200, 50, 255}, {255, 200, 50, 255}, {100, 200, 50, 151},
                         {1, 255, 255, 255}, {5, 0, 50, 255}, {0, 0, 50, 0}}) {
    EXPECT_EQ(AmpDotLevel(c.A, c.Limit, c.C0), c.Level) << c.A << " " << c.Limit << " " << c.C0;
  }
}

TEST_F(MakeHalftoneTest, AmpDotModeSpreadsTheLevelsBeforeTheHalftone) {
  TScriptedUi ui;
  XOptions.AmpDotCxLim = 200;
  XOptions.AmpDotCxC0 = 50;
  TMaterial m = Material(HT_FLOYD_STEINBERG, false);
  // In plain dot mode the two options have no effect, and 100 stays under the threshold.
  EXPECT_EQ(Run(m, ref::TPicture(1, 1, 100)).At(0, 0), 0);
  m.MtMode = MT_AMPLITUDE;
  m.AmpRaster = 1;  // amplitude raster without amp-dot: no pre-pass
  EXPECT_EQ(Run(m, ref::TPicture(1, 1, 100)).At(0, 0), 0);
  m.AmpRaster = 2;
  EXPECT_EQ(Run(m, ref::TPicture(1, 1, 100)).At(0, 0), 255);  // 100 became 151

  const ref::TPicture in = ref::Shades(19, 7, 2);
  ref::TPicture spread = in;
  // The reference knows nothing of the spreading, so it is given a picture that has already been
  // spread.
  for (uint8_t& p : spread.Pix) p = static_cast<uint8_t>(AmpDotLevel(p, 200, 50));
  // One diffusion kernel and Riemersma, since the spreading has to come before either kind of
  // dithering.
  for (int method : {HT_STUCKI, HT_RIEMERSMA}) {
    m.Halftone.Method = method;
    EXPECT_EQ(Run(m, in), Reference(m, spread)) << method;
  }
}

TEST_F(MakeHalftoneTest, AnUnknownMethodTakesTheDefaultPreset) {
  TScriptedUi ui;
  TMaterial preset = Material(0, false);
  // The whole preset has to replace the settings, not just the method: Material() passes jitter
  // off and a radius of 0.9, while the presets turn jitter on and bring their own radius.
  preset.Halftone.Init(HT_PRESET_NEW_RECORD);
  const ref::TPicture in = ref::Shades(23, 9, 6);
  const ref::TPicture want = Reference(preset, in);
  for (int method : {8, 1000, -1}) {
    EXPECT_EQ(Run(Material(method, false), in), want) << method;
  }
}

TEST_F(MakeHalftoneTest, ShowsItsTextAndProgressAndPollsEvery256RowsWhenAsked) {
  TScriptedUi ui;
  const ref::TPicture in = ref::Shades(12, 600, 5);
  // Starting from 7 shows that the run itself clears the flag.
  int cancel = 7;
  Run(Material(HT_SIERRA, true), in, &cancel);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(ui.Polls(), 3);  // after rows 0, 256 and 512
  // Progress is the row in percent, rounded down: 256 * 100 / 600 = 42 and 512 * 100 / 600 = 85.
  // The last 0 resets the bar.
  EXPECT_EQ(ui.Progress(), (std::vector<int>{0, 42, 85, 0}));
  EXPECT_EQ(ui.StatusTexts(),
            (std::vector<std::string>{"Making bitmap image, please wait or press ESC to cancel.",
                                      "Ready"}));

  ui.PressEscapeAtPoll(1);
  Run(Material(HT_SIERRA, true), in, nullptr);  // no flag, no polls
  // Still the 3 polls of the first run: without a flag the waiting Escape is not even looked for.
  EXPECT_EQ(ui.Polls(), 3);
}

TEST_F(MakeHalftoneTest, EscapeAfterRow256KeepsTheRowsWritten) {
  // Rows 520 wide are worked by threads, serpentine rows by one that draws their weights as it
  // goes.
  for (int width : {40, 520}) {
    for (int method : {HT_FLOYD_STEINBERG, HT_JARVIS}) {
      for (bool serpentine : {false, true}) {
        TScriptedUi ui;
        // Polls come after rows 0 and 256, so the second one stops the run with 257 rows finished.
        ui.PressEscapeAtPoll(2);
        TMaterial m = Material(method, true);
        m.Halftone.IsSerpentine = serpentine;
        const ref::TPicture in = ref::Shades(width, 600, 3);
        ref::TPicture p = in;
        int cancel = 0;
        EXPECT_EQ(MakeHalftone(m, ViewOf(p), &cancel), 0);
        EXPECT_EQ(cancel, 1);
        // Error only travels to later pixels, so the finished rows equal those of a full run.
        // Below them the input must be intact, which also means that no thread may have stored
        // dots for rows past the stop.
        const ref::TPicture full = Reference(m, in);
        for (int y = 0; y < 600; ++y)
          for (int x = 0; x < width; ++x)
            ASSERT_EQ(p.At(x, y), y <= 256 ? full.At(x, y) : in.At(x, y))
                << width << " " << x << " " << y;
        // The bar is reset after a cancelled run too.
        EXPECT_EQ(ui.Progress().back(), 0);
      }
    }
  }
}

TEST_F(MakeHalftoneTest, AnOffsetCodedMaskedBufferReadsThroughItsRulesAndStoresCoded) {
  TScriptedUi ui;
  FillPixelOffsetTable(12345);
  // The stride is wider than the picture, so an offset computed from the width would reach the
  // wrong pixel and, in a coded buffer, the wrong code.
  const int w = 37, h = 9, stride = 40;
  const ref::TPicture in = ref::Shades(w, h, 11);
  ref::TPicture maskPic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) maskPic.At(x, y) = static_cast<uint8_t>((x * 7 + y * 3) % 256);

  for (int mode : {0, 1}) {
    std::vector<uint8_t> bytes(stride * h), maskBytes(stride * h);
    TImgBuf buf(true), mask;
    buf.Pixels = bytes.data();
    mask.Pixels = maskBytes.data();
    buf.Width = mask.Width = w;
    buf.Height = mask.Height = h;
    buf.Stride = mask.Stride = stride;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The pixels are stored before the mask is attached, so the buffer holds the unmasked
        // picture.
        buf.SetPixel(y * stride + x, in.At(x, y));
        mask.SetPixel(y * stride + x, maskPic.At(x, y));
      }
    const TMaskState owner{1, mode};
    buf.MaskBuf = &mask;
    buf.MaskOwner = &owner;

    ref::TPicture seen = in;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t k = maskPic.At(x, y);
        uint8_t& v = seen.At(x, y);
        // In mode 1 a nonzero mask pixel clears the picture, and in mode 0 the mask caps it. A
        // pixel of 200 under a mask of 90 reads as 0 in mode 1 and 90 in mode 0; under a mask of 0
        // it reads as 200 and 0.
        v = mode == 1 ? (k ? 0 : v) : std::min(v, k);
      }
    const TMaterial m = Material(HT_BURKES, true);
    ASSERT_EQ(MakeHalftone(m, buf, nullptr), 1);
    // The mask is taken off first so that the stored dots are read back and not their masked
    // values.
    buf.MaskBuf = nullptr;
    ref::TPicture got(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) got.At(x, y) = buf.GetPixel(y * stride + x);
    EXPECT_EQ(got, Reference(m, seen)) << mode;
  }
}

// The engines against the plain reference on the path of a user's job: random pictures of odd
// sizes in offset-coded buffers with padded rows, read through a mask in either mode, the mask
// itself stored plain or offset-coded (read pixel by pixel then), every method with and without
// jitter and serpentine.
TEST_F(MakeHalftoneTest, CodedMaskedRandomPicturesMatchThePlainReference) {
  TScriptedUi ui;
  FillPixelOffsetTable(4242);
  struct TSize {
    int W, H;
  };
  // A fixed seed gives the same pictures on each run, so a failure can be repeated. Bits 16 to 23
  // are taken because the low bits of such a generator repeat after short periods.
  uint32_t seed = 99;
  auto random = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<uint8_t>(seed >> 16);
  };
  // None of the widths is a multiple of 4, so each picture has padding: 37 gets a stride of 40 and
  // 1 a stride of 4. The height of 300 goes beyond row 256.
  for (const TSize z : {TSize{37, 9}, {1, 5}, {53, 23}, {7, 300}, {131, 17}}) {
    const int stride = (z.W + 3) / 4 * 4;
    ref::TPicture in(z.W, z.H), maskPic(z.W, z.H);
    for (uint8_t& v : in.Pix) v = random();
    // Open, capping and closed mask pixels alike.
    for (uint8_t& v : maskPic.Pix) v = random() % 3 == 0 ? 0 : random();
    for (int method = 0; method <= HT_RIEMERSMA; ++method) {
      // Bit 0 picks the mask mode, bit 1 a coded mask and bit 2 jitter. Serpentine is bit 0 xor
      // bit 1 and the bound is bit 0 xor bit 2, which mixes five switches in eight runs. Variant 5
      // (101) is mode 1 with a plain mask, jitter and serpentine on, and no bound.
      for (int variant = 0; variant < 8; ++variant) {
        const int mode = variant & 1;
        const bool codedMask = (variant & 2) != 0;
        TMaterial m = Material(method, (variant & 4) != 0);
        m.Halftone.IsSerpentine = ((variant >> 1) ^ variant) & 1;
        m.Halftone.IsBoundK = ((variant >> 2) ^ variant) & 1;
        // The fill value is what the padding must still hold after the run.
        std::vector<uint8_t> bytes(static_cast<size_t>(stride) * z.H, 0x5A);
        std::vector<uint8_t> maskBytes(bytes.size(), 0);
        TImgBuf buf(true), mask(codedMask);
        buf.Pixels = bytes.data();
        mask.Pixels = maskBytes.data();
        buf.Width = mask.Width = z.W;
        buf.Height = mask.Height = z.H;
        buf.Stride = mask.Stride = stride;
        ref::TPicture seen = in;
        for (int y = 0; y < z.H; ++y)
          for (int x = 0; x < z.W; ++x) {
            const size_t o = static_cast<size_t>(y) * stride + x;
            buf.SetPixel(o, in.At(x, y));
            mask.SetPixel(o, maskPic.At(x, y));
            const uint8_t k = maskPic.At(x, y);
            uint8_t& v = seen.At(x, y);
            // The same mask rules are applied here by hand, as the reference takes no mask.
            v = mode == 1 ? (k ? 0 : v) : std::min(v, k);
          }
        const TMaskState owner{1, mode};
        buf.SetMask(nullptr, nullptr);
        buf.MaskBuf = &mask;
        buf.MaskOwner = &owner;
        ASSERT_EQ(MakeHalftone(m, buf, nullptr), 1);
        buf.MaskBuf = nullptr;
        ref::TPicture got(z.W, z.H);
        for (int y = 0; y < z.H; ++y) {
          for (int x = 0; x < z.W; ++x)
            got.At(x, y) = buf.GetPixel(static_cast<size_t>(y) * stride + x);
          for (int x = z.W; x < stride; ++x)  // the row padding is never written
            EXPECT_EQ(bytes[static_cast<size_t>(y) * stride + x], 0x5A);
        }
        ASSERT_EQ(got, Reference(m, seen))
            << "method " << method << " variant " << variant << " " << z.W << "x" << z.H;
      }
    }
  }
}
