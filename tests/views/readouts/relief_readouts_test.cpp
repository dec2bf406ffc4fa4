// The relief's size text and the read-out of the cell under the mouse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/export_relief.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_info_rows.h"
#include "views/readouts/relief_readouts.h"

namespace {

class ReliefReadOuts : public ::testing::Test {
 protected:
  void SetUp() override {
    Relief.Columns = 11;
    Relief.Rows = 6;
    ASSERT_EQ(Relief.OpenFile(Home.File("r.kws"), true), 1);
    Relief.ZUnit = 0.01;
  }
  void TearDown() override { Relief.CloseFile(); }
  TOptionsGuard Options;
  TTempHome Home;
  TRelief Relief;
};

TEST_F(ReliefReadOuts, TheSizeTextIsTheGridAndTheHeightSpan) {
  Relief.Height(1, 1) = -100;
  Relief.Height(2, 1) = -2640;
  Relief.UpdateStats();
  EXPECT_EQ(MakeReliefSizeText(Relief, 0.5, false), " 5.0 x 2.5 x 25.4 mm");
  EXPECT_EQ(MakeReliefSizeText(Relief, 0.5, true), " 0.197 x 0.098 x 1.000 \"");
  TRelief closed;
  EXPECT_EQ(MakeReliefSizeText(closed, 0.5, false), "");
}

// The "Information" dialog and the size text measure one grid two ways: the dialog's "Size"
// is the cells' extent (columns and rows times the step), the size text the span between the
// outer points (one step less each way). The height span is one figure in both.
TEST_F(ReliefReadOuts, TheDialogsSizeCountsCellsAndTheSizeTextTheSpanBetweenOuterPoints) {
  Relief.CloseFile();
  // 5 x 3 at 0.2 mm; heights -100 .. -20 at 0.025 mm.
  std::vector<int16_t> heights(15, -60);
  heights[0] = -100;
  heights[14] = -20;
  ASSERT_TRUE(OpenExportRelief(Relief, Home, 5, 3, heights, {}));
  const std::vector<TInfoRow> rows = ReliefInfoRows(Relief, false);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[1].Value, "1.0 x 0.6");
  EXPECT_EQ(rows[3].Value, "2.000");
  EXPECT_EQ(MakeReliefSizeText(Relief, XOptions.ScanOpt.SurfStepS, false), " 0.8 x 0.4 x 2.0 mm");
}

TEST_F(ReliefReadOuts, TheReadOutTellsTheCellsHeightAndMarks) {
  Relief.Height(2, 3) = -150;
  Relief.Height(3, 3) = 150;
  Relief.MaskAt(3, 3) = RM_DETAIL;
  Relief.Height(4, 3) = -150;
  Relief.MaskAt(4, 3) = RM_OUTSIDE;
  Relief.MaskAt(5, 3) = RM_DETAIL;
  const struct {
    int X, Y;
    bool Inches;
    const char* Text;
  } cases[] = {
      {2, 3, false, "1.0 : 1.5 : -150/-1.500 "},
      {3, 3, false, "1.5 : 1.5 : -150/-1.500 i m"},
      {4, 3, false, "2.0 : 1.5 : 0/0.000 x"},
      {5, 3, false, "2.5 : 1.5 : 0/0.000  m"},
      {2, 3, true, "0.039 : 0.059 : -150/-0.0591 "},
      {11, 3, false, ""},
      {-1, 0, false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeReliefReadOut(Relief, c.X, c.Y, 0.5, c.Inches), c.Text) << c.X << ", " << c.Y;
}

}  // namespace
