// The outline's 1-bit mask: a pixel is set when its centre lies inside the polygon (even-odd).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trace/clip/outline_mask.h"

namespace {

// Builds one string a row from y = 0 down, so a failed comparison prints the mask the way the
// expected pictures are drawn.
std::vector<std::string> Picture(const TOutlineMask& m) {
  std::vector<std::string> rows;
  for (int y = 0; y < m.Height; ++y) {
    std::string row;
    for (int x = 0; x < m.Width; ++x) row += m.At(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(OutlineMask, PixelsWhoseCentresLieInsideAreSet) {
  struct TCase {
    const char* What;
    std::vector<TPointF> Polygon;  // units of 100
    std::vector<std::string> Want;
  };
  // At 100 units a pixel, pixel x has its centre at 100x + 50. The rectangle's right edge at 450
  // runs through the centre of pixel 4, so only 1 to 3 are set. In the triangle's top row (y = 50)
  // the slanting edge lies at x = 525, which takes in centres 50 to 450: five pixels.
  const TCase cases[] = {
      {"a rectangle: an edge through pixel centres leaves them out",
       {{100, 100}, {450, 100}, {450, 300}, {100, 300}, {100, 100}},
       {"......", ".###..", ".###..", "......"}},
      {"a triangle",
       {{0, 0}, {600, 0}, {0, 400}, {0, 0}},
       {"#####.", "####..", "##....", "#....."}},
      {"a hole by the even-odd rule",
       {{0, 0}, {600, 0}, {600, 400}, {0, 400}, {0, 0}, {200, 100}, {400, 100}, {400, 300},
        {200, 300}, {200, 100}, {0, 0}},
       {"######", "##..##", "##..##", "######"}},
      {"beyond the mask nothing is set",
       {{-300, -300}, {300, -300}, {300, 200}, {-300, 200}, {-300, -300}},
       {"###...", "###...", "......", "......"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TOutlineMask m;
    m.Reset(6, 4);
    m.Fill(c.Polygon, 100);
    EXPECT_EQ(Picture(m), c.Want);
    EXPECT_FALSE(m.At(-1, 0));
    EXPECT_FALSE(m.At(6, 0));
  }
}

TEST(OutlineMask, RowsWiderThanAWordAreFilledWhole) {
  TOutlineMask m;
  m.Reset(200, 1);
  // This polygon does not repeat its first point, unlike those above. Its edges at 1000 and 15000
  // lie between centres, so pixels 10 to 149 are set, 140 in all.
  m.Fill({{1000, 0}, {15000, 0}, {15000, 100}, {1000, 100}}, 100);
  int set = 0;
  for (int x = 0; x < 200; ++x) set += m.At(x, 0) ? 1 : 0;
  EXPECT_EQ(set, 140);
  EXPECT_FALSE(m.At(9, 0));
  EXPECT_TRUE(m.At(10, 0));
  EXPECT_TRUE(m.At(149, 0));
  EXPECT_FALSE(m.At(150, 0));
}

}  // namespace
