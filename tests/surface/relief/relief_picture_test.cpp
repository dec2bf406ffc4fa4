// The relief's statistics and its grey picture in the 2D view.

#include <gtest/gtest.h>

#include <vector>

#include "raster/pictures/img_buf.h"
#include "raster/pictures/pixel_offset_table.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_picture.h"
#include "surface/relief/relief_stats.h"

namespace {

// The count sink is a lambda without captures, so it reports through this variable. No count can
// be -1, so a sink that was not called shows.
int32_t gReliefShownCount = -1;

// The relief has 50 known cells: 10 outside, 10 void and 30 with heights. Row 1 is not written, so
// the tests rely on a new file's cells reading as zero, which means void.
class ReliefPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    Relief.Columns = 10;
    Relief.Rows = 5;
    ASSERT_EQ(Relief.OpenFile(Home.File("new.kws"), true), 1);
    // Row 0: masked; row 1: voids; rows 2..4: heights -10 .. -110 and an interpolated value.
    for (int32_t c = 0; c < 10; ++c) {
      Relief.MaskAt(c, 0) = RM_OUTSIDE;
      Relief.Height(c, 0) = -500;  // not counted: outside
      // Column 0 of row 2 gets -10, the highest value.
      for (int32_t r = 2; r < 5; ++r) Relief.Height(c, r) = static_cast<int16_t>(-10 - 10 * c - (r - 2));
    }
    // A positive value marks an interpolated cell. Unless its sign is turned, 112 would become the
    // highest value instead of -112 the lowest.
    Relief.Height(9, 4) = 112;  // interpolated: its height is -112
    Relief.MaskAt(3, 3) = RM_DETAIL;
  }
  void TearDown() override {
    Relief.CloseFile();
    // The sink outlives the relief, so it is taken out before the next test.
    SetReliefCountSink(nullptr);
  }
  TOptionsGuard Options;
  TTempHome Home;
  TRelief Relief;
};

TEST_F(ReliefPicture, StatisticsCountTheUnmaskedCellsAndTheirRange) {
  SetReliefCountSink([](int32_t n) { gReliefShownCount = n; });
  gReliefShownCount = -1;
  // 50 cells less the 10 outside; voids are counted, and so is the detail cell.
  EXPECT_EQ(Relief.UpdateStats(), 40);
  EXPECT_EQ(gReliefShownCount, 40);
  EXPECT_EQ(Relief.NVoid, 10);
  EXPECT_EQ(Relief.NMeasured, 30);
  EXPECT_EQ(Relief.NInterp, 1);
  EXPECT_EQ(Relief.NDetail, 1);
  EXPECT_EQ(Relief.ZLow, -112);
  EXPECT_EQ(Relief.ZHigh, -10);
  Relief.ZUnit = 0.5;
  // (-10 - -112) * 0.5 = 51.
  EXPECT_DOUBLE_EQ(Relief.GetZSpan(), 51);
}

// The mask wins over the height, and a void is black even with a detail bit. 50 gives the same
// grey as -50 because the sign only tells interpolated from measured. A range of zero width still
// gives 2.
TEST(ReliefGreys, MaskedCellsAreWhiteVoidsBlackHeightsSpreadFromTwo) {
  const struct {
    int16_t Value;
    uint8_t Mask;
    int32_t Low, High;
    uint8_t Grey;
  } cases[] = {
      {-50, RM_OUTSIDE, -100, 0, 255}, {0, 0, -100, 0, 0},     {-100, 0, -100, -1, 2},
      {-1, 0, -100, -1, 255},          {-50, 0, -100, 0, 127}, {50, 0, -100, 0, 127},
      {-7, 0, -7, -7, 2},              {0, RM_DETAIL, -7, -7, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReliefGrey(c.Value, c.Mask, c.Low, c.High), c.Grey) << c.Value << " " << int(c.Mask);
}

TEST_F(ReliefPicture, ThePictureHoldsEachCellsGreyBottomRowFirst) {
  // The greys depend on ZLow and ZHigh, so the statistics come first.
  Relief.UpdateStats();
  for (bool coded : {false, true}) {
    SCOPED_TRACE(coded);
    FillPixelOffsetTable(7);
    std::vector<uint8_t> pixels(12 * 5, 0x33);
    TImgBuf picture(coded);
    picture.Width = 10;
    picture.Height = 5;
    picture.Stride = 12;
    picture.Pixels = pixels.data();
    ASSERT_TRUE(WriteReliefPicture(Relief, picture));
    for (int32_t r = 0; r < 5; ++r)
      for (int32_t c = 0; c < 10; ++c) {
        // Relief row 0 is the last picture row: it starts at byte 4 * 12 = 48.
        const size_t at = static_cast<size_t>(4 - r) * 12 + c;
        EXPECT_EQ(picture.GetPixel(at),
                  ReliefGrey(Relief.Height(c, r), Relief.MaskAt(c, r), Relief.ZLow, Relief.ZHigh));
      }
    EXPECT_EQ(picture.GetPixel(4 * 12 + 0), 255);
    EXPECT_EQ(picture.GetPixel(3 * 12 + 0), 0);
    EXPECT_EQ(picture.GetPixel(0 * 12 + 9), 2);
    EXPECT_EQ(pixels[10], 0x33);  // the padding is not touched
    picture.Width = 9;
    EXPECT_FALSE(WriteReliefPicture(Relief, picture));
    // The vector owns the pixels, so the picture lets go of them before it is destroyed.
    picture.Pixels = nullptr;
  }
}

}  // namespace
