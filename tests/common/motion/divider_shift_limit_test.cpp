#include "common/motion/divider_shift_limit.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"

namespace {

TEST(DividerShiftLimitTest, StepLengthAndBoardLimitTheCode) {
  struct Case {
    int board, drive, axis, step, shift;
  };
  const Case cases[] = {
      {1, 0, 0, 400, 3},   // 400/16 = 25 < 48, 400/8 = 50: 3 (board 4)
      {1, 0, 0, 1600, 4},  // 100 at 4; board X 4
      {0, 0, 0, 1600, 3},  // board 0x3233: X 3
      {0, 2, 0, 1600, 1},  // board 0x1111
      {1, 0, 1, 1600, 4},  // board 0x4344: Y 4
      {1, 0, 2, 1600, 3},  // Z 3
      {0, 0, 1, 1600, 3},  // board 0x3233: Y 3
      {0, 0, 2, 1600, 2},  // Z 2
      {1, 0, 0, 200, 2},   // 12, 25, then 50 at 2
      {1, 0, 0, 191, 1},   // 47 at 2: below 2 becomes 1 without a test
      {1, 0, 0, 0, 1},     // no step at all
      {1, 0, 3, 1600, 0},  // no fourth axis
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.board << "/" << c.drive << " axis " << c.axis << " step " << c.step);
    TOptions o;
    o.BoardIC = c.board;
    o.DriveIC = c.drive;
    o.StepX = o.StepY = o.StepZ = 48;
    (c.axis == 0 ? o.StepX : c.axis == 1 ? o.StepY : o.StepZ) = c.step;
    EXPECT_EQ(GetMaxDividerShift(o, c.axis), c.shift);
  }
}

}  // namespace
