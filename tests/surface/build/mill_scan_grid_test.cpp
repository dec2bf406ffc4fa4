// Laying a scan grid over a map of the area to scan: the grid step, the rows and their ends, the
// file, and the scan trace with its rows driven one way or both ways.

#include "surface/build/mill_scan_grid.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "support/fake_main_frame.h"
#include "support/grid_trace_frames.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/build/grid_step.h"
#include "surface/build/scan_trace.h"
#include "surface/grid/scan_grid.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/contour_step.h"
#include "trace/trace_kinds.h"

namespace {

constexpr uint8_t kSet = 255;

class MillScanGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_MILL;
    XOptions.IsLaserScan = 0;
    XOptions.MillScanOfsX_Mkm = 0;
    XOptions.MillScanOfsY_Mkm = 0;
    Cell = ContourStepMkm();
    gScanGrid.Path = Home.File("imgg122a1.kwv");
  }
  void TearDown() override {
    gScanGrid.Close(true);
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.Lists[TR_SGRID].Clear();
  }
  // A map of width x rows cells, every cell value.
  void MakeMap(int32_t width, int32_t rows, uint8_t value = 0) {
    Map.CellSize = Cell * 16;
    ASSERT_TRUE(Map.WriteFilledRows(width, rows, value));
  }
  void Fill(int32_t row, int32_t from, int32_t to, uint8_t v = kSet) {
    for (int32_t c = from; c <= to; ++c) Map.MapRow(row)[c] = v;
  }
  // Lays the grid at f cells a step over the map.
  int Lay(int32_t f, int& err) {
    gScanGrid.sg_mkm = f * Cell;
    gScanGrid.Rect[0] = gScanGrid.Rect[1] = 0;
    gScanGrid.Rect[2] = Map.Width * Cell * 16;
    gScanGrid.Rect[3] = Map.Rows * Cell * 16;
    return MakeMillScanGrid(&Map, err);
  }
  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
  TBmpTrace Map{"imgc.kwv"};
  int32_t Cell = 400;
};

}  // namespace

TEST_F(MillScanGridTest, TheStepShrinksToAThirdOfANarrowAreaInWholeCells) {
  struct {
    int32_t WidthMm, HeightMm, StepMkm, Expected, Err;
  } cases[] = {
      {50, 50, 15000, 0, 0},      // 15 mm in whole cells
      {50, 10, 15000, 0, 0},      // a third of 10 mm
      {3, 50, 15000, 0, 705},     // under 3 mm
      {50, 50, 1000, 0, 0},
  };
  for (const auto& c : cases) {
    XOptions.MillScanStepMkm = c.StepMkm;
    const int32_t r[4] = {0, 0, c.WidthMm * 16000, c.HeightMm * 16000};
    int err = 0;
    const int32_t step = CalcGridStep(r, err);
    EXPECT_EQ(err, c.Err) << c.WidthMm << " x " << c.HeightMm;
    if (c.Err) {
      EXPECT_EQ(step, 0);
      continue;
    }
    const int32_t least = std::min(c.WidthMm, c.HeightMm) * 1000 / 3;
    const int32_t want = std::min(c.StepMkm, least) / Cell * Cell;
    EXPECT_EQ(step, want) << c.WidthMm << " x " << c.HeightMm;
    EXPECT_EQ(step % Cell, 0);
  }
}

TEST_F(MillScanGridTest, NormalizedRectanglesGrowOutwardsToTheCell) {
  int32_t r[4] = {130, 250, -20, 90};
  NormalizeGridRect(r, 100);
  EXPECT_EQ(r[0], 0);  // truncated towards zero, as the rule has it
  EXPECT_EQ(r[1], 0);
  EXPECT_EQ(r[2], 200);
  EXPECT_EQ(r[3], 300);
}

TEST_F(MillScanGridTest, ContentJustAboveAGridLineStartsOnItFromEightCellsAStep) {
  struct {
    int32_t F;
    int32_t TopCell;
    int32_t FirstRow;
  } cases[] = {{8, 7, 1}, {8, 6, 0}, {4, 3, 0}, {12, 11, 1}};
  for (const auto& c : cases) {
    MakeMap(40, 40);
    for (int32_t r = c.TopCell; r < 40; ++r) Fill(r, 0, 39);
    int err = 0;
    ASSERT_EQ(Lay(c.F, err), 1) << err;
    EXPECT_EQ(gScanGrid.RowFirst, c.FirstRow) << c.F << " " << c.TopCell;
    EXPECT_EQ(gScanGrid.RowY[c.FirstRow], c.FirstRow == 1 ? c.F : c.TopCell);
    if (c.FirstRow == 1) {
      EXPECT_EQ(gScanGrid.RowY[0], SG_ROW_NONE);
    }
    gScanGrid.Close(true);
  }
}

TEST_F(MillScanGridTest, TheFileHoldsTheGridAndARefusedLayoutLeavesNone) {
  MakeMap(40, 24);
  for (int32_t r = 0; r < 24; ++r) Fill(r, 0, 39);
  int err = 0;
  ASSERT_EQ(Lay(8, err), 1);
  const int64_t size = std::filesystem::file_size(gScanGrid.Path);
  EXPECT_EQ(size, (int64_t{gScanGrid.nx} * 16 + 4) * gScanGrid.ny + 428);
  EXPECT_EQ(gScanGrid.nx, 40 / 8 + 1);
  EXPECT_EQ(gScanGrid.ny, 24 / 8 + 1);
  gScanGrid.Close(true);

  MakeMap(40, 24);  // nothing to scan
  EXPECT_EQ(Lay(8, err), 0);
  EXPECT_EQ(err, SG_ERR_LINES);
  EXPECT_FALSE(std::filesystem::exists(gScanGrid.Path));
  EXPECT_FALSE(gScanGrid.IsOpen());
}

TEST_F(MillScanGridTest, ARowCutByTheWorkpieceBorderEndsAtTheMaterialsEdge) {
  MakeMap(40, 17);
  for (int32_t r = 0; r < 17; ++r) Fill(r, 0, 39);
  // The middle row's map row lies over the workpiece's outside for its first five cells.
  Fill(8, 0, 4, 1);
  int err = 0;
  ASSERT_EQ(Lay(8, err), 1) << err;
  const TScanPoint& first = *gScanGrid.Point(0, 1);
  EXPECT_EQ(first.State, SGP_SCAN_END);
  EXPECT_EQ(first.X, RoundToInt(5.0 * Cell * 16 / GetAxisStepLen(0)));
  EXPECT_EQ(first.Flags, SGP_NO_MATERIAL);
  EXPECT_EQ(gScanGrid.Point(0, 0)->X, 0);
  EXPECT_EQ(gScanGrid.Point(1, 1)->State, SGP_SCAN);
  EXPECT_EQ(gScanGrid.Point(1, 1)->X, gScanGrid.StepX);
}

TEST_F(MillScanGridTest, RowsRunBothWaysOnlyWithTheSecondDirection) {
  for (int dir2 : {0, 1}) {
    XOptions.IsMillScanDir2 = dir2;
    MakeMap(40, 33);
    for (int32_t r = 0; r < 33; ++r) Fill(r, 0, 39);
    int err = 0;
    ASSERT_EQ(Lay(8, err), 1) << err;
    ASSERT_EQ(MakeMillScanTrace(err), 1) << err;
    std::vector<int32_t> drives;
    for (const TFrame& f : GridTraceFrames())
      if (f.kind == 5 && f.line >= 0) drives.push_back(f.dx > 0 ? 1 : -1);
    ASSERT_EQ(drives.size(), 5u);
    for (size_t i = 0; i < drives.size(); ++i)
      EXPECT_EQ(drives[i], dir2 && i % 2 ? -1 : 1) << dir2 << " row " << i;
    gScanGrid.Close(true);
  }
}

TEST_F(MillScanGridTest, TheTraceRunsFromTheStartOverEveryRowBackToTheZeroPoint) {
  XOptions.IsMillScanDir2 = 1;
  MakeMap(40, 33);
  for (int32_t r = 0; r < 33; ++r) Fill(r, 0, 39);
  int err = 0;
  ASSERT_EQ(Lay(8, err), 1) << err;
  ASSERT_EQ(MakeMillScanTrace(err), 1) << err;
  const std::vector<TFrame> f = GridTraceFrames();
  ASSERT_GE(f.size(), 14u);
  EXPECT_EQ(f[0].kind, 0);
  EXPECT_EQ(f[1].kind, 2);
  EXPECT_EQ(f[1].flags & SGF_ZBASE, SGF_ZBASE);
  EXPECT_EQ(f[1].flags & SGF_TOUCH, SGF_TOUCH);
  // Per row a move to its start end and a scan frame with the row.
  size_t i = 2;
  for (int32_t row = 0; row < 5; ++row) {
    if (f[i].kind == 2) ++i;
    ASSERT_EQ(f[i].kind, 5) << i;
    EXPECT_EQ(f[i].line, row);
    EXPECT_EQ(f[i].dy, 0);
    ++i;
  }
  EXPECT_EQ(f[i].kind, 5);  // the row-less scan that brings back the last row's heights
  EXPECT_EQ(f[i].line, -1);
  EXPECT_EQ(f.back().kind, 3);
  EXPECT_EQ(f.back().x, 0);
  EXPECT_EQ(f.back().y, 0);
  EXPECT_GT(gScanGrid.TraceTimeMs, 0);
  EXPECT_GT(gScanGrid.TraceLenMm, 0);
}

TEST_F(MillScanGridTest, TheTraceTimeIsItsFramesTicksCountedInMilliseconds) {
  MakeMap(40, 33);
  for (int32_t r = 0; r < 33; ++r) Fill(r, 0, 39);
  int err = 0;
  ASSERT_EQ(Lay(8, err), 1) << err;
  ASSERT_EQ(MakeMillScanTrace(err), 1) << err;
  const int clock = GetTimerClock(GetMainBoardIC());
  int64_t ticks = 0;
  double rowsMm = 0;
  const double stepX = GetAxisStepLen(AXIS_X) / 16000.0;
  for (const TFrame& f : GridTraceFrames()) {
    ticks += f.time;
    if (f.kind == 5) rowsMm += std::abs(f.dx) * stepX;
  }
  EXPECT_EQ(gScanGrid.TraceTimeMs, RoundToInt(static_cast<double>(ticks) / clock));
  // Rows of 16 mm at the probing feed take seconds, not hours: the rows' own time at that feed
  // is the least, and each frame adds no more than its pause after a move and a second.
  const double rowsMs = rowsMm / XOptions.MillScanVxTch * 60000.0;
  EXPECT_GE(gScanGrid.TraceTimeMs, rowsMs * 0.9);
  EXPECT_LE(gScanGrid.TraceTimeMs, rowsMs + static_cast<double>(GridTraceFrames().size()) *
                                                (XOptions.TDelayAfterMoveMs + 1000));
}
