#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/cell_trace_fixture.h"

namespace {

using CellBuildTest = CellTraceTest;

TEST_F(CellBuildTest, ATinyCellIsEngravedAfterTheLargerOnes) {
  // A one-row cell of CellsPerMm cells (1 mm) near the start waits for the end; one cell more
  // and it is ordered where it is found.
  const struct {
    int len;
    bool deferred;
  } cases[] = {{1, true}, {10, true}, {11, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.len);
    SetMap({std::string(static_cast<size_t>(c.len), '#'), "", std::string(20, '#'), std::string(20, '#')});
    ASSERT_EQ(Build(false, 100), 1);
    ASSERT_EQ(t.Cells.size(), 2u);
    const TCell& tiny = c.deferred ? t.Cells[1] : t.Cells[0];
    EXPECT_EQ(tiny.y0, 0);
    EXPECT_EQ(tiny.runCells, c.len);
    EXPECT_EQ(t.NOrdered, c.deferred ? 1 : 2);
    EXPECT_EQ(t.Tag, 100);
    // The deferred cell is entered from the exit of the last ordered cell.
    if (c.deferred) {
      EXPECT_EQ(tiny.dy, (0 - 4) * 2);
    }
    t.Map = nullptr;
  }
}

TEST_F(CellBuildTest, AGapCheaperThanTheMoveAroundItIsBridgedAndJoined) {
  // Two cells side by side with a gap of three cells in both rows: crossing the gap costs
  // 6 x 40 units; the move from the first cell's exit to the second's entry costs more only
  // with the long settling delay.
  const struct {
    int moveDelay;
    bool bridged;
  } cases[] = {{100, true}, {5, false}};
  // The move back up two rows is past the Y ramp, so it costs its steps at the fast period.
  t.RampStepsY = 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moveDelay);
    t.MoveDelay = c.moveDelay;
    SetMap({"##########...##########", "##########...##########"});
    t.MarkRows(false);
    t.BuildCells(true);
    ASSERT_EQ(t.Cells.size(), 2u);
    ASSERT_EQ(t.Cells[1].dx, 52);
    ASSERT_EQ(t.Cells[1].dy, -4);
    ASSERT_GE(t.MoveTime(52, -4), c.bridged ? 6 * 40 : 0);
    t.BridgeCheapGaps();
    for (int row = 0; row < 2; ++row)
      for (int col = 10; col <= 12; ++col) EXPECT_EQ(At(col, row), c.bridged ? CM_BRIDGED : CM_EMPTY);
    t.Map = nullptr;

    SetMap({"##########...##########", "##########...##########"});
    ASSERT_EQ(Build(false, 100), 1);
    ASSERT_EQ(t.Cells.size(), c.bridged ? 1u : 2u);
    EXPECT_EQ(t.NCellsPass2, c.bridged ? -1 : 0);
    if (c.bridged) {
      EXPECT_EQ(t.Cells[0].runs[0].start, 0);
      EXPECT_EQ(t.Cells[0].runs[0].count, 23);
    }
    t.Map = nullptr;
  }
}

TEST_F(CellBuildTest, AMapThatCannotBeLoadedBuildsNothing) {
  t.Map = nullptr;
  t.Rows = 2;
  t.Width = 4;
  t.Picture = nullptr;  // nothing to load the map from
  EXPECT_EQ(t.Build(false, 0), 0);
  EXPECT_TRUE(t.Cells.empty());
}

TEST_F(CellBuildTest, AStopFlagEndsTheCellSearch) {
  SetMap({"##..##..##", "..........", "##..##..##"});
  t.MarkRows(true);
  t.OwnStop = true;
  t.BuildCells(true);
  EXPECT_TRUE(t.Cells.empty());
  EXPECT_EQ(gFrameSet.NCells, 0);
}

TEST_F(CellBuildTest, AStopFlagSetDuringTheBuildFailsIt) {
  // A map large enough that the second cell pass is still running when the flag comes, set as
  // soon as the first cell pass has ended.
  std::vector<std::string> rows(1500, std::string(1500, '.'));
  uint32_t seed = 12345;
  for (std::string& r : rows)
    for (char& ch : r) {
      seed = seed * 1103515245u + 12345u;
      if ((seed >> 16) % 3 == 0) ch = '#';
    }
  SetMap(rows);
  std::atomic<bool> stop{false};
  t.StopRef = &stop;
  const int32_t before = gFrameSet.StagesDone;
  std::thread watcher([&] {
    while (gFrameSet.StagesDone < before + 1) std::this_thread::yield();
    stop = true;
  });
  EXPECT_EQ(Build(false, 100), 0);
  watcher.join();
  TFrameList list;
  list.InitArray();
  EXPECT_EQ(t.BuildFrames(list), 0);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(CellBuildTest, EveryCellPassEndsThreeStages) {
  // With deferred cells to order and without them.
  const std::vector<std::string> maps[] = {{"##########", "##########"},
                                            {"#.........", "..........", "##########", "##########"}};
  for (const auto& m : maps) {
    SetMap(m);
    t.MarkRows(false);
    gFrameSet.StagesDone = 0;
    t.BuildCells(true);
    EXPECT_EQ(gFrameSet.StagesDone, 3);
    EXPECT_EQ(gFrameSet.StagePercent, 0);
    t.Map = nullptr;
  }
}

TEST_F(CellBuildTest, CellsTakeTheirDotsAndCountThem) {
  SetMap({"..####..", "..####..", "........", "######.."});
  t.MarkRows(true);
  t.BuildCells(false);
  ASSERT_EQ(t.Cells.size(), 2u);
  EXPECT_EQ(gFrameSet.NCells, 2);
  EXPECT_EQ(t.NOrdered, 2);
  for (int row : {0, 1, 3})
    for (int col = 0; col < t.Width; ++col)
      EXPECT_NE(At(col, row), CM_DOT) << col << "," << row;
  EXPECT_EQ(At(2, 0), CM_TAKEN);
  EXPECT_EQ(At(0, 3), CM_TAKEN);
}

}  // namespace

namespace {

// Every dot of a halftone-like map is engraved, and by one line only: cells never run over
// cells another cell has taken.
TEST_F(CellBuildTest, EveryDotIsEngravedExactlyOnce) {
  const struct {
    bool rowsOnly;
    int unidir, twoWay, passes;
  } modes[] = {{true, 0, 0, 1}, {false, 0, 0, 1}, {false, 1, 0, 1}, {false, 0, 1, 2}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(testing::Message() << mode.rowsOnly << mode.unidir << mode.twoWay);
    gFrameSet.IsUnidir = mode.unidir;
    gFrameSet.IsTwoWay = mode.twoWay;
    gFrameSet.NPasses = mode.passes;
    std::vector<std::string> rows(150, std::string(200, '.'));
    uint32_t seed = 7;
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x) {
        seed = seed * 1103515245u + 12345u;
        // Denser in the middle, sparse at the sides, as in a picture's tones.
        const uint32_t tone = 2 + static_cast<uint32_t>(x < 100 ? x : 199 - x) / 20;
        if ((seed >> 16) % tone == 0) rows[y][x] = '#';
      }
    SetMap(rows);
    ASSERT_EQ(Build(mode.rowsOnly, 0), 1);
    std::vector<int> covered(static_cast<size_t>(t.Width) * static_cast<size_t>(t.Rows), 0);
    for (const TCell& cell : t.Cells) {
      // Two-way engraving crosses each row forth and back on purpose: count the forward runs.
      for (int j = 0; j < cell.nRows; ++j) {
        const TRun& run = cell.runs[static_cast<size_t>(j)];
        const int left = run.count >= 0 ? run.start : run.start + run.count;
        const int n = run.count >= 0 ? run.count : -run.count;
        for (int col = left; col < left + n; ++col)
          ++covered[static_cast<size_t>(cell.y0 + j) * static_cast<size_t>(t.Width) + static_cast<size_t>(col)];
      }
    }
    int missed = 0, twice = 0;
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x) {
        if (rows[y][x] != '#') continue;
        const int c = covered[y * static_cast<size_t>(t.Width) + x];
        missed += c == 0;
        twice += c > 1;
      }
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(twice, 0);
    // Plain rows make one band of the whole map; cells break it up.
    if (!mode.rowsOnly) {
      EXPECT_GT(t.Cells.size(), 1u);
    }
    t.Map = nullptr;
  }
}

// The cells of a sparse map with long empty bands, in their order, with their entry moves and
// directions, as the builder made them when its searches walked every row; a faster search
// must find the very same trace. The map is halftone-like dots in clusters, far apart.
TEST_F(CellBuildTest, ASparseMapKeepsItsCellsAndTheirOrder) {
  // The stand-in ramp's time 30 makes a move past the ramp cheaper than one within it; with
  // 4000 the Y times rise throughout.
  const struct {
    int unidir, twoWay, rampTimeY;
    uint64_t digest;
  } modes[] = {{0, 0, 30, 0x0a92dd0a95890c11ull},
               {1, 0, 30, 0xb1999e7261f5e225ull},
               {0, 1, 30, 0xf3963a6e9bef6e21ull},
               {0, 0, 4000, 0x2845ad7a834e3ddfull},
               {1, 0, 4000, 0x731bc05e788eaff4ull},
               {0, 1, 4000, 0x00e8cc88694bf635ull}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(testing::Message() << "unidir " << mode.unidir << ", two-way " << mode.twoWay
                                    << ", ramp time " << mode.rampTimeY);
    gFrameSet.IsUnidir = mode.unidir;
    gFrameSet.IsTwoWay = mode.twoWay;
    t.RampTimeY = mode.rampTimeY;
    std::vector<std::string> rows(400, std::string(120, '.'));
    uint32_t seed = 11;
    for (size_t y = 0; y < rows.size(); ++y) {
      if ((y / 40) % 3 == 1) continue;
      for (size_t x = 0; x < rows[y].size(); ++x) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t tone = (x / 30 + y / 25) % 2 ? 9 : 40;
        if ((seed >> 16) % tone == 0) rows[y][x] = '#';
      }
    }
    SetMap(rows);
    ASSERT_EQ(Build(false, 0), 1);
    uint64_t digest = 1469598103934665603ull;
    auto mix = [&digest](int64_t v) {
      digest = (digest ^ static_cast<uint64_t>(v)) * 1099511628211ull;
    };
    mix(t.NOrdered);
    for (const TCell& cell : t.Cells) {
      for (const int64_t v : {int64_t{cell.y0}, int64_t{cell.nRows}, int64_t{cell.dx},
                              int64_t{cell.dy}, int64_t{cell.reverse}, int64_t{cell.xFirst}})
        mix(v);
      for (const TRun& run : cell.runs) mix(run.start * 65536 + run.count);
      for (const TRun& run : cell.runs2) mix(run.start * 65536 + run.count);
    }
    EXPECT_EQ(digest, mode.digest);
    t.Map = nullptr;
  }
}

}  // namespace
