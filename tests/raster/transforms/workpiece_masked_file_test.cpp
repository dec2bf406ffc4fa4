#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raster/transforms/picture_writers.h"
#include "writer_fixture.h"

namespace {

using WorkpieceMaskedFileTest = PictureWriterTest;

// A picture of 4 x 3 laid on a map of 5 x 4 cells at several places: pixel (c, t) keeps its
// value where cell (mx + c, my + t) is inside the map and not 0.
TEST_F(WorkpieceMaskedFileTest, PixelsOutsideTheKeptCellsBecomeBlack) {
  const TTopRows picture = MakeRows(4, 3, [](int c, int r) { return 100 + 10 * r + c; });
  // Column 3 of row 1 is blacked out inside the map.
  std::vector<uint8_t> cells(5 * 4, 255);
  cells[1 * 5 + 3] = 0;
  const TByteMapView map{cells.data(), 5, 4};
  const struct {
    const char* name;
    int64_t mx, my;
    TTopRows want;
  } cases[] = {
      {"inside", 0, 0, {{100, 101, 102, 103}, {110, 111, 112, 0}, {120, 121, 122, 123}}},
      {"beyond the left edge", -2, 0, {{0, 0, 102, 103}, {0, 0, 112, 113}, {0, 0, 122, 123}}},
      {"beyond the right edge", 3, 1, {{0, 101, 0, 0}, {110, 111, 0, 0}, {120, 121, 0, 0}}},
      {"above the top", 1, -2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {120, 121, 122, 123}}},
      {"below the bottom", 0, 2, {{100, 101, 102, 103}, {110, 111, 112, 113}, {0, 0, 0, 0}}},
      {"wholly outside", -9, 0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
  };
  for (const bool coded : {false, true}) {
    const TImgBuf& src = Source(picture, coded);
    for (const auto& c : cases) {
      ASSERT_TRUE(WriteWorkpieceMaskedFile(Out(), src, map, c.mx, c.my, nullptr)) << c.name;
      EXPECT_EQ(ReadWrittenPicture(Out()).Rows, c.want) << c.name;
    }
  }
}

}  // namespace
