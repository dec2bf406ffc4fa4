// The relief's filter: spikes found along rows and columns, cleared and filled from the rays
// around each void, the rows smoothed, and the switch between the raw and filtered heights.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/relief_files.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_filter.h"
#include "surface/relief/relief_spikes.h"
#include "surface/relief/relief_void_fill.h"

namespace {

// Runs the filter's passes one by one, then the whole filter, then the switch between raw and
// filtered heights. Each case opens a small synthetic height field and compares cells, counters or
// the status line afterwards. The sign of a height carries its state throughout: measured heights
// are negative, 0 is a void, and a positive value was marked or filled by a pass. The counters are
// global, so a case reads them right after the pass it ran.
class ReliefFilter : public ::testing::Test {
 protected:
  void TearDown() override { Relief.CloseFile(); }
  // Opens a relief of the given heights (row-major) as the working copy of its own file.
  void Open(int32_t columns, int32_t rows, const std::vector<int16_t>& heights) {
    TReliefHeader h = SoundReliefHeader(columns, rows);
    h.StepZ = 32;  // thresholds 600, 1000 and 250
    const std::vector<uint8_t> bytes = ReliefFileBytes(h, heights, {});
    ASSERT_TRUE(WriteBytes(Home.File("own.kws"), bytes));
    // The two files start out equal. The filter changes work.kws, while own.kws keeps the raw
    // heights that switching the filter off reads back.
    ASSERT_TRUE(WriteBytes(Home.File("work.kws"), bytes));
    ASSERT_EQ(Relief.OpenFile(Home.File("work.kws"), false), 1);
    // Set by hand, because the relief was opened straight from the working copy and switching off
    // has to find the own file.
    Relief.FileName = Home.File("own.kws");
    Relief.UpdateStats();
  }
  std::vector<int16_t> Heights() const {
    // A copy, since the mapped heights change under the next pass.
    return std::vector<int16_t>(Relief.Heights, Relief.Heights + Relief.CellCount());
  }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
  TRelief Relief;
};

// A flat field of -100 with a few cells changed.
struct TCellValue {
  int32_t Col, Row;
  int16_t Value;
};
std::vector<int16_t> FilterFlatField(int32_t columns, int32_t rows,
                                     const std::vector<TCellValue>& cells) {
  std::vector<int16_t> h(static_cast<size_t>(columns) * rows, -100);
  for (const TCellValue& c : cells) h[static_cast<size_t>(c.Row) * columns + c.Col] = c.Value;
  return h;
}

// A smooth surface with a few spikes and voids.
std::vector<int16_t> FilterNoisyDome(int32_t columns, int32_t rows) {
  std::vector<int16_t> h(static_cast<size_t>(columns) * rows);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      const double dx = c - columns / 2.0, dy = r - rows / 2.0;
      // The surface is -3000 at the centre and rises outwards; at the corner of a 40 x 30 grid it
      // is -3000 + 2 * (400 + 225) = -1750. A spike of -200 therefore stands far above its
      // surroundings.
      h[static_cast<size_t>(r) * columns + c] =
          static_cast<int16_t>(-3000 + std::lround(2 * (dx * dx + dy * dy)));
    }
  // Inside the border, where every ray of a void meets a height.
  auto at = [&](int32_t c, int32_t r) -> int16_t& {
    return h[static_cast<size_t>(1 + r % (rows - 2)) * columns + 1 + c % (columns - 2)];
  };
  // Scatters spikes of -200 and voids of 0. For k = 1 the spike lands on (12, 8) and the void on
  // (14, 6), as the helper shifts both by one cell from the border.
  for (int k = 1; k < 12; ++k) {
    at(k * 11, k * 7) = -200;
    at(k * 13, k * 5) = 0;
  }
  return h;
}

TEST(ReliefFilterFigures, ThresholdsAndWindowFollowTheZUnitAndTheRadius) {
  // Thresholds shrink as the Z unit grows: the first is 1200 for a StepZ of 16 and 600 for the
  // fixture's 32.
  const TSpikeThresholds t = SpikeThresholds(16);
  EXPECT_EQ(t.T1, 1200);
  EXPECT_EQ(t.T2, 2000);
  EXPECT_EQ(t.T3, 500);
  // The results fit a radius in tenths of a millimetre divided by the step: 1.5 / 0.1 = 15 and 5.0
  // / 0.2 = 25. The small quotients 1.5 and 1.67 both come out as 3.
  EXPECT_EQ(SpikeWindowCells(15, 0.1), 15);
  EXPECT_EQ(SpikeWindowCells(15, 1.0), 3);
  EXPECT_EQ(SpikeWindowCells(5, 0.3), 3);
  EXPECT_EQ(SpikeWindowCells(50, 0.2), 25);
}

TEST_F(ReliefFilter, ANarrowBumpInARowIsMarkedClearedAndFilled) {
  // The bump stands 60 above its row, just over the threshold of 50 passed below, and is two cells
  // wide, well inside the window of 8.
  Open(9, 9, FilterFlatField(9, 9, {{3, 4, -40}, {4, 4, -40}}));
  FilterRowSpikes(Relief, 8, 50);
  EXPECT_EQ(gReliefFilterCounts.NSpikeCorrX, 1);
  EXPECT_EQ(gReliefFilterCounts.NSpikeZPositive, 2);
  // Both cells take the height of their surroundings, stored as +100 because it is interpolated.
  EXPECT_EQ(Relief.Height(3, 4), 100);
  EXPECT_EQ(Relief.Height(4, 4), 100);
  EXPECT_EQ(Relief.Height(2, 4), -100);
  EXPECT_EQ(Relief.Height(5, 4), -100);
}

TEST_F(ReliefFilter, JumpsBelowTheThresholdOrFarApartMarkNothing) {
  // Row 4 jumps by only 40, under the threshold of 50. Row 6 jumps by 60, but its bump is five
  // cells wide, so the rise and the fall lie too far apart.
  Open(12, 9, FilterFlatField(12, 9, {{3, 4, -60}, {4, 4, -60}, {2, 6, -40}, {3, 6, -40},
                                      {4, 6, -40}, {5, 6, -40}, {6, 6, -40}}));
  const std::vector<int16_t> before = Heights();
  FilterRowSpikes(Relief, 8, 50);
  EXPECT_EQ(gReliefFilterCounts.NSpikeCorrX, 0);
  EXPECT_EQ(Heights(), before);
}

TEST_F(ReliefFilter, AVoidIsFilledOnlyWhenEveryRayMeetsAHeight) {
  Open(9, 9, FilterFlatField(9, 9, {{0, 4, 0}, {4, 4, 0}}));
  EXPECT_EQ(FillVoidsRadial(Relief, 8), 1);
  // From column 0 the rays to the left leave the grid without meeting a height, so this void
  // stays.
  EXPECT_EQ(Relief.Height(0, 4), 0);
  EXPECT_EQ(Relief.Height(4, 4), 100);
}

TEST_F(ReliefFilter, TheFillWeighsNearHeightsMore) {
  // Left part -100, right part -300, a void on either side of the edge: each takes more of
  // its own side.
  std::vector<int16_t> h(15 * 15, -100);
  for (int32_t r = 0; r < 15; ++r)
    for (int32_t c = 7; c < 15; ++c) h[static_cast<size_t>(r) * 15 + c] = -300;
  h[7 * 15 + 6] = h[7 * 15 + 7] = 0;
  Open(15, 15, h);
  ASSERT_EQ(FillVoidsRadial(Relief, 14), 2);
  // Equal weights would put both voids near the midpoint of 200; nearness pulls column 6 below it
  // and column 7 above it.
  EXPECT_GT(Relief.Height(6, 7), 100);
  EXPECT_LT(Relief.Height(6, 7), 200);
  EXPECT_GT(Relief.Height(7, 7), 200);
  EXPECT_LT(Relief.Height(7, 7), 300);
}

TEST_F(ReliefFilter, AColumnWindowWithLargeJumpsIsMarked) {
  Open(3, 12, FilterFlatField(3, 12, {{1, 5, -3000}, {1, 6, -3000}}));
  FilterColumnSpikes(Relief, 11, 3, 1200, 2000);
  EXPECT_GT(gReliefFilterCounts.NSpikeCorrY, 0);
  // This pass only marks: the height keeps its size and changes sign, and filling is left to a
  // later step.
  EXPECT_EQ(Relief.Height(1, 5), 3000);
  EXPECT_EQ(Relief.Height(1, 6), 3000);
  EXPECT_EQ(Relief.Height(0, 5), -100);
}

TEST_F(ReliefFilter, ARowWindowNeedsARiseAndADrop) {
  // Row 2 rises and falls again; row 5 only steps up.
  std::vector<int16_t> h = FilterFlatField(12, 8, {{4, 2, -3000}, {5, 2, -3000}});
  for (int32_t c = 5; c < 12; ++c) h[5 * 12 + c] = -3000;
  Open(12, 8, h);
  FilterRowSpikeWindows(Relief, 7, 5, 1200, 2000);
  EXPECT_EQ(Relief.Height(4, 2), 3000);
  // The whole window is marked, so a flat cell beside the bump changes sign as well.
  EXPECT_EQ(Relief.Height(6, 2), 100);
  EXPECT_EQ(Relief.Height(6, 5), -3000);
}

TEST_F(ReliefFilter, SmoothingAveragesEachRowWithTheRowBelow) {
  Open(3, 3, {-10, 0, -10, -20, -20, 30, -31, -31, -31});
  SmoothRows(Relief, 2);
  // Sizes are averaged and the result is negative: (10 + 20) / 2 gives -15, and the interpolated
  // 30 with 31 gives -30, the half dropped. A void stays 0, and the last row has no row below and
  // stays as it was.
  EXPECT_EQ(Heights(), (std::vector<int16_t>{-15, 0, -20, -25, -25, -30, -31, -31, -31}));
}

TEST_F(ReliefFilter, HeightsOnlyInTheTopTwoRowsAreNotFiltered) {
  std::vector<int16_t> h(6 * 5, 0);
  for (int32_t c = 0; c < 6; ++c) h[static_cast<size_t>(c)] = h[6 + c] = -100;
  // A plain spike in the top row, which would change if the filter ran.
  h[2] = -5000;
  Open(6, 5, h);
  FinalInterpolation_Laser(Relief);
  EXPECT_EQ(Heights(), h);
  // rfind from position 0 tests only how the text begins, so whatever follows is left open.
  EXPECT_EQ(Ui.StatusText().rfind("Filtering is done, points corrected: 0 (0.0%)", 0), 0u)
      << Ui.StatusText();
}

TEST_F(ReliefFilter, ANarrowGridIsNotFilteredAndReportsNoCorrections) {
  Open(2, 6, std::vector<int16_t>(12, -100));
  FinalInterpolation_Laser(Relief);
  EXPECT_EQ(gReliefFilterCounts.NCorrected, 0);
  EXPECT_EQ(Ui.StatusText().rfind("Filtering is done, points corrected: 0 ", 0), 0u);
}

TEST_F(ReliefFilter, TheFilterRemovesSpikesAndFillsVoids) {
  Open(40, 30, FilterNoisyDome(40, 30));
  FinalInterpolation_Laser(Relief);
  EXPECT_GT(gReliefFilterCounts.NCorrected, 0);
  EXPECT_EQ(Relief.NVoid, 0);
  // Taking the size first covers measured and interpolated heights alike. The surface stays beyond
  // 900 everywhere, so a remaining spike of -200 or a void would fail.
  for (int16_t v : Heights()) EXPECT_LT(-std::abs(int{v}), -900);
}

TEST_F(ReliefFilter, WithoutCyclesTheWindowPassesDoNotRun) {
  XOptions.ScanOpt.SurfScanFiltCy = 0;
  // A value no count can have. It survives only if the column window pass leaves the counter
  // alone; the voids are filled all the same.
  gReliefFilterCounts.NSpikeCorrY = -1;
  Open(40, 30, FilterNoisyDome(40, 30));
  FinalInterpolation_Laser(Relief);
  EXPECT_EQ(gReliefFilterCounts.NSpikeCorrY, -1);
  EXPECT_EQ(Relief.NVoid, 0);
}

TEST_F(ReliefFilter, SwitchingOffGivesTheRawHeightsAndOnAgainTheFilteredOnes) {
  const std::vector<int16_t> raw = FilterNoisyDome(40, 30);
  Open(40, 30, raw);
  Relief.SetFilterState(true, false);
  EXPECT_EQ(Relief.FilterState, 1);
  const std::vector<int16_t> filtered = Heights();
  EXPECT_NE(filtered, raw);
  Relief.SetFilterState(false, false);
  EXPECT_EQ(Relief.FilterState, 0);
  EXPECT_EQ(Heights(), raw);
  Relief.SetFilterState(true, false);
  EXPECT_EQ(Heights(), filtered);
  // Forced, the filter runs again from the raw heights.
  Relief.SetFilterState(true, true);
  EXPECT_EQ(Heights(), filtered);
}

TEST_F(ReliefFilter, AnOwnFileThatCannotBeReadLeavesTheWorkingCopy) {
  const std::vector<int16_t> raw = FilterNoisyDome(40, 30);
  Open(40, 30, raw);
  Relief.SetFilterState(true, false);
  const std::vector<int16_t> filtered = Heights();
  // Three bytes are too short for a header, so the raw heights cannot be read back. The state
  // still goes to 0 while the filtered heights stay in place.
  ASSERT_TRUE(WriteBytes(Home.File("own.kws"), {1, 2, 3}));
  Relief.SetFilterState(false, false);
  EXPECT_EQ(Relief.FilterState, 0);
  EXPECT_EQ(Heights(), filtered);
}

}  // namespace
