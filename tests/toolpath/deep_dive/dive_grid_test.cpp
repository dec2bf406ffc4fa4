// The depth grid's size: counted in 64 bits, refused before its file exists when too large,
// and its cells reached only inside it.

#include "toolpath/deep_dive/dd_fixture.h"
#include "toolpath/deep_dive/dive_grid.h"

namespace {

// A zig-zag raster that ends with a rapid move to (x, y) mm, which widens the extent.
std::string RasterReaching(const char* x, const char* y) {
  std::string text = ReliefRasterText(TReliefRaster{});
  text.insert(text.rfind("M5"), std::string("G0X") + x + "Y" + y + "\n");
  return text;
}

}  // namespace

TEST_F(TDeepDiveTest, GridBeyondItsLimitFailsBeforeItsFileExists) {
  struct TCase {
    const char* Name;
    const char* X;
    const char* Y;
  };
  const TCase cases[] = {
      // 600002 x 60004 cells.
      {"60 m square", "60000", "60000"},
      // 65538 x 65536 cells: 2^32 + 131072, a small count in 32 bits.
      {"wraps 32 bits", "6553.6", "65532"},
      // Beyond any machine: lengths of 1/16000 mm would not keep their differences.
      {"70 m", "70000", "0"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(Read(RasterReaching(c.X, c.Y)), GERR_NONE);
    const TDiveRunResult res = Check();
    EXPECT_EQ(res.Ok, 0);
    EXPECT_EQ(res.Error, DIVE_ERR_TEMP_FILE);
    EXPECT_FALSE(FileExists(gDeepDive.GridFileName));
    EXPECT_FALSE(FileExists(gDeepDive.PassFileName));
    EXPECT_FALSE(FileExists(gDeepDive.DiveFileName));
    EXPECT_EQ(gDeepDive.GridCell(0, 0), nullptr);
  }
}

TEST_F(TDeepDiveTest, GridOfTheExtentHoldsEveryCellAndNoneBeyond) {
  // A raster of 20 x 129 mm with a rapid move to (30, 140) mm: 300 / 0.1 + 2 columns and
  // 140 / 1 + 4 rows.
  ASSERT_EQ(Read(RasterReaching("30", "140")), GERR_NONE);
  ASSERT_EQ(Check().Ok, 1);
  EXPECT_EQ(gDeepDive.GridCols, 302);
  EXPECT_EQ(gDeepDive.GridRows, 144);
  EXPECT_EQ(FileBytes(gDeepDive.GridFileName).size(), 302u * 144u * 2u);
  struct TCell {
    int Col, Row;
    bool Inside;
  };
  for (const TCell c : {TCell{0, 0, true}, TCell{301, 143, true}, TCell{302, 0, false},
                        TCell{0, 144, false}, TCell{-1, 0, false}, TCell{0, -1, false}}) {
    EXPECT_EQ(gDeepDive.GridCell(c.Col, c.Row) != nullptr, c.Inside) << c.Col << ", " << c.Row;
  }
  // Cut cells hold the line's depth in 0.1 mm; rows no line reached are uncut.
  EXPECT_EQ(*gDeepDive.GridCell(50, 10), -5);
  EXPECT_EQ(*gDeepDive.GridCell(50, 140), CELL_UNCUT);
  EXPECT_EQ(*gDeepDive.GridCell(250, 10), CELL_UNCUT);
}

TEST(TDiveGridDisk, RoomOnTheDiskIsAsked) {
  EXPECT_TRUE(DiskTakes("/tmp/x", 1));
  EXPECT_FALSE(DiskTakes("/tmp/x", INT64_MAX));
  EXPECT_FALSE(DiskTakes("/no/such/folder/x", 1));
}
