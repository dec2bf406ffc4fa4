/*
 * Writes blank 8-bit pictures into a temporary folder and reads the raw bytes back to check header
 * fields, palette, rows and padding. It covers a full picture, a header without rows and paths
 * that cannot be created.
 */
#include "raster/pictures/blank_bmp8.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/files/le_bytes.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace {

TEST(WriteBlankBmp8, RowsArePaddedToFourAndDataStartsAt1078) {
  TTempFolder dir;
  const std::string path = dir.Path + "/blank.bmp";
  ASSERT_EQ(WriteBlankBmp8(path, 5, 3, 9, false, false, 0.1), 1);
  const std::vector<uint8_t> f = ReadBytes(path);
  // 1078 + 3 rows of 8 = 1102, padded with zeros to 1104.
  ASSERT_EQ(f.size(), 1104u);
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  EXPECT_EQ(GetLe32(f.data() + 2), 1102);
  EXPECT_EQ(GetLe32(f.data() + 10), 1078);
  EXPECT_EQ(GetLe32(f.data() + 18), 5);
  EXPECT_EQ(GetLe32(f.data() + 22), 3);
  // The palette starts at 54 with four bytes an entry, so this is the first byte of entry 200.
  EXPECT_EQ(f[54 + 4 * 200], 200);  // plain greys, not the screen ramp
  for (int r = 0; r < 3; ++r) {
    const uint8_t* row = f.data() + 1078 + 8 * r;
    EXPECT_EQ((std::vector<uint8_t>(row, row + 8)), (std::vector<uint8_t>{9, 9, 9, 9, 9, 0, 0, 0}))
        << r;
  }
  EXPECT_EQ(f[1102], 0);
  EXPECT_EQ(f[1103], 0);
}

TEST(WriteBlankBmp8, HeaderOnlyAndReliefPalette) {
  TTempFolder dir;
  const std::string path = dir.Path + "/head.bmp";
  ASSERT_EQ(WriteBlankBmp8(path, 100, 50, 7, true, true, 0.5), 1);
  const std::vector<uint8_t> f = ReadBytes(path);
  // Without rows the file is the 1078 header bytes rounded up to a multiple of four.
  ASSERT_EQ(f.size(), 1080u);
  // The size field still counts the rows that are not there: 5000 + 1078 = 6078.
  EXPECT_EQ(GetLe32(f.data() + 2), 100 * 50 + 1078);
  // Half a millimetre a pixel gives 1000 / 0.5 = 2000 pixels a metre.
  EXPECT_EQ(GetLe32(f.data() + 14 + 24), 2000);
  // Palette entries are stored blue, green, red, reserved, so index 2 is red and index 0 blue.
  const uint8_t* red = f.data() + 54 + 4 * 255;
  EXPECT_EQ(red[2], 255);
  EXPECT_EQ(red[0], 0);
}

TEST(WriteBlankBmp8, FileThatCannotBeMadeGivesZero) {
  TTempFolder dir;
  EXPECT_EQ(WriteBlankBmp8(dir.Path + "/no/such/folder.bmp", 5, 3, 0, false, false, 0.1), 0);
  EXPECT_EQ(WriteBlankBmp8(dir.Path, 5, 3, 0, false, false, 0.1), 0);  // a folder
}

}  // namespace
