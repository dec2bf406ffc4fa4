#include "trace/thread/cells_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CellsChoiceTest, CellsAreKeptOnlyWhenTheySaveFiveMinutesAndFivePercent) {
  struct TCase {
    double rowsMs;
    double cellsMs;
    bool keep;
    bool slower;
  };
  const std::vector<TCase> cases = {
      {6000000, 5700001, false, false},   // just under 300000 ms saved
      {6000000, 5700000, true, false},    // 300000 ms and exactly 5 %
      {10000000, 9700000, false, false},  // 300000 ms of 10000000 ms: 3 %
      {1000000, 600000, true, false},     // 40 %
      {6000000, 6000000, false, false},   // nothing saved
      {6000000, 6000001, false, true},    // the cells take longer
      {100000, 50000, false, false},      // half the time, yet under five minutes
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rowsMs << " vs " << c.cellsMs);
    const TCellsChoice choice = ChooseCells(c.rowsMs, c.cellsMs);
    EXPECT_EQ(choice.Keep, c.keep);
    EXPECT_EQ(choice.Slower, c.slower);
    EXPECT_DOUBLE_EQ(choice.SavedMs, c.rowsMs - c.cellsMs);
  }
}

}  // namespace
