/*
 * Checks the cursor position text, with one decimal in millimetres and four in inches.
 */
#include "views/layout/layout_readout.h"

#include <gtest/gtest.h>


TEST(LayoutReadOut, Texts) {
  // Positions are in thousandths of a millimetre, so 25400 reads 1.0000 inch; z appears only when
  // its flag is set, as z_null without a value.
  struct {
    TLayoutReadOut r;
    bool inches;
    const char* want;
  } cases[] = {
      {{100000, 50000, false, std::nullopt}, false, "100.0 : 50.0"},
      {{100000, 50000, true, std::nullopt}, false, "100.0 : 50.0 : z_null"},
      {{100000, 50000, true, -1234}, false, "100.0 : 50.0 : -1.234"},
      {{25400, -50800, false, std::nullopt}, true, "1.0000 : -2.0000"},
      {{25400, 0, true, 2540}, true, "1.0000 : 0.0000 : 0.1000"},
      {{25400, 0, true, std::nullopt}, true, "1.0000 : 0.0000 : z_null"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatLayoutReadOut(c.r, c.inches), c.want);
}
