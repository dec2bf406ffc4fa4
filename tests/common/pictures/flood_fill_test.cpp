/*
 * Tests the flood fill that replaces one four-connected region of an 8-bit map, counts the changed
 * pixels and reports a rectangle around them. Small drawn maps fix the edge cases, such as a seed
 * that fails the test itself and arguments that are refused. A breadth-first search serves as a
 * second implementation on random maps, and a large walled map makes the fill follow a long
 * winding path. Count and rectangle are written by a successful call, so some tests preset them to
 * see that a refused one leaves them alone.
 */
#include "common/pictures/flood_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <tuple>
#include <vector>

namespace {

// P holds W * H bytes row by row without padding. At does not check its arguments.
struct TMap {
  int W, H;
  std::vector<uint8_t> P;
  uint8_t& At(int x, int y) { return P[y * W + x]; }
};

// The width is taken from the first row, so there must be at least one row and all rows must have
// the same length. Values are cut to a byte.
TMap FromRows(const std::vector<std::vector<int>>& rows) {
  TMap m{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
  for (const auto& r : rows)
    for (int v : r) m.P.push_back(static_cast<uint8_t>(v));
  return m;
}

// Hands over the map's own buffer, so a successful fill changes m in place. Without an abort
// argument the fill gets no stop flag.
bool Fill(TMap& m, int x, int y, uint32_t test, uint8_t value, int64_t& count, TFillRect& rect,
          const std::atomic<bool>* abort = nullptr) {
  return FloodFillRegion(x, y, count, test, value, rect, abort, m.P.data(), m.W, m.H);
}

// The edges are inclusive: a region in columns 1 to 4 has Left 1 and Right 4.
std::tuple<int, int, int, int> Bounds(const TFillRect& r) {
  return {r.Left, r.Top, r.Right, r.Bottom};
}

}  // namespace

TEST(FloodFillRegion, FillsTheFourConnectedRegion) {
  TMap m = FromRows({{1, 1, 1, 1, 1, 1},
                     {1, 0, 0, 1, 0, 1},
                     {1, 0, 1, 1, 0, 1},
                     {1, 0, 0, 0, 0, 1},
                     {1, 1, 1, 1, 1, 0}});
  int64_t count = -1;
  TFillRect rect;
  ASSERT_TRUE(Fill(m, 1, 1, 0, 2, count, rect));
  // Rows 1 to 3 contribute 3 + 2 + 4 zeros. The zero at (5, 4) touches (4, 3) only by a corner and
  // is not counted.
  EXPECT_EQ(count, 9);
  const TMap expected = FromRows({{1, 1, 1, 1, 1, 1},
                                  {1, 2, 2, 1, 2, 1},
                                  {1, 2, 1, 1, 2, 1},
                                  {1, 2, 2, 2, 2, 1},
                                  {1, 1, 1, 1, 1, 0}});  // the diagonal neighbour stays
  EXPECT_EQ(m.P, expected.P);
  // The rectangle also takes in the rows above and below the filled runs.
  EXPECT_EQ(Bounds(rect), std::make_tuple(1, 0, 4, 4));
}

// The low byte of the test word is the value to compare with, and flag bits choose the comparison;
// without a flag the pixel must equal the value. Above is strict: with limit 100, the pixel 100
// next to 101 stays out. In the last row 0x63 is 99, the pixel at (1, 1), and the bits set higher
// up have no effect.
TEST(FloodFillRegion, TheTestWordChoosesAboveBelowOrEqual) {
  const std::vector<std::vector<int>> rows = {{120, 101, 100, 30}, {200, 99, 0, 49}};
  struct TCase {
    uint32_t Test;
    int X, Y;
    uint8_t Value;
    int64_t Count;
  };
  const TCase cases[] = {
      {FILL_ABOVE | 100, 0, 0, 0, 3},               // 120, 101, 200
      {FILL_BELOW | 50, 3, 0, 255, 3},              // 30, 49, 0
      {FILL_ABOVE | FILL_BELOW | 100, 0, 1, 0, 3},  // above wins
      {100, 2, 0, 7, 1},
      {0x00FF0063u, 1, 1, 8, 1},  // only the low byte is the value
  };
  for (const TCase& c : cases) {
    TMap m = FromRows(rows);
    int64_t count = 0;
    TFillRect rect;
    ASSERT_TRUE(Fill(m, c.X, c.Y, c.Test, c.Value, count, rect)) << std::hex << c.Test;
    EXPECT_EQ(count, c.Count) << std::hex << c.Test;
  }
}

// The seed at (2, 0) holds 5 and keeps it, yet the two zeros to its left and the zero below them
// are filled. The zero to its right is left alone.
TEST(FloodFillRegion, AFailingSeedStillFillsTheRunToItsLeft) {
  TMap m = FromRows({{0, 0, 5, 0}, {0, 5, 5, 5}});
  int64_t count = 0;
  TFillRect rect;
  ASSERT_TRUE(Fill(m, 2, 0, 0, 9, count, rect));
  EXPECT_EQ(count, 3);  // the run left of the seed and the pixel below it
  EXPECT_EQ(m.P, FromRows({{9, 9, 5, 0}, {9, 5, 5, 5}}).P);
  // The right edge is the seed's column 2, although the filled pixels end at column 1.
  EXPECT_EQ(Bounds(rect), std::make_tuple(0, 0, 2, 1));

  // With nothing to the left of a failing seed the call still succeeds, with a count of 0.
  TMap lone = FromRows({{5, 0}});
  ASSERT_TRUE(Fill(lone, 0, 0, 0, 9, count, rect));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(lone.P, FromRows({{5, 0}}).P);
}

// If the new value passed the test itself, filled pixels would look like unfilled ones and the
// work would not end. So 255 is refused for "above 100" and 1 for "below 100".
TEST(FloodFillRegion, RefusesWhatWouldNeverEndOrLiesOutside) {
  const TMap original = FromRows({{0, 0}, {0, 200}});
  struct TCase {
    const char* What;
    int X, Y;
    uint32_t Test;
    uint8_t Value;
  };
  const TCase cases[] = {
      {"new value equals the tested one", 0, 0, 0, 0},
      {"new value above the limit", 1, 1, FILL_ABOVE | 100, 255},
      {"new value below the limit", 0, 0, FILL_BELOW | 100, 1},
      {"seed left of the map", -1, 0, 0, 9},
      {"seed below the map", 0, 2, 0, 9},
      {"seed right of the map", 2, 0, 0, 9},
  };
  for (const TCase& c : cases) {
    TMap m = original;
    // Preset marks, so that a write to the outputs by a refused call shows.
    int64_t count = 77;
    TFillRect rect{1, 2, 3, 4};
    EXPECT_FALSE(Fill(m, c.X, c.Y, c.Test, c.Value, count, rect)) << c.What;
    EXPECT_EQ(m.P, original.P) << c.What;
    EXPECT_EQ(count, 77) << c.What;
    EXPECT_EQ(Bounds(rect), std::make_tuple(1, 2, 3, 4)) << c.What;
  }
  TMap m = original;
  int64_t count = 77;
  TFillRect rect;
  // Set before the call, so the fill has to give up before its first write.
  std::atomic<bool> abort{true};
  EXPECT_FALSE(Fill(m, 0, 0, 0, 9, count, rect, &abort));
  EXPECT_EQ(m.P, original.P);
  EXPECT_EQ(count, 77);
}

TEST(FloodFillRegion, AgreesWithABreadthFirstSearchOnRandomMaps) {
  // The fixed generator seed gives the same maps in every run, so a failing round can be repeated.
  std::mt19937 rng(12345);
  for (int round = 0; round < 200; ++round) {
    const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 40);
    TMap m{w, h, std::vector<uint8_t>(w * h)};
    for (auto& p : m.P) p = rng() % 100 < 60 ? 0 : 1;
    const int sx = static_cast<int>(rng() % w), sy = static_cast<int>(rng() % h);
    // The starting pixel must be open; otherwise the fill would take the run to its left, and the
    // search below would describe another region.
    m.At(sx, sy) = 0;

    // The component by breadth-first search.
    std::vector<bool> in(w * h, false);
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    // Pixels are marked when queued, not when taken out, so none enters the queue twice and size
    // counts each once.
    in[sy * w + sx] = true;
    int64_t size = 0;
    int left = sx, right = sx, top = sy, bottom = sy;
    while (!queue.empty()) {
      auto [x, y] = queue.front();
      queue.pop_front();
      ++size;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      const int nb[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
      for (auto& n : nb) {
        // The range test has to come first, since the next line uses the position as an index.
        if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
        if (in[n[1] * w + n[0]] || m.At(n[0], n[1]) != 0) continue;
        in[n[1] * w + n[0]] = true;
        queue.push_back({n[0], n[1]});
      }
    }

    int64_t count = 0;
    TFillRect rect;
    ASSERT_TRUE(Fill(m, sx, sy, 0, 2, count, rect));
    ASSERT_EQ(count, size) << "round " << round;
    // The random maps hold just 0 and 1, so the value 2 marks exactly the filled pixels.
    for (int i = 0; i < w * h; ++i) ASSERT_EQ(m.P[i] == 2, in[i]) << "round " << round;
    // Columns are those of the component; rows reach one further up and down but are held within
    // the map.
    EXPECT_EQ(Bounds(rect),
              std::make_tuple(left, std::max(top - 1, 0), right, std::min(bottom + 1, h - 1)))
        << "round " << round;
  }
}

// A wall stands at every tenth column and leaves one pixel open, by turns at the bottom and at the
// top: the wall at x = 10 is open at y = 1499, the one at x = 20 at y = 0. The single region is
// therefore one long snake.
TEST(FloodFillRegion, LargeRegions) {
  TMap m{2000, 1500, std::vector<uint8_t>(2000 * 1500, 0)};
  // A comb of walls that the fill has to wind around.
  for (int x = 10; x < 2000; x += 10)
    for (int y = (x / 10) % 2 ? 0 : 1; y < 1499 + ((x / 10) % 2 ? 0 : 1); ++y) m.At(x, y) = 1;
  int64_t count = 0;
  TFillRect rect;
  ASSERT_TRUE(Fill(m, 0, 0, 0, 3, count, rect));
  EXPECT_EQ(count, static_cast<int64_t>(std::count(m.P.begin(), m.P.end(), 3)));
  // The gaps join all the chambers, so no open pixel may be left over.
  EXPECT_EQ(std::count(m.P.begin(), m.P.end(), 0), 0);
  EXPECT_EQ(Bounds(rect), std::make_tuple(0, 0, 1999, 1499));
}
