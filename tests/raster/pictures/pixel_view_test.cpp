/*
 * Checks how a TPixelView turns stored bytes into pixel values and back. Writing adds the code
 * belonging to each offset, and reading removes it and then applies the mask, if there is one. The
 * last test checks which code table and mask PixelViewOf picks up from a buffer.
 */
#include "raster/pictures/pixel_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster/pictures/img_buf.h"

namespace {

class TBytesSource final : public IPixelSource {
 public:
  explicit TBytesSource(std::vector<uint8_t> b) : Bytes(std::move(b)) {}
  uint8_t GetPixel(size_t o) const override { return Bytes[o]; }
  std::vector<uint8_t> Bytes;
};

}  // namespace

// Rows that cross the end of the code table read back what was written, and the stored bytes
// carry each offset's own code.
TEST(PixelView, CodedRowsRoundTripAcrossTheTableEnd) {
  const int w = 1500, h = 3, stride = 1504;
  std::vector<uint8_t> code(PIXEL_OFFSET_TABLE_SIZE), bytes(stride * h, 0);
  for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<uint8_t>(i * 7 + 3);
  TPixelView v;
  v.Pixels = bytes.data();
  v.Width = w;
  v.Height = h;
  v.Stride = stride;
  v.OffsetCode = code.data();
  std::vector<uint8_t> row(w), back(w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) row[x] = static_cast<uint8_t>(x + y);
    v.WriteRow(y, row.data());
    v.ReadRow(y, back.data());
    EXPECT_EQ(back, row);
    // The middle column lands on the last code entry before the table starts again: 1023, 543 and
    // 63 in rows 0 to 2, which are offsets 1023, 2047 and 3071.
    for (int x : {0, 1023 - y * stride % 1024, w - 1}) {
      const size_t o = static_cast<size_t>(y) * stride + x;
      EXPECT_EQ(bytes[o], static_cast<uint8_t>(row[x] + code[o % 1024]));
      EXPECT_EQ(v.Get(o), row[x]);
    }
  }
  EXPECT_EQ(bytes[w], 0);  // the padding is not written
}

TEST(PixelView, MaskCapsOrClearsOnReadOnly) {
  std::vector<uint8_t> bytes = {10, 200, 50, 0};
  // Capping takes the smaller of pixel and mask, so 200 under 100 reads 100; clearing reads 0
  // wherever the mask is nonzero, so only the first pixel survives.
  TBytesSource mask({0, 100, 60, 5});
  TPixelView v;
  v.Pixels = bytes.data();
  v.Width = 4;
  v.Height = 1;
  v.Stride = 4;
  v.Mask = &mask;
  std::vector<uint8_t> row(4);
  v.MaskMode = MASK_CAP;
  v.ReadRow(0, row.data());
  EXPECT_EQ(row, (std::vector<uint8_t>{0, 100, 50, 0}));
  v.MaskMode = MASK_CLEAR;
  v.ReadRow(0, row.data());
  EXPECT_EQ(row, (std::vector<uint8_t>{10, 0, 0, 0}));
  EXPECT_EQ(v.Get(0), 10);
  // Set ignores the mask: 77 is stored although this pixel reads 0.
  v.Set(1, 77);
  EXPECT_EQ(bytes[1], 77);
}

TEST(PixelView, ABufferShowsItsCodeAndItsMaskWhileTheOwnerAppliesIt) {
  std::vector<uint8_t> pix(8, 0), maskPix(8, 0);
  TImgBuf buf(true), mask;
  buf.Pixels = pix.data();
  mask.Pixels = maskPix.data();
  buf.Width = mask.Width = 4;
  buf.Height = mask.Height = 2;
  buf.Stride = mask.Stride = 4;
  TMaskState owner{0, 1};
  buf.MaskBuf = &mask;
  buf.MaskOwner = &owner;
  TPixelView v = PixelViewOf(buf);
  EXPECT_EQ(v.OffsetCode, gPixelOffsetTable.data());
  EXPECT_EQ(v.Mask, nullptr);
  owner.IsMaskOn = 1;
  // The view holds its own mask pointer, so it must be made again after the owner's state changes.
  v = PixelViewOf(buf);
  EXPECT_EQ(v.Mask, &mask);
  EXPECT_EQ(v.MaskMode, MASK_CLEAR);
  EXPECT_EQ(PixelViewOf(mask).OffsetCode, nullptr);
}
