#include "raster/pictures/merge_masked_image.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scripted_ui.h"

namespace {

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
