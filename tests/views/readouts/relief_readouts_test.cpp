// The relief's size text and the read-out of the cell under the mouse.

#include <gtest/gtest.h>

#include <string>

#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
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
