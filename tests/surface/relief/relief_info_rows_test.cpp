// The relief's rows of the "Information" dialog: every row of a small relief in mm and in
// inches, the square of a large one, names padded to 70 characters, and no relief.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/export_relief.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_info_rows.h"

namespace {

// Builds reliefs with known cells and compares the text of the rows made from them, number, name,
// value and unit. The figures come from the relief's own counts and steps, so each expected string
// can be worked out from the grid given to it. The padding of names is checked apart, without a
// relief.
class ReliefInfo : public ::testing::Test {
 protected:
  void TearDown() override { Relief.CloseFile(); }
  TTempHome Home;
  TRelief Relief;
};

TEST_F(ReliefInfo, EveryRowOfASmallReliefInMmAndInches) {
  // 4 x 2 at 0.2 mm: one outside, one void, one interpolated; heights -100 .. -20 at 0.025 mm.
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 4, 2, {-100, 0, 40, -20, -60, -60, -60, -60},
                               {0, 0, 0, 0, 0, 0, 0, RM_OUTSIDE}));
  struct TCase {
    bool Inches;
    std::vector<std::string> Values, Units;
  };
  // Of 8 cells 7 are unmasked: 6 hold a height (85.7%) and 1 is interpolated (14.3%). The depth is
  // (100 - 20) * 0.025 = 2 mm, and the size is the cell count times the step, 4 * 0.2 = 0.8 mm. In
  // inches, a feed of 3000 becomes 3000 / 25.4 = 118.1.
  const std::vector<TCase> cases = {
      {false,
       {"own.kws", "0.8 x 0.4", "0.0", "2.000", "0.20000", "85.7%   ( 6 from 7 points )", "00 : 00 : 01.000",
        "0.500", "14.3%", "3", "12.0", "3000 / 3000 / 400", "0.02500 / 0.02500 / 0.02500"},
       {"", "mm", "sq.cm", "mm", "mm", "", "h : m : s", "sec/point", "", "", "dgr", "mm/min", "mm"}},
      {true,
       {"own.kws", "0.03 x 0.02", "0.00", "0.0787", "0.008", "85.7%   ( 6 from 7 points )", "00 : 00 : 01.000",
        "0.500", "14.3%", "3", "12.0", "118.1 / 118.1 / 15.7", "0.00098 / 0.00098 / 0.00098"},
       {"", "inch", "sq.inch", "inch", "inch", "", "h : m : s", "sec/point", "", "", "dgr", "inch/min", "inch"}},
  };
  for (const TCase& t : cases) {
    const std::vector<TInfoRow> rows = ReliefInfoRows(Relief, t.Inches);
    ASSERT_EQ(rows.size(), t.Values.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      // The file's row is the heading 1. and those below it count from 1.1.
      EXPECT_EQ(rows[i].Num, i == 0 ? "1." : "1." + std::to_string(i) + ".");
      EXPECT_EQ(rows[i].Value, t.Values[i]) << i << (t.Inches ? " inch" : " mm");
      EXPECT_EQ(rows[i].Unit, t.Units[i]) << i;
    }
    EXPECT_EQ(rows[0].Name, "");
    EXPECT_EQ(rows[1].Name, PadInfoName("Size"));
    EXPECT_EQ(rows[12].Name, PadInfoName("Step X/ Y/ Z"));
  }
}

TEST_F(ReliefInfo, SquareOfTheUnmaskedPoints) {
  const int32_t w = 501, h = 301;
  std::vector<uint8_t> mask(size_t(w) * h, 0);
  // Leaves 501 * 301 - 801 = 150000 cells of 0.04 square mm, which is 60 square cm, or 60 / 6.4516
  // = 9.30 square inches.
  for (size_t i = 0; i < 801; ++i) mask[i] = RM_OUTSIDE;
  ASSERT_TRUE(OpenExportRelief(Relief, Home, w, h, std::vector<int16_t>(size_t(w) * h, -5), mask));
  ASSERT_EQ(Relief.NUnmasked, 150000);
  EXPECT_EQ(ReliefInfoRows(Relief, false)[2].Value, "60.0");
  EXPECT_EQ(ReliefInfoRows(Relief, true)[2].Value, "9.30");
}

TEST(ReliefInfoNames, PaddedWithDotsTo70Characters) {
  struct TCase {
    std::string Name;
    size_t Dots;
  };
  // Name, colon, space and dots add up to 70: 4 + 2 + 64. The Cyrillic name has 7 letters in 14
  // bytes of UTF-8 and gets 61 dots, so letters are counted and not bytes. A longer name is kept
  // whole, without dots.
  for (const TCase& t : std::vector<TCase>{{"Size", 64}, {"Площадь", 61}, {std::string(75, 'x'), 0}}) {
    const std::string padded = PadInfoName(t.Name);
    EXPECT_EQ(padded, t.Name + ": " + std::string(t.Dots, '.'));
  }
  TRelief closed;
  EXPECT_TRUE(ReliefInfoRows(closed, false).empty());
}

}  // namespace
