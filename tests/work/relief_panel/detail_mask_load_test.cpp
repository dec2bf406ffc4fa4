// "Open..." of the surface scanner panel apart from its window: a detail mask taken from a
// picture of the relief's size, stored bottom-up or top-down, and every other file refused
// without a change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/relief_files.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "work/relief_panel/detail_mask_load.h"

namespace {

constexpr int32_t kMaskCols = 6, kMaskRows = 4;

class DetailMaskLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cell (0, 0) is outside; (5, 3) already detail-masked.
    std::vector<uint8_t> mask(static_cast<size_t>(kMaskRows) * ReliefStride(kMaskCols), 0);
    MaskByte(mask, 0, 0) = RM_OUTSIDE;
    MaskByte(mask, 5, 3) = RM_DETAIL;
    const std::string path = Home.File("mask.kws");
    ASSERT_TRUE(WriteBytes(path, ReliefFileBytes(SoundReliefHeader(kMaskCols, kMaskRows),
                                                 std::vector<int16_t>(kMaskCols * kMaskRows, -9),
                                                 mask)));
    ASSERT_EQ(gRelief.OpenFile(path, false), 1);
    gRelief.UpdateStats();
  }
  void TearDown() override {
    gRelief.CloseFile(true);
    gRelief.Reset();
  }
  static uint8_t& MaskByte(std::vector<uint8_t>& mask, int32_t c, int32_t r) {
    return mask[static_cast<size_t>(kMaskRows - 1 - r) * ReliefStride(kMaskCols) + c];
  }
  // An 8-bit picture whose black pixels are the '#' of the art (top row first).
  static std::vector<uint8_t> Picture(const std::vector<std::string>& art, bool topDown) {
    TBmpLayout layout;
    layout.Width = static_cast<int32_t>(art[0].size());
    layout.Height = static_cast<int32_t>(art.size()) * (topDown ? -1 : 1);
    std::vector<uint8_t> b = MakeBmp(layout);
    const size_t pixels = b.size() - static_cast<size_t>((layout.Width + 3) / 4 * 4) * art.size();
    for (size_t y = 0; y < art.size(); ++y) {
      const size_t stored = topDown ? y : art.size() - 1 - y;
      for (size_t x = 0; x < art[y].size(); ++x)
        b[pixels + stored * static_cast<size_t>((layout.Width + 3) / 4 * 4) + x] =
            art[y][x] == '#' ? 0 : 200;
    }
    return b;
  }
  // The detail cells as art, top row first.
  static std::vector<std::string> Marked() {
    std::vector<std::string> rows;
    for (int32_t r = 0; r < kMaskRows; ++r) {
      std::string line;
      for (int32_t c = 0; c < kMaskCols; ++c) line += (gRelief.MaskAt(c, r) & RM_DETAIL) ? '#' : '.';
      rows.push_back(line);
    }
    return rows;
  }
  bool Load(const std::vector<uint8_t>& bytes) {
    const std::string path = Home.File("detail.bmp");
    EXPECT_TRUE(WriteBytes(path, bytes));
    Ui.ChooseFile(path);
    return LoadDetailMaskBmp();
  }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
};

const std::vector<std::string> kArt = {"##....", "......", "...#..", ".....#"};
// The outside corner is never marked; the old mark at (5, 3) stays because its pixel is black.
const std::vector<std::string> kMarked = {".#....", "......", "...#..", ".....#"};

TEST_F(DetailMaskLoad, BlackPixelsMarkTheCellsWhicheverWayTheRowsAreStored) {
  for (bool topDown : {false, true}) {
    ASSERT_TRUE(Load(Picture(kArt, topDown))) << topDown;
    EXPECT_EQ(Marked(), kMarked) << topDown;
    EXPECT_EQ(gRelief.NDetail, 3);
  }
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(Ui.FileDialogs().at(0).Filter, "Bitmap images (*.bmp)|*.bmp||");
}

TEST_F(DetailMaskLoad, OtherFilesChangeNothing) {
  const std::vector<std::string> before = Marked();
  std::vector<uint8_t> truncated = Picture(kArt, false);
  truncated.resize(truncated.size() - 7);
  TBmpLayout colour;
  colour.Width = kMaskCols;
  colour.Height = kMaskRows;
  colour.BitCount = 24;
  colour.PaletteEntries = 0;
  std::vector<uint8_t> lying = Picture(kArt, false);
  PutLe(lying, 10, 0x7FFFFFF0u, 4);  // pixels far past the end
  const std::vector<std::vector<uint8_t>> files = {
      truncated, MakeBmp(colour), lying, {'B', 'M'}, {}, {'t', 'e', 'x', 't'}};
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_FALSE(Load(files[i])) << i;
    EXPECT_EQ(Marked(), before) << i;
  }
  EXPECT_TRUE(Ui.Shown().empty());
  // Another size: message 168.
  Ui.Answer(IDOK);
  EXPECT_FALSE(Load(Picture({"#######", "#######", "#######", "#######"}, false)));
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Image size and mask size (width/height) are different");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  EXPECT_EQ(Marked(), before);
  // Cancelled: nothing.
  Ui.ChooseFile("");
  EXPECT_FALSE(LoadDetailMaskBmp());
}

}  // namespace
