#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "raster/transforms/picture_writers.h"
#include "writer_fixture.h"

namespace {

// 5 x 4, each pixel 10 x row + column from the top.
TTopRows CropSource() {
  return MakeRows(5, 4, [](int c, int r) { return 10 * r + c; });
}

using CroppedFileTest = PictureWriterTest;

TEST_F(CroppedFileTest, TheRectangleIsWrittenPaddedWithZeros) {
  for (const bool coded : {false, true}) {
    const TImgBuf& src = Source(CropSource(), coded);
    const struct {
      TRect rect;
      TTopRows want;
    } cases[] = {
        // Ends at the source's right edge: the new padding must not come from the old one.
        {{2, 1, 5, 3}, {{12, 13, 14}, {22, 23, 24}}},
        {{0, 3, 1, 4}, {{30}}},
        {{1, 0, 3, 4}, {{1, 2}, {11, 12}, {21, 22}, {31, 32}}},
    };
    for (const auto& c : cases) {
      ASSERT_EQ(CropImageToFile(c.rect, src, Out(), false, nullptr), 1);
      EXPECT_EQ(ReadWrittenPicture(Out()).Rows, c.want) << c.rect.left << "," << c.rect.top;
    }
  }
}

TEST_F(CroppedFileTest, TheWholePictureIsWrittenOnlyWhenAskedFor) {
  const TImgBuf& src = Source(CropSource());
  const TRect all{0, 0, 5, 4};
  EXPECT_EQ(CropImageToFile(all, src, Out(), false, nullptr), 3);
  EXPECT_FALSE(std::filesystem::exists(Out()));
  EXPECT_EQ(CropImageToFile(all, src, Out(), true, nullptr), 3);
  EXPECT_EQ(ReadWrittenPicture(Out()).Rows, CropSource());
}

// A refused rectangle leaves the file at the path as it was.
TEST_F(CroppedFileTest, ARectangleNotInsideThePictureIsRefused) {
  const TImgBuf& src = Source(CropSource());
  ASSERT_TRUE(WriteBytes(Out(), {1, 2, 3}));
  const TRect refused[] = {
      {2, 1, 6, 3},   // past the right edge
      {2, 1, 4, 5},   // past the bottom edge
      {-1, 0, 3, 2},  // before the left edge
      {0, -1, 3, 2},  // above the top edge
      {2, 1, 2, 3},   // no columns
      {2, 3, 4, 3},   // no rows
      {4, 1, 2, 3},   // turned inside out
  };
  for (const TRect& r : refused) {
    for (const bool whole : {false, true})
      EXPECT_EQ(CropImageToFile(r, src, Out(), whole, nullptr), 0)
          << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  EXPECT_EQ(ReadBytes(Out()), (std::vector<uint8_t>{1, 2, 3}));
}

}  // namespace
