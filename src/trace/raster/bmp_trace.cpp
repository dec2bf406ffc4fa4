/*
 * Sets up a trace builder for a layer's raster, for a picture alone or for plain moves. The
 * constructor fixes the effective step lengths, and the set-up methods derive step periods, ramps
 * and cell ratios from them. Init goes from cell size and engraving period to the time per cell,
 * and from that and the ramp time to the longest gap worth bridging, so its steps cannot be
 * reordered freely. It reads the shared frame set under its lock, while the other two work from
 * their arguments and the options.
 */
#include "trace/raster/bmp_trace.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "raster/material/ramp_services.h"
#include "raster/pictures/img_buf.h"
#include "trace/frame_set.h"

namespace {

constexpr size_t kCellListGrowth = 1024;

// The axis' nibble of HStep is a power of two: a step of 80 with nibble 2 becomes 80 >> 2 = 20.
int AxisStep(int step, int axis) { return step >> GetAxisNibble(XOptions.HStep, axis); }

// a / b rounded half away from zero; 0 for b = 0.
int32_t RoundedRatio(int32_t a, int32_t b) {
  return b == 0 ? 0 : RoundToInt(static_cast<double>(a) / b);
}

// The dividend is 64-bit because period times cell size can exceed 32 bits; the quotient is cut
// toward zero and clamped to int, and a zero divisor gives 0.
int32_t Ratio(int64_t a, int32_t b) { return b == 0 ? 0 : ClampToInt(a / b); }

// A length of the work rectangle in cells of another pitch: times the scale, rounded up.
int32_t ScaleUp(int32_t v, double scale) { return static_cast<int32_t>(std::ceil(v * scale)); }

}  // namespace

TBmpTrace::TBmpTrace(const char* name) {
  EffStepX = AxisStep(XOptions.StepX, AXIS_X);
  EffStepY = AxisStep(XOptions.StepY, AXIS_Y);
  EffStepZ = AxisStep(XOptions.StepZ, AXIS_Z);
  FileName = GetDataPath(name);
  MakeCfgFileName(FileName);
}

TBmpTrace::~TBmpTrace() { Free(); }

void TBmpTrace::Free() {
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  std::vector<TCell>().swap(Cells);
  std::vector<TRun>().swap(Runs);
  SetMapFile(nullptr);
}

void TBmpTrace::EndStage() {
  gFrameSet.StagesDone.fetch_add(1, std::memory_order_relaxed);
  gFrameSet.StagePercent.store(0, std::memory_order_relaxed);
}

// Only mode 0 sets the cell size, map size, grid and base. Other modes keep the values the object
// already has, and the ratios common to all modes are then made from those.
void TBmpTrace::Init(int mode, bool wholePicture, std::atomic<bool>* stopFlag, TLayer* layer,
                     int cellSize) {
  std::lock_guard lock(gFrameSet.Lock);
  const TRect& rect = gFrameSet.Rect;
  TraceMode = mode;
  Layer = layer;
  const bool ownCell = cellSize > 0;
  // Frame set lengths count cells of CpStep. With CpStep 800 and cellSize 400 the scale is 2, and
  // a width of 1001 becomes 2002 + 1 = 2003 cells.
  const double scale = ownCell ? static_cast<double>(gFrameSet.CpStep) / cellSize : 1.0;
  if (mode == 0) {
    CellSize = ownCell ? cellSize : gFrameSet.CpStep;
    Cells.clear();
    Cells.reserve(kCellListGrowth);
    Picture = nullptr;
    // The working picture goes before the layer's own image whenever it is attached.
    if (layer) Picture = layer->WorkImg.IsAttached() ? &layer->WorkImg : &layer->Img;
    if (wholePicture) {
      Width = Picture ? Picture->Width : 0;
      Rows = Picture ? Picture->Height : 0;
    } else {
      Width = rect.right - rect.left;
      Rows = rect.bottom - rect.top;
    }
    if (ownCell) {
      Width = ScaleUp(Width, scale) + 1;
      Rows = ScaleUp(Rows, scale) + 1;
    }
  }
  // Without a caller's flag the builder watches its own, so StopRef is never null.
  StopRef = stopFlag ? stopFlag : &OwnStop;

  const int clock = GetTimerClock(GetMainBoardIC());
  // Stays 0 without a layer or with a zero frequency or cell step; CellTime and BridgeCells then
  // come out as 0 too.
  PeriodWork = 0;
  if (layer && layer->Material.F > 0 && layer->Material.CpStep > 0)
    PeriodWork = SpeedToTimerPeriod(layer->Material.F, layer->Material.CpStep, EffStepX);
  PeriodWorkY = XOptions.VyWork > 0 ? FeedToTimerPeriod(XOptions.VyWork, EffStepY) : 0;
  if (mode == 0) {
    GridShiftX = gToolShiftDiff[AXIS_X];
    GridShiftY = gToolShiftDiff[AXIS_Y];
    GridPitch = gFrameSet.GridStepX << GridShiftX;
    RowSteps = Ratio(CellSize, EffStepY);
    // Steps per cell times the period of a step: period 500, cell 800 and step 100 give 4000.
    // Multiplying first keeps the part steps of a cell.
    CellTime = Ratio(int64_t{PeriodWork} * CellSize, EffStepX);
  }
  CellSizeCopy = CellSize;
  CellsPerStepX = RoundedRatio(CellSize, EffStepX);
  CellsPerStepY = RoundedRatio(CellSize, EffStepY);
  PeriodFastX = FeedToTimerPeriod(XOptions.VxFast, EffStepX);
  PeriodFastY = FeedToTimerPeriod(XOptions.VyFast, EffStepY);
  GetAccelRamp(AXIS_X, PeriodFastX, XOptions.AccRampMkm, XOptions.AccV0_X, RampStepsX, RampTimeX);
  GetAccelRamp(AXIS_Y, PeriodFastY, XOptions.AccRampMkm, XOptions.AccV0_Y, RampStepsY, RampTimeY);
  RampStepsWork = gFrameSet.RampSteps;
  RampTimeWork = gFrameSet.RampTime;
  if (mode == 0) {
    RampCells = Ratio(int64_t{EffStepX} * RampStepsWork, CellSize);
    BaseX = ownCell ? RoundToInt(rect.left * scale) : rect.left;
    BaseY = ownCell ? RoundToInt(rect.top * scale) : rect.top;
  }
  MoveDelay = ClampToInt(int64_t{clock} * XOptions.TDelayAfterMoveMs);
  // The row step and the delay after a move run side by side in this model, so the longer one
  // counts.
  RowStepTime = std::max(ClampToInt(int64_t{RowSteps} * PeriodWorkY), MoveDelay);

  if (mode == 0) {
    // A gap is worth engraving through while that takes no longer than ramping down and up again:
    // two ramps of 10000 at 4000 per cell make 5 cells.
    BridgeCells = CellTime > 0 ? static_cast<int32_t>(std::ceil(2.0 * RampTimeWork / CellTime)) : 0;
    HoleCells = EstimateHoleCells();
  }
}

// Leaves TraceMode, the periods and the move times alone. A null picture gives a map size of 0, a
// null layer a cell size of 0.
void TBmpTrace::InitFromImage(bool makeCells, TImgBuf* picture, TLayer* layer) {
  Picture = picture;
  Layer = layer;
  Width = picture ? picture->Width : 0;
  Rows = picture ? picture->Height : 0;
  CellSize = layer ? layer->Material.CpStep : 0;
  CellSizeCopy = CellSize;
  GridPitch = EffStepX;
  // The factor 16 brings the ramp length to the unit of CellSize; a zero cell step gives 0 cells.
  RampCells = layer ? Ratio(int64_t{GetRampLenFor(layer->Material, 0)} * 16, CellSize) : 0;
  if (makeCells) {
    Cells.clear();
    Cells.reserve(kCellListGrowth);
  }
}

void TBmpTrace::InitMoves(int mode) {
  TraceMode = mode;
  const int speed = XOptions.IsLaserScan ? XOptions.MillScanVxLaser : XOptions.MillScanVxTch;
  PeriodWork = FeedToTimerPeriod(speed, EffStepX);
  PeriodFastX = FeedToTimerPeriod(XOptions.VxFast, EffStepX);
  PeriodFastY = FeedToTimerPeriod(XOptions.VyFast, EffStepY);
  GetAccelRamp(AXIS_X, PeriodFastX, XOptions.AccRampMkm, XOptions.AccV0_X, RampStepsX, RampTimeX);
  GetAccelRamp(AXIS_Y, PeriodFastY, XOptions.AccRampMkm, XOptions.AccV0_Y, RampStepsY, RampTimeY);
  // The working ramp is computed here for the scan speed, where Init copies the one of the frame
  // set.
  GetAccelRamp(AXIS_X, PeriodWork, XOptions.AccRampMkm, XOptions.AccV0_X, RampStepsWork,
               RampTimeWork);
  MoveDelay = ClampToInt(int64_t{GetTimerClock(GetMainBoardIC())} * XOptions.TDelayAfterMoveMs);
  RowStepTime = 0;
}
