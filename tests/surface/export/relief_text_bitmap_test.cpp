// The relief's text trajectory and grey bitmap: exact bytes on small reliefs, the detail mask
// from the panel, and writes that fail.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "raster/pictures/blank_bmp8.h"
#include "support/export_relief.h"
#include "support/file_contents.h"
#include "support/temp_home.h"
#include "surface/export/export_names.h"
#include "surface/export/relief_bitmap.h"
#include "surface/export/scan_path_text.h"
#include "surface/relief/relief.h"

namespace {

// Writes small reliefs as a text path or a grey bitmap and compares the files with values worked
// out by hand. A fixture test opens Relief on a file in Home, calls a writer that returns 1 or 0,
// and reads the result back; the bitmap test builds its expected bytes with the helpers below.
// TearDown closes the relief while Home still exists. The grey scale and the file names are tested
// without the fixture.
class ReliefTextBitmap : public ::testing::Test {
 protected:
  void TearDown() override { Relief.CloseFile(); }
  TTempHome Home;
  TRelief Relief;
};

TEST_F(ReliefTextBitmap, TrajectoryWalksTheRowsAsASerpentineFromTheLast) {
  // 3 x 2: row 0 -40 (outside) -20; row 1 -10 void -30. Lowest -40 is outside: -30 counts.
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 3, 2, {-40, -40, -20, -10, 0, -30},
                               {0, RM_OUTSIDE, 0, 0, 0, 0}));
  // The lowest height is the zero of the path: the -10 cell becomes (-10 + 40) x 0.025 = 0.750,
  // and the -40 cell 0.000, the same as a void.
  ASSERT_EQ(Relief.ZLow, -40);
  const std::string path = Home.File("path.txt");
  ASSERT_EQ(WriteScanPathText(Relief, path, nullptr), 1);
  // Z = (-abs(h) - lowest) x 0.025 mm; void and outside cells 0.
  EXPECT_EQ(ReadText(path),
            "; Scan 3D path\r\n\r\n"
            "0.000 0.200 0.750\r\n0.200 0.200 0.000\r\n0.400 0.200 0.250\r\n"
            "0.400 0.000 0.500\r\n0.200 0.000 0.000\r\n0.000 0.000 0.000\r\n");
  EXPECT_TRUE(TempFilesBeside(path).empty());
}

TEST_F(ReliefTextBitmap, TrajectoryIntoAMissingFolderFails) {
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 1, 1, {-1}, {}));
  EXPECT_EQ(WriteScanPathText(Relief, Home.File("none/p.txt"), nullptr), 0);
}

// The grey is the distance above Lo times 255 over the range, rounded and held within 1 to 255, so
// heights outside the range take the nearer end.
TEST(ReliefHeightToGrey, SpreadsTheRangeOverOneTo255) {
  struct TCase {
    int32_t V, Lo, Hi;
    uint8_t Grey;
  };
  for (const TCase& t : std::vector<TCase>{{-100, -100, 0, 1},   // the lowest is never black
                                           {0, -100, 0, 255},
                                           {-50, -100, 0, 128},  // 127.5 rounds up
                                           {-99, -100, -98, 128},
                                           {-200, -100, 0, 1},
                                           {50, -100, 0, 255}})
    EXPECT_EQ(HeightToGrey(t.V, t.Lo, t.Hi), t.Grey) << t.V;
}

// The bitmap as the file should hold it: the blank header of the grid's size, then the rows.
std::vector<uint8_t> ReliefTestBmp(const TTempHome& home, int32_t columns, int32_t rows,
                                   const std::vector<std::vector<uint8_t>>& bottomUp) {
  const std::string blank = home.File("blank.bmp");
  EXPECT_EQ(WriteBlankBmp8(blank, columns, rows, 0, true, false, 0.2), 1);
  std::vector<uint8_t> bytes = ReadBytes(blank);
  // Keeps what comes before the pixels and drops the blank ones, so the rows start at the data
  // offset.
  bytes.resize(BLANK_BMP8_DATA_OFFSET);
  for (const std::vector<uint8_t>& row : bottomUp) {
    bytes.insert(bytes.end(), row.begin(), row.end());
    // BMP rows are padded to a multiple of four bytes: 3 columns take one zero byte more.
    bytes.resize(bytes.size() + size_t(ReliefStride(columns) - columns), 0);
  }
  return bytes;
}

// Copies the bytes because BMP header offsets such as 2 and 10 are not aligned for a uint32_t. The
// caller must see to it that at + 4 lies within b.
uint32_t ReliefBmpU32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

TEST_F(ReliefTextBitmap, BitmapRowsGoBottomUpWithVoidsBlackAndDetailOnlyFromThePanel) {
  // 3 x 2: row 0 -100 void -50; row 1 0x80-masked -75, outside, -25.
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 3, 2, {-100, 0, -50, -75, -60, -25},
                               {0, 0, 0, RM_DETAIL, RM_OUTSIDE, 0}));
  // Range -100 .. -25 over 255.
  const std::vector<uint8_t> top = {1, 0, 170}, bottomMenu = {85, 0, 255}, bottomPanel = {0, 0, 255};
  struct TCase {
    bool FromPanel;
    std::vector<uint8_t> Bottom;
  };
  // The masked -75 cell tells the two runs apart: 25 x 255 / 75 = 85 from the menu, 0 from the
  // panel.
  for (const TCase& t : {TCase{false, bottomMenu}, TCase{true, bottomPanel}}) {
    const std::string path = Home.File(t.FromPanel ? "panel.bmp" : "menu.bmp");
    ASSERT_EQ(WriteReliefBitmap(Relief, path, t.FromPanel, 0.2), 1);
    const std::vector<uint8_t> got = ReadBytes(path);
    EXPECT_EQ(got, ReliefTestBmp(Home, 3, 2, {t.Bottom, top})) << t.FromPanel;
    ASSERT_GE(got.size(), 54u);
    // The expected header comes from WriteBlankBmp8 too, so its size, data offset, width and
    // height are checked against plain numbers as well.
    EXPECT_EQ(ReliefBmpU32(got, 2), got.size());
    EXPECT_EQ(ReliefBmpU32(got, 10), BLANK_BMP8_DATA_OFFSET);
    EXPECT_EQ(ReliefBmpU32(got, 18), 3u);
    EXPECT_EQ(ReliefBmpU32(got, 22), 2u);
  }
}

TEST_F(ReliefTextBitmap, ABitmapIsNotWrittenWithoutAHeightRangeOrAFolder) {
  // Two equal heights give a range of 0, which no grey scale can be spread over.
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 2, 1, {-7, -7}, {}));
  const std::string path = Home.File("flat.bmp");
  ASSERT_TRUE(WriteText(path, "older"));
  EXPECT_EQ(WriteReliefBitmap(Relief, path, false, 0.2), 0);
  EXPECT_EQ(ReadText(path), "older");
  Relief.Heights[1] = -9;
  EXPECT_EQ(WriteReliefBitmap(Relief, Home.File("none/x.bmp"), false, 0.2), 0);
  EXPECT_TRUE(TempFilesBeside(path).empty());
}

TEST(ReliefExportNames, PartsExtensionsAndSolidNames) {
  struct TCase {
    std::string Path, Lower, Part2, Bmp;
  };
  // The extension starts at the last dot of the file name, so the dot in the folder /a.b does not
  // count.
  for (const TCase& t : std::vector<TCase>{
           {"/a/Name.STL", "name.stl", "/a/Name_02.stl", "/a/Name.bmp"},
           {"/a.b/plain", "plain", "/a.b/plain_02.stl", "/a.b/plain.bmp"},
           {"rel.kws", "rel.kws", "rel_02.stl", "rel.bmp"},
           {"/x/Two.Dots.Stl", "two.dots.stl", "/x/Two.Dots_02.stl", "/x/Two.Dots.bmp"}}) {
    EXPECT_EQ(LowerFileName(t.Path), t.Lower);
    EXPECT_EQ(StlPartName(t.Path, 2), t.Part2);
    EXPECT_EQ(WithExtension(t.Path, ".bmp"), t.Bmp);
  }
}

}  // namespace
