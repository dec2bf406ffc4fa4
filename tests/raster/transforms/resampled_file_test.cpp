/*
 * Checks the resampled picture file: values interpolated between stored rows, a one-pixel source,
 * and sizes that must be refused without leaving a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "raster/transforms/picture_writers.h"
#include "writer_fixture.h"

namespace {

using ResampledFileTest = PictureWriterTest;

TEST_F(ResampledFileTest, RowsAreInterpolatedAndTruncatedInStoredOrder) {
  // Stored rows 0, 101, 200: from the top 200, 101, 0.
  const TImgBuf& src = Source({{200, 200}, {101, 101}, {0, 0}});
  ASSERT_TRUE(WriteResampledFile(Out(), src, 2, 2, nullptr));
  // 75 lies between stored rows 0 and 101, so it is interpolated and not copied from a source row.
  EXPECT_EQ(ReadWrittenPicture(Out()).Rows, (TTopRows{{101, 101}, {75, 75}}));
}

TEST_F(ResampledFileTest, ASinglePixelIsRepeated) {
  for (const bool coded : {false, true}) {
    const TImgBuf& src = Source({{77}}, coded);
    ASSERT_TRUE(WriteResampledFile(Out(), src, 3, 2, nullptr));
    EXPECT_EQ(ReadWrittenPicture(Out()).Rows, (TTopRows{{77, 77, 77}, {77, 77, 77}}));
  }
}

TEST_F(ResampledFileTest, ASizeOutsideThePicturesLimitsWritesNothing) {
  const TImgBuf& src = Source({{1, 2}, {3, 4}});
  // Each pair breaks one side and leaves the other at 2, so width and height are each checked
  // alone.
  const int sizes[][2] = {{0, 2}, {2, 0}, {-1, 2}, {30001, 2}, {2, 30001}};
  for (const auto& s : sizes) {
    EXPECT_FALSE(WriteResampledFile(Out(), src, s[0], s[1], nullptr)) << s[0] << " x " << s[1];
    EXPECT_FALSE(std::filesystem::exists(Out()));
  }
}

}  // namespace
