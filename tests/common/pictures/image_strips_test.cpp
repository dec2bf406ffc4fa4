/*
 * Tests the resampler that reads an 8-bit picture through a pixel source and writes rows, padded
 * to four bytes, at a new size into memory or a file. The in-memory source used here reports reads
 * outside the picture or in its padding, so each test that samples also watches the limits.
 * Expected values follow from sample positions worked out by hand for nearest and linear sampling.
 * Further tests cover failures, progress reports and the Escape key.
 */
#include "common/pictures/image_strips.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "support/scripted_ui.h"

namespace {

// A plain picture in memory: rows of the width padded to 4 bytes. Every read is checked
// against the buffer.
class TPixels final : public IPixelSource {
 public:
  TPixels(int w, int h) : W(w), H(h), Stride((w + 3) & ~3), Bytes(Stride * h, 0) {}
  uint8_t GetPixel(std::size_t offset) const override {
    // The remainder by the stride is the column, so reads of padding are caught too: with width 5
    // and stride 8, offset 6 lies in the buffer but is refused.
    if (offset >= Bytes.size() || static_cast<int>(offset % Stride) >= W) {
      ADD_FAILURE() << "read outside the picture at " << offset;
      return 0;
    }
    return Bytes[offset];
  }
  // x, stored row.
  uint8_t& At(int x, int row) { return Bytes[row * Stride + x]; }
  // The order matters: members are initialised as declared, and Bytes takes its size from Stride.
  int W, H, Stride;
  std::vector<uint8_t> Bytes;
};

// Each pixel holds its position: 16 * stored row + x.
TPixels Numbered(int w, int h) {
  // The values stay distinct up to 16 columns and 16 rows.
  TPixels p(w, h);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) p.At(x, row) = static_cast<uint8_t>(16 * row + x);
  return p;
}

// storedRow counts from the start of the buffer. The picture in memory has its last output row
// first, so output row r of 4 is found at 3 - r.
uint8_t Out(const std::vector<uint8_t>& pic, int wo, int x, int storedRow) {
  return pic[storedRow * ((wo + 3) & ~3) + x];
}

}  // namespace

// Sample positions are limited to the size minus 2, so in this 5 x 4 picture neither column 4 nor
// row 3 of the sampling order is used.
TEST(ReadImageStrips, NearestSamplingKeepsOrientationUnlessStoredOrderIsAsked) {
  const TPixels src = Numbered(5, 4);
  std::vector<uint8_t> pic;
  ASSERT_TRUE(
      ReadImageStrips(5, 4, 5, 4, nullptr, nullptr, src, STRIPS_NEAREST | STRIPS_QUIET, pic));
  // The width 5 is padded to 8 bytes in each of the 4 rows.
  ASSERT_EQ(pic.size(), 8u * 4);
  // Output row r (top-down) samples top-down source row min(r, 2) and column min(c, 3).
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(Out(pic, 5, c, 3 - r), 16 * (3 - std::min(r, 2)) + std::min(c, 3)) << r << c;
  EXPECT_EQ(pic[5], 0);  // padding

  // Now r counts source rows from the start of the buffer: stored rows 0, 1, 2, 2 are sampled,
  // where the call above took 3, 2, 1, 1.
  ASSERT_TRUE(ReadImageStrips(5, 4, 5, 4, nullptr, nullptr, src,
                              STRIPS_STORED_ORDER | STRIPS_NEAREST | STRIPS_QUIET, pic));
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Out(pic, 5, 0, 3 - r), 16 * std::min(r, 2)) << r;
}

// Each output pixel is sampled at its centre, (i + 0.5) times the ratio. With ratio 2 that gives
// 1, 3, 5 and 7, and the limit of width minus 2 turns 7 into 6.
TEST(ReadImageStrips, NearestDownscaleSamplesEveryOtherPixel) {
  const TPixels src = Numbered(8, 4);
  std::vector<uint8_t> pic;
  ASSERT_TRUE(ReadImageStrips(8, 4, 4, 2, nullptr, nullptr, src,
                              STRIPS_STORED_ORDER | STRIPS_NEAREST | STRIPS_QUIET, pic));
  // Rows at 1 and min(3, 2); columns at 1, 3, 5 and min(7, 6).
  const int cols[] = {1, 3, 5, 6};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(Out(pic, 4, c, 1), 16 * 1 + cols[c]);
    EXPECT_EQ(Out(pic, 4, c, 0), 16 * 2 + cols[c]);
  }
}

TEST(ReadImageStrips, LinearInterpolationAlongRowsAndColumns) {
  // Values rise by 10 per column and 20 per row, so linear sampling at (x, y) must give 10x + 20y
  // before truncation.
  TPixels src(5, 3);
  for (int row = 0; row < 3; ++row)
    for (int x = 0; x < 5; ++x) src.At(x, row) = static_cast<uint8_t>(10 * x + 20 * row);
  std::vector<uint8_t> pic;
  ASSERT_TRUE(
      ReadImageStrips(5, 3, 2, 2, nullptr, nullptr, src, STRIPS_STORED_ORDER | STRIPS_QUIET, pic));
  // Rows at y 0.75 and min(2.25, 1); columns at x 1.25 and min(3.75, 3).
  EXPECT_EQ(Out(pic, 2, 0, 1), 27);  // 12.5 + 15 = 27.5, truncated
  EXPECT_EQ(Out(pic, 2, 1, 1), 45);
  EXPECT_EQ(Out(pic, 2, 0, 0), 32);  // 12.5 + 20 = 32.5
  EXPECT_EQ(Out(pic, 2, 1, 0), 50);
}

// Each interpolation is truncated toward zero, not rounded: 101 x 0.75 = 75.75 gives 75.
TEST(ReadImageStrips, InterpolatedValuesAreTruncated) {
  TPixels src(2, 3);
  // Going from 3 rows to 2 puts the samples at 0.75 and 2.25. The second is held at 1 and gives
  // exactly 101, so the 200 in the last row never shows.
  const uint8_t rows[] = {0, 101, 200};
  for (int row = 0; row < 3; ++row)
    for (int x = 0; x < 2; ++x) src.At(x, row) = rows[row];
  // The deleter closes the file even when an ASSERT leaves the test early.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
  ASSERT_TRUE(file);
  std::vector<uint8_t> pic;
  ASSERT_TRUE(ReadImageStrips(2, 3, 2, 2, file.get(), nullptr, src,
                              STRIPS_STORED_ORDER | STRIPS_QUIET, pic));
  std::rewind(file.get());
  uint8_t bytes[8] = {};
  ASSERT_EQ(std::fread(bytes, 1, sizeof bytes, file.get()), 8u);
  EXPECT_EQ((std::vector<uint8_t>(bytes, bytes + 8)),
            (std::vector<uint8_t>{75, 75, 0, 0, 101, 101, 0, 0}));
}

// With one row or column, size minus 2 is -1, so the position must also be kept from falling below
// 0. TPixels would report such a read.
TEST(ReadImageStrips, SingleRowsAndColumnsStayInside) {
  TPixels src(1, 1);
  src.At(0, 0) = 77;
  std::vector<uint8_t> pic;
  for (unsigned flags : {0u, unsigned{STRIPS_NEAREST}}) {
    ASSERT_TRUE(ReadImageStrips(1, 1, 3, 2, nullptr, nullptr, src, flags | STRIPS_QUIET, pic));
    for (int row = 0; row < 2; ++row)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(Out(pic, 3, x, row), 77);
  }
  TPixels wide(6, 1);
  for (int x = 0; x < 6; ++x) wide.At(x, 0) = static_cast<uint8_t>(x);
  ASSERT_TRUE(ReadImageStrips(6, 1, 3, 3, nullptr, nullptr, wide, STRIPS_QUIET, pic));
  // The first column is sampled at 0.5 * 6 / 3 = 1, where the pixel is 1.
  EXPECT_EQ(Out(pic, 3, 0, 0), 1);
}

// A file receives output row 0 first, while the picture in memory has it last.
TEST(ReadImageStrips, RowsGoToTheFileInOrder) {
  const TPixels src = Numbered(3, 5);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
  ASSERT_TRUE(file);
  // Old contents, to show that pic is emptied when the rows go to a file.
  std::vector<uint8_t> pic = {1, 2, 3};
  ASSERT_TRUE(ReadImageStrips(3, 5, 3, 5, file.get(), nullptr, src,
                              STRIPS_STORED_ORDER | STRIPS_NEAREST | STRIPS_QUIET, pic));
  EXPECT_TRUE(pic.empty());
  std::rewind(file.get());
  uint8_t bytes[32] = {};
  // More is asked for than should be there: 5 rows of 3 pixels padded to 4 make 20 bytes, so
  // surplus output would show.
  ASSERT_EQ(std::fread(bytes, 1, sizeof bytes, file.get()), 20u);
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(bytes[4 * r], 16 * std::min(r, 3)) << r;
    EXPECT_EQ(bytes[4 * r + 3], 0) << r;
  }
}

TEST(ReadImageStrips, FailuresLeaveNoPicture) {
  const TPixels src = Numbered(4, 4);
  std::vector<uint8_t> pic = {1};
  EXPECT_FALSE(ReadImageStrips(0, 4, 4, 4, nullptr, nullptr, src, STRIPS_QUIET, pic));
  EXPECT_FALSE(ReadImageStrips(4, 4, 4, -1, nullptr, nullptr, src, STRIPS_QUIET, pic));
  EXPECT_TRUE(pic.empty());

  // A file that takes no writes.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen("/dev/null", "rb"), std::fclose);
  ASSERT_TRUE(file);
  EXPECT_FALSE(ReadImageStrips(4, 4, 4, 4, file.get(), nullptr, src, STRIPS_QUIET, pic));
}

TEST(ReadImageStrips, ProgressEvery256RowsAndEscapeEndsTheWork) {
  const TPixels src = Numbered(2, 2);
  std::vector<uint8_t> pic;
  {
    TScriptedUi ui;
    ui.PressEscape();
    // Without an Escape flag nobody polls.
    ASSERT_TRUE(ReadImageStrips(2, 2, 2, 600, nullptr, nullptr, src, 0, pic));
    // Rows 0, 256 and 512 of 600 give 0, 42 and 85 percent, cut to whole numbers; a final 0
    // follows the work.
    EXPECT_EQ(ui.Progress(), (std::vector<int>{0, 42, 85, 0}));
    bool escaped = false;
    // The Escape pressed earlier is still pending, because the call before had no flag and did not
    // use it up.
    EXPECT_FALSE(ReadImageStrips(2, 2, 2, 600, nullptr, &escaped, src, 0, pic));
    EXPECT_TRUE(escaped);
    EXPECT_TRUE(pic.empty());
    EXPECT_EQ(ui.Progress().back(), 0);
  }
  {
    TScriptedUi ui;
    ui.PressEscape();
    bool escaped = false;
    // The quiet flag switches off the polling as well as the progress, even though an Escape flag
    // is passed.
    ASSERT_TRUE(ReadImageStrips(2, 2, 2, 600, nullptr, &escaped, src, STRIPS_QUIET, pic));
    EXPECT_FALSE(escaped);
    EXPECT_TRUE(ui.Progress().empty());
  }
}
