#include "views/render/scan_surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// A grid of cols x rows points 1 mm apart from (0, 0) with the heights given (INT_MAX none);
// between points the height of the point at or before it.
struct TSurfaceFixture {
  int32_t Cols, Rows;
  std::vector<int32_t> Z;
  TScanSurfaceGrid Grid() const {
    TScanSurfaceGrid g;
    g.HasData = true;
    g.Cols = Cols;
    g.Rows = Rows;
    g.ColStep = g.RowStep = 1000;
    g.Rect = {0, 0, (Cols - 1) * 16000, (Rows - 1) * 16000};
    bool first = true;
    for (int32_t z : Z) {
      if (z == INT_MAX) continue;
      g.MinZ = first ? z : std::min(g.MinZ, z);
      g.MaxZ = first ? z : std::max(g.MaxZ, z);
      first = false;
    }
    g.ZAt = [this](int32_t x, int32_t y, bool whole) {
      int32_t c = x / 1000, r = y / 1000;
      if (whole) {
        c = std::clamp(c, 0, Cols - 1);
        r = std::clamp(r, 0, Rows - 1);
      }
      if (c < 0 || r < 0 || c >= Cols || r >= Rows) return INT_MAX;
      return Z[static_cast<size_t>(r * Cols + c)];
    };
    g.Scanned = [this](int32_t c, int32_t r) { return Z[static_cast<size_t>(r * Cols + c)] != INT_MAX; };
    return g;
  }
};

TEST(ScanSurface, ColoursFromLowToHigh) {
  const struct {
    int32_t z, lo, hi;
    uint32_t want;
  } cases[] = {
      {100, 100, 300, 0xA0400000},   // the lowest: red 64
      {300, 100, 300, 0xA0FF0000},   // the highest: 255
      {200, 100, 300, 0xA0A00000},   // half way: round(95.5 + 64) = 160
      {500, 500, 500, 0xA0400000},   // a flat scan: 64, no division by zero
      {INT_MAX, 100, 300, 0},        // no height: transparent
  };
  for (const auto& c : cases) EXPECT_EQ(ScanSurfaceColour(c.z, c.lo, c.hi), c.want) << c.z;
}

TEST(ScanSurface, PixelsOverTheGridOrTheWholeWorkpiece) {
  const TSurfaceFixture s{3, 2, {0, 10, 20, 30, INT_MAX, 60}};
  const TScanSurfaceGrid g = s.Grid();
  // Cells of 1 mm over the grid's rectangle: 2 x 1.
  const TScanSurfacePixels grid = MakeScanSurfacePixels(g, 1000, false, 0, 0);
  ASSERT_EQ(grid.Width, 2);
  ASSERT_EQ(grid.Height, 1);
  EXPECT_EQ(grid.Argb[0], ScanSurfaceColour(0, 0, 60));
  EXPECT_EQ(grid.Argb[1], ScanSurfaceColour(10, 0, 60));

  // The whole workpiece of 4 x 3 mm: points beyond the grid take its edge, the unknown point
  // stays transparent.
  const TScanSurfacePixels whole = MakeScanSurfacePixels(g, 1000, true, 4 * 16000, 3 * 16000);
  ASSERT_EQ(whole.Width, 4);
  ASSERT_EQ(whole.Height, 3);
  EXPECT_EQ(whole.Argb[3], ScanSurfaceColour(20, 0, 60));
  EXPECT_EQ(whole.Argb[4 + 1], 0u) << "a point without Z leaves the pixel transparent";
  EXPECT_EQ(whole.Argb[2 * 4 + 2], ScanSurfaceColour(60, 0, 60));

  TScanSurfaceGrid empty = g;
  empty.HasData = false;
  EXPECT_EQ(MakeScanSurfacePixels(empty, 1000, true, 16000, 16000).Width, 0);
  EXPECT_EQ(MakeScanSurfacePixels(g, 0, true, 16000, 16000).Width, 0) << "no cell size";
  TScanSurfaceGrid noStep = g;
  noStep.ColStep = 0;
  EXPECT_EQ(MakeScanSurfacePixels(noStep, 1000, true, 16000, 16000).Width, 0);
}

TEST(ScanSurface, GridLinesJoinRunsOfScannedPoints) {
  // Row 0 all scanned, row 1 broken by the unknown middle point; columns 0 and 2 whole.
  const TSurfaceFixture s{3, 2, {0, 10, 20, 30, INT_MAX, 60}};
  const std::vector<TScanGridLine> lines = ScanGridLines(s.Grid());
  const std::vector<TScanGridLine> want = {
      {0, 0, 32000, 0},          // row 0
      {0, 0, 0, 16000},          // column 0
      {32000, 0, 32000, 16000},  // column 2
  };
  EXPECT_EQ(lines, want) << "single points and the broken row's pieces make no line";
}

}  // namespace
