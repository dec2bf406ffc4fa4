// The passes work on sixteen cells at a time: on maps wider than that, each pass must give
// exactly what the plain rule gives cell by cell. The rules are written here as plainly as
// they are stated, with the temporary marks they name, and compared on random maps.

#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "raster/material/material.h"
#include "support/temp_home.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_map_text.h"
#include "trace/raster/memory_picture.h"
#include "trace/raster/trace_key_guard.h"

namespace {

// The plain map that the reference rules work on, stored row after row without padding like the
// builder's own. At does not check its arguments; Marked does, and so treats cells beyond the edge
// as unmarked.
struct TRefMap {
  int W = 0, H = 0;
  std::vector<uint8_t> C;
  uint8_t& At(int x, int y) { return C[static_cast<size_t>(y) * W + x]; }
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
  bool Marked(int x, int y) { return In(x, y) && At(x, y) >= 128; }
};

// About emptyPercent of the cells become 0 and the rest are drawn evenly from the list, so a value
// listed three times comes up three times as often.
TRefMap Random(int w, int h, std::mt19937& rng, const std::vector<uint8_t>& values,
               int emptyPercent) {
  TRefMap m{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h)};
  for (auto& c : m.C)
    c = static_cast<int>(rng() % 100) < emptyPercent ? 0 : values[rng() % values.size()];
  return m;
}

void Load(TBmpTrace& t, const TRefMap& m) {
  // CreateEmpty takes the last column and row, not the counts, hence the minus one.
  ASSERT_TRUE(t.CreateEmpty(m.W - 1, m.H - 1, 1, 0));
  std::copy(m.C.begin(), m.C.end(), t.Map);
}

std::vector<uint8_t> Cells(const TBmpTrace& t) {
  return std::vector<uint8_t>(t.Map, t.Map + static_cast<size_t>(t.Width) * t.Rows);
}

void RefMarkRows(TRefMap& m, bool rowsOnly, int bridge) {
  for (int y = 0; y < m.H; ++y) {
    int first = -1, last = -1;
    for (int x = 0; x < m.W; ++x) {
      if (m.At(x, y) != 0) {
        m.At(x, y) = 255;
        if (first < 0) first = x;
        last = x;
      }
    }
    // A row without any mark has first at -1 and becomes 3 throughout. In other rows just the
    // cells before the first and after the last mark do.
    for (int x = 0; x < m.W; ++x)
      if (first < 0 || x < first || x > last) m.At(x, y) = 3;
      else if (rowsOnly) m.At(x, y) = 255;
  }
  if (rowsOnly) return;
  for (int y = 0; y < m.H; ++y)
    for (int x = 0; x < m.W; ++x) {
      // Looks ahead for the next dot at most bridge cells away and fills what lies between. With
      // dots at columns 2 and 5, a bridge of 3 writes 254 to columns 3 and 4, while a bridge of 2
      // writes nothing. A bridge of 1 reaches just the adjoining cell and so never fills.
      if (m.At(x, y) != 255) continue;
      for (int k = 1; k <= bridge && x + k < m.W; ++k)
        if (m.At(x + k, y) == 255) {
          for (int j = 1; j < k; ++j) m.At(x + j, y) = 254;
          break;
        }
    }
}

// Fills gaps one cell wide or high, or removes marks that thin. The temporary values stay on the
// same side of 128 as the cell had before, 2 and 5 unmarked, 252 and 250 marked, so a cell already
// judged does not sway its neighbours and the scan order does not matter.
void RefThin(TRefMap& m, bool fill) {
  for (int y = 0; y < m.H; ++y)
    for (int x = 0; x < m.W; ++x) {
      const bool l = m.Marked(x - 1, y), r = m.Marked(x + 1, y);
      if (fill ? !m.Marked(x, y) && l && r : m.Marked(x, y) && !l && !r) m.At(x, y) = fill ? 2 : 252;
    }
  for (int y = 0; y < m.H; ++y)
    for (int x = 0; x < m.W; ++x) {
      const bool u = m.Marked(x, y - 1), d = m.Marked(x, y + 1);
      if (fill ? !m.Marked(x, y) && u && d : m.Marked(x, y) && !u && !d) m.At(x, y) = fill ? 5 : 250;
    }
  // Also settles values that were there before: filling turns each 1 or 3 into 255, and removing
  // clears each 128 or 254 along with the thin marks.
  for (auto& c : m.C)
    if (fill ? c != 0 && c < 128 : c >= 128 && c != 255) c = fill ? 255 : 0;
}

// Fills the four-connected region of `from` at (x, y) with `to`; its number of cells.
int RefFlood(TRefMap& m, int x, int y, uint8_t from, uint8_t to) {
  std::deque<std::pair<int, int>> q{{x, y}};
  // A cell is rewritten when queued, not when taken out, so it is counted once. The two values
  // must differ, or cells would be queued again without end.
  m.At(x, y) = to;
  int n = 0;
  while (!q.empty()) {
    auto [cx, cy] = q.front();
    q.pop_front();
    ++n;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (m.In(cx + dx, cy + dy) && m.At(cx + dx, cy + dy) == from) {
        m.At(cx + dx, cy + dy) = to;
        q.push_back({cx + dx, cy + dy});
      }
  }
  return n;
}

// The inner flood runs first, counts the region and leaves it as 250; the outer one then gives it
// its final value. Large regions wait as 254 so that the scan does not start on them again, and
// get their value back at the end. The map must hold no 250 or 254 beforehand.
void RefSmallRegions(TRefMap& m, uint8_t value, uint8_t small, uint8_t large) {
  for (int y = 0; y < m.H; ++y)
    for (int x = 0; x < m.W; ++x)
      if (m.At(x, y) == value) RefFlood(m, x, y, 250, RefFlood(m, x, y, value, 250) <= 20 ? small : large);
  for (auto& c : m.C)
    if (c == 254) c = value;
}

// The order matters: the thin passes leave just 0 and 255, as the region search needs, and small
// holes are filled before marked regions are measured, so a filled hole counts towards the size of
// the region around it.
void RefRemoveSpecks(TRefMap& m) {
  RefThin(m, true);
  RefThin(m, false);
  RefSmallRegions(m, 0, 255, 254);
  RefSmallRegions(m, 255, 0, 254);
}

void RefFillHoles(TRefMap& m, int threshold) {
  // The spans are noted first because the next step merges the 3s outside them with the empty
  // cells. A hole that opens to the outside is thus measured together with it. For a row of 3s
  // alone, first ends at the width, so the whole row gets its 3s back.
  std::vector<std::pair<int, int>> spans;
  for (int y = 0; y < m.H; ++y) {
    int first = 0, last = m.W - 1;
    while (first < m.W && m.At(first, y) == 3) ++first;
    while (last >= first && m.At(last, y) == 3) --last;
    spans.push_back({first, last});
  }
  for (auto& c : m.C)
    if (c == 3 || c == 0) c = 1;
  for (int y = 0; y < m.H; ++y)
    for (int x = 0; x < m.W; ++x)
      if (m.At(x, y) == 1) RefFlood(m, x, y, 2, RefFlood(m, x, y, 1, 2) > threshold ? 0 : 252);
  for (int y = 0; y < m.H; ++y)
    for (int x = 0; x < m.W; ++x)
      if (x < spans[y].first || x > spans[y].second) m.At(x, y) = 3;
}

void RefGrowBorder(TRefMap& m, int passes, uint8_t value) {
  for (int p = 0; p < passes; ++p) {
    int marked = 0;
    // Starts one cell outside the map on each side, so the surroundings push the border inwards.
    // Cells taken in this pass hold 5, which is not a source, so growth is one cell per pass.
    for (int y = -1; y <= m.H; ++y)
      for (int x = -1; x <= m.W; ++x) {
        if (m.In(x, y) && m.At(x, y) != value && m.At(x, y) != 2) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            if ((dx || dy) && m.In(x + dx, y + dy) && m.At(x + dx, y + dy) != value &&
                m.At(x + dx, y + dy) != 2 && m.At(x + dx, y + dy) != 5) {
              m.At(x + dx, y + dy) = 5;
              ++marked;
            }
          }
      }
    // Runs before the check for an idle pass, so a 5 that was already in the map becomes 2 even
    // when nothing was taken.
    for (auto& c : m.C)
      if (c == 5) c = 2;
    if (!marked) break;
  }
}

class CellMapWideRowsTest : public ::testing::Test {
 protected:
  TTempHome Home;
  TTraceKeyGuard Key;
  TBmpTrace Trace{"imgp.kwv"};
  // A fixed seed, so a failing map comes back on the next run.
  std::mt19937 Rng{20261214};
  // Widths around the sixteen-cell steps, with tails of every kind.
  const int Widths[5] = {16, 17, 33, 53, 80};
};

TEST_F(CellMapWideRowsTest, RowsAreMarkedAsTheRuleSays) {
  for (int w : Widths)
    for (int bridge : {1, 2, 3, 7, 40})
      for (bool rowsOnly : {false, true}) {
        SCOPED_TRACE(testing::Message() << w << " wide, bridge " << bridge << rowsOnly);
        // With three cells in four empty, gaps of many lengths occur. A bridge of 40 is longer
        // than the three narrowest rows, so there it closes each gap between two dots.
        TRefMap m = Random(w, 11, Rng, {1, 128, 200, 254, 255}, 75);
        Load(Trace, m);
        Trace.BridgeCells = bridge;
        Trace.MarkRows(rowsOnly);
        RefMarkRows(m, rowsOnly, bridge);
        EXPECT_EQ(Cells(Trace), m.C);
      }
}

TEST_F(CellMapWideRowsTest, HolesAreFilledAsTheRuleSays) {
  for (int w : Widths)
    for (int threshold : {0, 1, 4, 30}) {
      SCOPED_TRACE(testing::Message() << w << " wide, threshold " << threshold);
      TRefMap m = Random(w, 13, Rng, {128}, 30);
      // Done on the reference before loading, so both sides start from rows with 3 outside their
      // marks. A bridge of 1 adds no 254.
      RefMarkRows(m, false, 1);
      Load(Trace, m);
      Trace.FillHoles(threshold);
      RefFillHoles(m, threshold);
      EXPECT_EQ(Cells(Trace), m.C);
    }
}

TEST_F(CellMapWideRowsTest, SpecksAreRemovedAsTheRuleSays) {
  for (int w : Widths)
    for (int empty : {20, 45, 70}) {
      SCOPED_TRACE(testing::Message() << w << " wide, " << empty << "% empty");
      // The 1s and 3s exercise the filling, 128 and 254 the clearing, and 255 is listed three
      // times so that larger regions form.
      TRefMap m = Random(w, 19, Rng, {1, 3, 128, 254, 255, 255, 255}, empty);
      Load(Trace, m);
      EXPECT_EQ(Trace.RemoveSpecks(nullptr), 1);
      RefRemoveSpecks(m);
      EXPECT_EQ(Cells(Trace), m.C);
    }
}

TEST_F(CellMapWideRowsTest, TheBorderGrowsAsTheRuleSays) {
  for (int w : Widths)
    for (int passes : {1, 2, 5}) {
      SCOPED_TRACE(testing::Message() << w << " wide, " << passes << " passes");
      // The 7s are sources and must survive; 0 and 255 are both taken by the border.
      TRefMap m = Random(w, 12, Rng, {7, 255}, 85);
      Load(Trace, m);
      EXPECT_EQ(Trace.GrowBorder(passes, 7), 1);
      RefGrowBorder(m, passes, 7);
      EXPECT_EQ(Cells(Trace), m.C);
    }
}

TEST_F(CellMapWideRowsTest, LooseBridgesAndOtherServicesFollowTheRule) {
  for (int w : Widths) {
    SCOPED_TRACE(w);
    TRefMap m = Random(w, 9, Rng, {3, 254, 254, 254, 255}, 10);
    Load(Trace, m);
    Trace.DropLooseBridges();
    // A run of 254 not held by dots at both ends, longer than one cell, beside a row that is
    // all 254 or 255 along it, goes.
    TRefMap ref = m;
    // Rows are judged from the top on the map as changed so far. Of two equal runs one above the
    // other, the upper goes because the lower is solid; the lower then finds zeros above it and
    // stays unless the row below is solid.
    for (int y = 0; y < m.H; ++y)
      for (int x = 0; x < m.W;) {
        if (ref.At(x, y) != 254) {
          ++x;
          continue;
        }
        int b = x;
        while (b + 1 < m.W && ref.At(b + 1, y) == 254) ++b;
        // Just a 255 directly at each end holds a run; the map's edge does not.
        const bool held = x > 0 && ref.At(x - 1, y) == 255 && b + 1 < m.W && ref.At(b + 1, y) == 255;
        auto solid = [&](int yy) {
          if (yy < 0 || yy >= m.H) return false;
          for (int i = x; i <= b; ++i)
            if (ref.At(i, yy) < 254) return false;
          return true;
        };
        if (!held && b > x && (solid(y - 1) || solid(y + 1)))
          for (int i = x; i <= b; ++i) ref.At(i, y) = 0;
        x = b + 1;
      }
    EXPECT_EQ(Cells(Trace), ref.C);

    m = Random(w, 5, Rng, {1, 2, 128, 255}, 40);
    Load(Trace, m);
    Trace.MarkNonZero();
    for (auto& c : m.C) c = c ? 255 : 0;
    EXPECT_EQ(Cells(Trace), m.C);
    // Works on what MarkNonZero left, 0 and 255 alone, so each empty cell becomes 9 and the dots
    // stay.
    Trace.ReplaceValue(0, 9, nullptr);
    for (auto& c : m.C) c = c ? c : 9;
    EXPECT_EQ(Cells(Trace), m.C);
  }
}

TEST_F(CellMapWideRowsTest, WideRowsLoadAsDots) {
  std::vector<uint8_t> bytes;
  TImgBuf picture;
  TPictureRows rows(3, std::vector<uint8_t>(70));
  for (auto& row : rows)
    for (auto& v : row) v = static_cast<uint8_t>(Rng() % 3 == 0 ? 0 : Rng() % 256);
  SetMemoryPicture(picture, bytes, rows);
  Trace.TraceMode = 0;
  Trace.Picture = &picture;
  Trace.CellSize = 100;
  Trace.GridPitch = 0;
  Trace.Width = 67;
  Trace.Rows = 3;
  // The frame starts at picture column 3, so map column x reads picture column x + 3, and 70 - 3
  // gives the 67 cells set above. That is four steps of sixteen and a tail of three.
  gFrameSet.Rect = {3, 0, 70, 3};
  gFrameSet.ToneMask0 = gFrameSet.ToneMask1 = 0;
  gFrameSet.MtMode = MT_DOT;
  ASSERT_EQ(Trace.LoadCellMap(), 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 67; ++x)
      ASSERT_EQ(Trace.MapRow(y)[x], rows[y][x + 3] ? CM_LOADED : CM_EMPTY) << x << "," << y;
}

}  // namespace
