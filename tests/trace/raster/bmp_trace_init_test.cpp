/*
 * Checks the constants a raster trace builder works out before it traces anything: steps, periods,
 * ramps, cell counts and delays. The fixture sets the machine options, the shared frame settings
 * and a blank in-memory picture, then each test runs one of three initialisers and compares
 * fields. Those are the full setup from a layer, the motion constants alone, and the setup over a
 * picture handed in. The options must be set before a builder is constructed, while the
 * initialisers run afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "raster/material/material.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "trace/frame_set.h"
#include "trace/raster/bmp_trace.h"
#include "trace/raster/memory_picture.h"
#include "trace/raster/trace_key_guard.h"

namespace {

// The options the builders below are made with: a builder takes its axis steps when made.
bool SetMachineOptions() {
  XOptions.StepX = 160;
  XOptions.StepY = 320;
  XOptions.StepZ = 100;
  XOptions.HStep = 0x0011;  // X and Y steps halved: 80 and 160
  XOptions.VxFast = 3000;
  XOptions.VyFast = 2000;
  XOptions.VyWork = 1000;
  XOptions.AccRampMkm = 2000;
  XOptions.AccV0_X = 300;
  XOptions.AccV0_Y = 200;
  XOptions.TDelayAfterMoveMs = 2;
  return true;
}

class BmpTraceInitTest : public ::testing::Test {
 protected:
  // The old shifts are copied in the initialiser list, before the body overwrites the global; the
  // destructor puts them back so that other tests do not see this value.
  BmpTraceInitTest() : SavedShifts(gToolShiftDiff) {
    gToolShiftDiff = {1, 0, 0, 0};
    // Cell bounds, not a size: 25 - 5 gives 20 columns and 14 - 4 gives 10 rows, fewer than the 40
    // x 30 picture, so a test can tell which of the two was used.
    gFrameSet.Rect = {5, 4, 25, 14};
    gFrameSet.CpStep = 640;
    gFrameSet.GridStepX = 80;
    gFrameSet.RampSteps = 120;
    gFrameSet.RampTime = 90000;
    Layer.Material.F = 5000;  // 500 Hz
    Layer.Material.CpStep = 640;
    SetMemoryPicture(Layer.Img, Bytes, TPictureRows(30, std::vector<uint8_t>(40, 0)));
  }
  ~BmpTraceInitTest() override { gToolShiftDiff = SavedShifts; }

  TOptionsGuard Options;
  // Members are initialised in declaration order, so this call sets the options before Trace is
  // built; from the constructor body it would come too late.
  const bool OptionsSet = SetMachineOptions();
  TTempHome Home;
  TTraceKeyGuard Key;
  const std::array<int, 4> SavedShifts;
  TLayer Layer;
  std::vector<uint8_t> Bytes;
  TBmpTrace Trace{"imgp.kwv"};
};

TEST_F(BmpTraceInitTest, TheMachineConstantsComeFromTheOptionsAndTheKey) {
  std::atomic<bool> stop{false};
  Trace.Init(0, false, &stop, &Layer, 0);
  EXPECT_EQ(Trace.EffStepX, 80);
  EXPECT_EQ(Trace.EffStepY, 160);
  EXPECT_EQ(Trace.EffStepZ, 100);
  EXPECT_EQ(Trace.StopRef, &stop);
  EXPECT_EQ(Trace.Picture, &Layer.Img);
  EXPECT_EQ(Trace.CellSize, 640);
  EXPECT_EQ(Trace.Width, 20);
  EXPECT_EQ(Trace.Rows, 10);
  EXPECT_EQ(Trace.BaseX, 5);
  EXPECT_EQ(Trace.BaseY, 4);
  // 24000 ticks per ms x 80 x 10000 / (5000 x 640) = 6000 ticks a step: 500 dots a second
  // of 8 steps each.
  EXPECT_EQ(Trace.PeriodWork, 6000);
  EXPECT_EQ(Trace.CellTime, 6000 * 8);
  EXPECT_EQ(Trace.PeriodWorkY, FeedToTimerPeriod(1000, 160));
  EXPECT_EQ(Trace.GridShiftX, 1);
  EXPECT_EQ(Trace.GridShiftY, 0);
  EXPECT_EQ(Trace.GridPitch, 160);
  EXPECT_EQ(Trace.RowSteps, 4);
  EXPECT_EQ(Trace.CellSizeCopy, 640);
  EXPECT_EQ(Trace.CellsPerStepX, 8);
  EXPECT_EQ(Trace.CellsPerStepY, 4);
  EXPECT_EQ(Trace.PeriodFastX, FeedToTimerPeriod(3000, 80));
  EXPECT_EQ(Trace.PeriodFastY, FeedToTimerPeriod(2000, 160));
  int32_t steps = 0, time = 0;
  // The expected ramps come from the same helper, so these checks cover the period, length and
  // start speed chosen for each axis, not the ramp formula.
  GetAccelRamp(AXIS_X, Trace.PeriodFastX, 2000, 300, steps, time);
  EXPECT_EQ(Trace.RampStepsX, steps);
  EXPECT_EQ(Trace.RampTimeX, time);
  GetAccelRamp(AXIS_Y, Trace.PeriodFastY, 2000, 200, steps, time);
  EXPECT_EQ(Trace.RampStepsY, steps);
  EXPECT_EQ(Trace.RampTimeY, time);
  EXPECT_EQ(Trace.RampStepsWork, 120);
  EXPECT_EQ(Trace.RampTimeWork, 90000);
  EXPECT_EQ(Trace.RampCells, 80 * 120 / 640);
  // 2 ms at 24000 ticks per ms.
  EXPECT_EQ(Trace.MoveDelay, 48000);
  EXPECT_EQ(Trace.RowStepTime, std::max(4 * Trace.PeriodWorkY, 48000));
  // ceil(2 x 90000 / 48000)
  EXPECT_EQ(Trace.BridgeCells, 4);
  EXPECT_EQ(Trace.HoleCells, Trace.EstimateHoleCells());
  // Without this, two zeros would satisfy the comparison above.
  EXPECT_GT(Trace.HoleCells, 0);
}

TEST_F(BmpTraceInitTest, AnOwnCellSizeScalesTheRectangle) {
  // A cell size of 0 takes the usual 640; 320 halves the cell, so 20 x 10 cells become 40 x 20
  // plus one each way, and the origin doubles.
  Trace.Init(0, false, nullptr, &Layer, 320);
  EXPECT_EQ(Trace.StopRef, &Trace.OwnStop);
  EXPECT_EQ(Trace.CellSize, 320);
  EXPECT_EQ(Trace.Width, 41);
  EXPECT_EQ(Trace.Rows, 21);
  EXPECT_EQ(Trace.BaseX, 10);
  EXPECT_EQ(Trace.BaseY, 8);
  EXPECT_EQ(Trace.RowSteps, 2);
  // The step period still follows the 640 pitch; with 320 it would be 12000. Only the steps per
  // cell change, 320 / 80 = 4.
  EXPECT_EQ(Trace.CellTime, 6000 * 4);
}

TEST_F(BmpTraceInitTest, TheWholePictureOrNoMapAtAll) {
  Trace.Init(0, true, nullptr, &Layer, 0);
  EXPECT_EQ(Trace.Width, 40);
  EXPECT_EQ(Trace.Rows, 30);

  TBmpTrace other("imgc.kwv");
  // With no layer there is no picture or engraving speed, so those fields stay zero, while the
  // delay needs only the options.
  other.Init(2, true, nullptr, nullptr, 0);
  EXPECT_EQ(other.TraceMode, 2);
  EXPECT_EQ(other.Width, 0);
  EXPECT_EQ(other.Rows, 0);
  EXPECT_EQ(other.PeriodWork, 0);
  EXPECT_EQ(other.BridgeCells, 0);
  EXPECT_EQ(other.MoveDelay, 48000);
}

TEST_F(BmpTraceInitTest, MoveConstantsAloneFollowTheScanSpeed) {
  XOptions.MillScanVxTch = 1200;
  XOptions.MillScanVxLaser = 2400;
  const struct {
    int LaserScan, Speed;
  } cases[] = {{0, 1200}, {1, 2400}};
  for (const auto& c : cases) {
    XOptions.IsLaserScan = c.LaserScan;
    TBmpTrace t("imgs.kwv");
    // A nonzero start value, so the zero expected below shows that InitMoves clears it.
    t.RowStepTime = 5;
    t.InitMoves(1);
    EXPECT_EQ(t.PeriodWork, FeedToTimerPeriod(c.Speed, 80));
    int32_t steps = 0, time = 0;
    GetAccelRamp(AXIS_X, t.PeriodWork, 2000, 300, steps, time);
    EXPECT_EQ(t.RampStepsWork, steps);
    EXPECT_EQ(t.RampTimeWork, time);
    EXPECT_EQ(t.PeriodFastX, FeedToTimerPeriod(3000, 80));
    EXPECT_EQ(t.MoveDelay, 48000);
    EXPECT_EQ(t.RowStepTime, 0);
  }
}

TEST_F(BmpTraceInitTest, ABuilderOverAGivenPicture) {
  XOptions.AccRampTurboMkm = 4000;
  const struct {
    // The turbo flag picks the ramp length: 2000 gives 50 cells, 4000 gives 100.
    int Turbo, RampCells;
  } cases[] = {{0, 2000 * 16 / 640}, {1, 4000 * 16 / 640}};
  for (const auto& c : cases) {
    Layer.Material.IsTurbo = c.Turbo;
    TBmpTrace t("imgcw.kwv");
    t.InitFromImage(true, &Layer.Img, &Layer);
    // The size is the whole picture's, not the 20 x 10 rectangle of the frame settings.
    EXPECT_EQ(t.Width, 40);
    EXPECT_EQ(t.Rows, 30);
    EXPECT_EQ(t.CellSize, 640);
    EXPECT_EQ(t.GridPitch, 80);
    EXPECT_EQ(t.RampCells, c.RampCells);
    EXPECT_TRUE(t.Cells.empty());
  }
}

}  // namespace
