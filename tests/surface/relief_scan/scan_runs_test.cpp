// The painter's share of a relief scan's queued runs: the lists swapped, the raw values turned
// into heights, the range kept and the heights lowered below 0; and the scan's progress figures.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief_scan/scan_progress.h"
#include "surface/relief_scan/scan_runs.h"

namespace {

class ReliefScanRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    gRelief.Columns = 8;
    gRelief.Rows = 3;
    ASSERT_EQ(gRelief.OpenFile(Home.File("runs.kws"), true), 1);
    for (int64_t k = 0; k < gRelief.CellCount(); ++k) gRelief.Heights[k] = 0;
    gRelief.ZLow = 32766;
    gRelief.ZHigh = -32767;
    gRelief.ZOffset = 0;
    gRelief.NMeasured = gRelief.NPainted = 0;
    gRelief.ListA.clear();
    gRelief.ListB.clear();
    gRelief.CurList = &gRelief.ListA;
  }
  void TearDown() override {
    gRelief.CloseFile();
    gRelief.Reset();
  }
  // What the link does with an answer: the raw values into the row from col, the run queued.
  static void Receive(int32_t col, int32_t row, const std::vector<int16_t>& raw, bool back) {
    const int32_t dir = back ? -1 : 1;
    for (size_t i = 0; i < raw.size(); ++i)
      gRelief.Height(col + static_cast<int32_t>(i) * dir, row) = raw[i];
    const int32_t n = static_cast<int32_t>(raw.size());
    gRelief.AddScanPoint(col, row, back ? -n : n);
    gRelief.NMeasured += n;
  }
  TOptionsGuard Options;
  TTempHome Home;
};

TEST_F(ReliefScanRuns, AFirstValueAboveZeroLowersEverythingBelowZero) {
  Receive(0, 0, {5}, false);
  TTakenScanRuns t;
  ASSERT_TRUE(TakeScanRuns(gRelief, t));
  EXPECT_TRUE(t.Whole);
  EXPECT_EQ(gRelief.Height(0, 0), -1);
  EXPECT_EQ(gRelief.ZHigh, -1);
  EXPECT_EQ(gRelief.ZLow, -1);
  EXPECT_EQ(gRelief.ZOffset, -6);
  // The next value gets the offset: inside the range it asks for no whole picture.
  Receive(1, 0, {5}, false);
  ASSERT_TRUE(TakeScanRuns(gRelief, t));
  EXPECT_FALSE(t.Whole);
  EXPECT_EQ(gRelief.Height(1, 0), -1);
  EXPECT_EQ(t.Cells, (std::vector<TScanCell>{{1, 0, -1}}));
}

TEST_F(ReliefScanRuns, MissingReadingsBecomeVoidsAndASumOfZeroIsStoredAsOne) {
  gRelief.ZOffset = -10;
  gRelief.ZLow = -50;
  gRelief.ZHigh = -1;
  // Backwards from column 4: 4, 3, 2.
  Receive(4, 1, {SCAN_NO_READING, 10, 30}, true);
  TTakenScanRuns t;
  ASSERT_TRUE(TakeScanRuns(gRelief, t));
  EXPECT_TRUE(t.Whole);
  EXPECT_EQ(gRelief.Height(4, 1), 0);
  // 10 - 10 is 1; 30 - 10 = 20 raised the highest height, so everything went down by 21.
  EXPECT_EQ(gRelief.Height(3, 1), 1 - 21);
  EXPECT_EQ(gRelief.Height(2, 1), 20 - 21);
  EXPECT_EQ(gRelief.ZHigh, -1);
  EXPECT_EQ(gRelief.ZOffset, -31);
  EXPECT_EQ(gRelief.ZLow, -71);
}

TEST_F(ReliefScanRuns, TheListsSwapAndOnlyThirtyRunsArePainted) {
  // A cell for each of 31 runs.
  gRelief.CloseFile();
  gRelief.Columns = 16;
  gRelief.Rows = 3;
  ASSERT_EQ(gRelief.OpenFile(Home.File("runs31.kws"), true), 1);
  for (int64_t k = 0; k < gRelief.CellCount(); ++k) gRelief.Heights[k] = 0;
  gRelief.ZLow = -1000;
  gRelief.ZHigh = -1;
  gRelief.ZOffset = -2;
  for (int i = 0; i < 31; ++i) Receive(i % 16, i / 16, {static_cast<int16_t>(-10 - i)}, false);
  EXPECT_EQ(gRelief.ListA.size(), 31u);
  TTakenScanRuns t;
  ASSERT_TRUE(TakeScanRuns(gRelief, t));
  EXPECT_FALSE(t.Whole);
  EXPECT_EQ(t.Cells.size(), 30u);
  // The 31st run is stored and settled, not painted: it takes the offset as the others do.
  EXPECT_EQ(gRelief.Height(30 % 16, 30 / 16), -42);
  EXPECT_TRUE(gRelief.ListA.empty());
  EXPECT_EQ(gRelief.CurList, &gRelief.ListB);
  EXPECT_EQ(gRelief.NPainted, 31);
  // Nothing new: nothing taken, the lists stay.
  EXPECT_FALSE(TakeScanRuns(gRelief, t));
  EXPECT_EQ(gRelief.CurList, &gRelief.ListB);
  Receive(0, 2, {-3, -4}, false);
  ASSERT_TRUE(TakeScanRuns(gRelief, t));
  EXPECT_EQ(gRelief.CurList, &gRelief.ListA);
  EXPECT_EQ(t.Cells, (std::vector<TScanCell>{{0, 2, -5}, {1, 2, -6}}));
}

TEST(ReliefScanProgress, PercentAndTimes) {
  struct TCase {
    int64_t Elapsed;
    int32_t Measured, Start, Unmasked;
    int32_t Percent;
    TReliefScanTimes Times;
  };
  const TCase cases[] = {
      // 100 of 400 points in 20 s: 0.2 s a point, 80 s in all.
      {20000, 150, 50, 450, 25, {0.2, 20000, 60000, 80000}},
      // 0.8 s a point: no estimate.
      {80000, 150, 50, 450, 25, {0.8, 80000, 0, 0}},
      // Exactly 0.7 s a point still estimates.
      {70000, 150, 50, 450, 25, {0.7, 70000, 210000, 280000}},
      // Before the first point.
      {3000, 50, 50, 450, 0, {-1, 3000, 0, 0}},
      // No unmasked points beyond the start.
      {3000, 60, 50, 50, 0, {0.3, 3000, 0, 3000}},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ReliefScanPercent(c.Measured, c.Start, c.Unmasked), c.Percent) << c.Elapsed;
    const TReliefScanTimes t = ReliefScanTimes(c.Elapsed, c.Measured, c.Start, c.Unmasked);
    EXPECT_DOUBLE_EQ(t.SecPerPoint, c.Times.SecPerPoint) << c.Elapsed;
    EXPECT_EQ(t.Elapsed, c.Times.Elapsed);
    EXPECT_EQ(t.Remaining, c.Times.Remaining) << c.Elapsed;
    EXPECT_EQ(t.Total, c.Times.Total) << c.Elapsed;
  }
}

}  // namespace

namespace {

// The machine thread appends runs under the lock while the painter drains them: every cell of a
// queued run is settled exactly once, and painted at most once.
TEST_F(ReliefScanRuns, RunsAppendedWhileThePainterDrainsAreTakenOnce) {
  gRelief.CloseFile();
  gRelief.Columns = 64;
  gRelief.Rows = 64;
  ASSERT_EQ(gRelief.OpenFile(Home.File("busy.kws"), true), 1);
  for (int64_t k = 0; k < gRelief.CellCount(); ++k) gRelief.Heights[k] = 0;
  gRelief.ZLow = -1000;
  gRelief.ZHigh = -1;
  gRelief.ZOffset = -1;
  std::mutex lock;
  std::atomic<bool> done{false};
  std::vector<TPtSurf> queued;
  std::thread machine([&] {
    for (int32_t r = 0; r < gRelief.Rows; ++r)
      for (int32_t c = 0; c < gRelief.Columns; c += 4) {
        std::lock_guard hold(lock);
        for (int32_t i = 0; i < 4; ++i) gRelief.Height(c + i, r) = -10;
        const size_t before = gRelief.CurList->size();
        gRelief.AddScanPoint(c, r, 4);
        if (gRelief.CurList->size() > before) queued.push_back({int16_t(c), int16_t(r), 4});
        gRelief.NMeasured += 4;
      }
    done = true;
  });
  std::vector<TScanCell> painted;
  TTakenScanRuns t;
  bool last = false;
  while (!last) {
    last = done.load();
    std::lock_guard hold(lock);
    if (TakeScanRuns(gRelief, t)) painted.insert(painted.end(), t.Cells.begin(), t.Cells.end());
  }
  machine.join();
  EXPECT_FALSE(t.Whole);
  EXPECT_EQ(queued.size(), static_cast<size_t>(gRelief.CellCount() / 4));
  EXPECT_LE(painted.size(), queued.size() * 4);
  std::vector<int> taken(static_cast<size_t>(gRelief.CellCount()), 0);
  for (const TScanCell& cell : painted) {
    EXPECT_EQ(cell.Value, -11);
    ++taken[static_cast<size_t>(cell.Row * gRelief.Columns + cell.Col)];
  }
  for (int32_t r = 0; r < gRelief.Rows; ++r)
    for (int32_t c = 0; c < gRelief.Columns; ++c) {
      EXPECT_LE(taken[static_cast<size_t>(r * gRelief.Columns + c)], 1);
      EXPECT_EQ(gRelief.Height(c, r), -11);
    }
}

}  // namespace
