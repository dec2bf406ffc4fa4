/*
 * Checks that MergeMaskedImage overwrites, in place, the dot pixels that read nonzero with the
 * grey picture's reading at the same offset. Each test lays out its pixels in TPlane objects, may
 * give their views a code table or a mask, runs the merge and compares stored bytes. The early
 * tests use handwritten values; the last derives its expected bytes through the views, and must do
 * so before the merge changes the dots.
 */
#include "raster/pictures/merge_masked_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scripted_ui.h"

namespace {

// Owns zeroed pixel storage and a view pointing into it. The view keeps the raw address of Bytes,
// so a test refills Bytes with exactly stride * h values and must not resize it; a copied TPlane
// would still view the first one's storage.
struct TPlane {
  TPlane(int w, int h, int stride) : Bytes(static_cast<size_t>(stride) * h, 0) {
    View.Pixels = Bytes.data();
    View.Width = w;
    View.Height = h;
    View.Stride = stride;
  }
  std::vector<uint8_t> Bytes;
  TPixelView View;
};

}  // namespace

TEST(MergeMaskedImage, DotsTakeTheSourceLevelAndZerosStay) {
  TScriptedUi ui;
  TPlane dots(4, 2, 4), grey(4, 2, 4);
  dots.Bytes = {255, 0, 255, 255, 0, 255, 0, 7};
  grey.Bytes = {90, 91, 0, 93, 94, 95, 96, 97};
  std::vector<uint8_t> code(PIXEL_OFFSET_TABLE_SIZE);
  for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<uint8_t>(200 + i);
  // The grey picture is stored coded, modulo 256: level 90 at offset 0 becomes 90 + 200 = 290,
  // kept as 34. The merge must undo this before storing into the uncoded dots.
  for (size_t i = 0; i < 8; ++i) grey.Bytes[i] += code[i];
  grey.View.OffsetCode = code.data();

  int cancel = 5;
  EXPECT_EQ(MergeMaskedImage(grey.View, dots.View, &cancel), 1);
  EXPECT_EQ(cancel, 0);
  // A dot over a source 0 becomes 0.
  EXPECT_EQ(dots.Bytes, (std::vector<uint8_t>{90, 0, 0, 93, 0, 95, 0, 97}));
  EXPECT_EQ(ui.StatusText(), "Ready");
}

TEST(MergeMaskedImage, PixelsMaskedToZeroKeepTheirStoredValue) {
  TScriptedUi ui;
  TPlane dots(3, 1, 4), grey(3, 1, 4), mask(3, 1, 4);
  dots.Bytes = {255, 255, 255, 0};
  grey.Bytes = {10, 20, 30, 0};
  // Under MASK_CLEAR a nonzero mask byte makes its pixel read 0, so the dot at offset 1 keeps its
  // stored 255 while its neighbours take 10 and 30. The fourth byte is row padding.
  mask.Bytes = {0, 1, 0, 0};
  struct TMask final : IPixelSource {
    const std::vector<uint8_t>* B;
    uint8_t GetPixel(size_t o) const override { return (*B)[o]; }
  } m;
  m.B = &mask.Bytes;
  dots.View.Mask = &m;
  dots.View.MaskMode = MASK_CLEAR;
  EXPECT_EQ(MergeMaskedImage(grey.View, dots.View, nullptr), 1);
  EXPECT_EQ(dots.Bytes, (std::vector<uint8_t>{10, 255, 30, 0}));
}

TEST(MergeMaskedImage, EscapeStopsAfterThePolledRow) {
  TScriptedUi ui;
  TPlane dots(2, 300, 4), grey(2, 300, 4);
  std::fill(dots.Bytes.begin(), dots.Bytes.end(), 255);
  std::fill(grey.Bytes.begin(), grey.Bytes.end(), 9);
  int cancel = 0;
  // Escape is pending before the merge starts, yet row 0 is still merged; byte 4 begins row 1 and
  // stays 255.
  ui.PressEscape();
  EXPECT_EQ(MergeMaskedImage(grey.View, dots.View, &cancel), 0);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(dots.Bytes[0], 9);
  EXPECT_EQ(dots.Bytes[4], 255);
}

TEST(MergeMaskedImage, PicturesOfDifferentSizesAreLeftAlone) {
  TScriptedUi ui;
  TPlane dots(3, 2, 4), grey(3, 3, 4);
  std::fill(dots.Bytes.begin(), dots.Bytes.end(), 255);
  EXPECT_EQ(MergeMaskedImage(grey.View, dots.View, nullptr), 0);
  for (uint8_t b : dots.Bytes) EXPECT_EQ(b, 255);
}

namespace {

// A mask read through GetPixel only, as a coded or masked mask picture reads.
class TOpaqueMask final : public IPixelSource {
 public:
  explicit TOpaqueMask(const std::vector<uint8_t>& b) : Bytes(b) {}
  uint8_t GetPixel(size_t o) const override { return Bytes[o]; }
  const std::vector<uint8_t>& Bytes;
};

// A mask whose stored bytes read as they are.
class TPlainMask final : public IPixelSource {
 public:
  explicit TPlainMask(const std::vector<uint8_t>& b) : Bytes(b) {}
  uint8_t GetPixel(size_t o) const override { return Bytes[o]; }
  // Lets a reader take the bytes directly, so they must equal what GetPixel returns at each
  // offset.
  const uint8_t* PlainPixels() const override { return Bytes.data(); }
  const std::vector<uint8_t>& Bytes;
};

struct TMergeCase {
  const char* Name;
  int Width, Height;
  bool DotsCoded, GreyCoded;
  int DotsMask;  // 0 none, 1 plain, 2 read pixel by pixel
  int DotsMaskMode;
  bool GreyMasked;
};

// Steps a linear congruential generator that wraps at 32 bits and returns the top byte, because
// the low bits repeat quickly. The caller's seed advances, so reordering calls changes the test
// data.
uint8_t Mixed(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return static_cast<uint8_t>(s >> 24);
}

}  // namespace

// Every pixel, the row padding included, ends as the plain rule gives it one pixel at a time:
// a pixel that reads nonzero through its mask takes the grey picture's reading, stored with its
// own offset's code; any other stored byte stays. Rows cross the code table's end and the
// polled rows.
TEST(MergeMaskedImage, EveryPixelFollowsThePlainRule) {
  const TMergeCase cases[] = {
      {"one pixel", 1, 1, false, false, 0, MASK_CAP, false},
      {"odd width, coded both", 13, 5, true, true, 0, MASK_CAP, false},
      {"table wrap, capped by a plain mask", 1030, 4, true, true, 1, MASK_CAP, false},
      {"table wrap, cleared by a plain mask", 1027, 3, true, false, 1, MASK_CLEAR, false},
      {"mask read pixel by pixel, capped", 301, 260, true, true, 2, MASK_CAP, true},
      {"mask read pixel by pixel, cleared", 66, 300, false, true, 2, MASK_CLEAR, true},
      {"uncoded dots over a masked grey", 40, 7, false, false, 0, MASK_CAP, true},
  };
  std::vector<uint8_t> code(PIXEL_OFFSET_TABLE_SIZE);
  uint32_t seed = 7;
  for (uint8_t& c : code) c = Mixed(seed);
  for (const TMergeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptedUi ui;
    const int stride = (c.Width + 3) / 4 * 4;
    TPlane dots(c.Width, c.Height, stride), grey(c.Width, c.Height, stride);
    std::vector<uint8_t> mask(dots.Bytes.size()), greyMask(dots.Bytes.size());
    for (size_t i = 0; i < dots.Bytes.size(); ++i) {
      const uint8_t r = Mixed(seed);
      // Dots, zeros and a few grey values, as a screened or part-merged picture holds.
      dots.Bytes[i] = r < 100 ? 0 : r < 220 ? 255 : r;
      grey.Bytes[i] = Mixed(seed);
      const uint8_t m = Mixed(seed);
      mask[i] = m < 40 ? 0 : m > 200 ? 255 : m;
      greyMask[i] = Mixed(seed);
    }
    if (c.DotsCoded) dots.View.OffsetCode = code.data();
    if (c.GreyCoded) grey.View.OffsetCode = code.data();
    TPlainMask plain(mask), greyPlain(greyMask);
    TOpaqueMask opaque(mask);
    if (c.DotsMask) dots.View.Mask = c.DotsMask == 1 ? static_cast<IPixelSource*>(&plain) : &opaque;
    dots.View.MaskMode = c.DotsMaskMode;
    if (c.GreyMasked) grey.View.Mask = &greyPlain;

    // Starting from a copy keeps the padding and the pixels that read zero at their stored values.
    std::vector<uint8_t> expected = dots.Bytes;
    for (int y = 0; y < c.Height; ++y) {
      for (int x = 0; x < c.Width; ++x) {
        const size_t o = dots.View.RowOffset(y) + x;
        if (!dots.View.Get(o)) continue;
        const uint8_t level = grey.View.Get(o);
        // The code follows the offset in the whole picture, not the column: at width 1030 the
        // stride is 1032, so row 1 reaches offset 2048 at column 1016.
        expected[o] = c.DotsCoded ? static_cast<uint8_t>(level + code[o % code.size()]) : level;
      }
    }
    int cancel = 3;
    EXPECT_EQ(MergeMaskedImage(grey.View, dots.View, &cancel), 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(dots.Bytes, expected);
  }
}
