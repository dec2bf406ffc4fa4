/*
 * Sets up, resets and reads the global relief. Construction and reset share one path, which drops
 * the mapping before the grid counts go to 0. The cell readers answer 0 until a file is mapped,
 * and turn stored heights of either sign into values at or below 0.
 */
#include "surface/relief/relief.h"

#include <cstdlib>

#include "common/motion/timer_periods.h"
#include "common/units/step_units.h"

TRelief gRelief;

TRelief::TRelief() { Reset(); }

TRelief::~TRelief() { CloseFile(false); }

void TRelief::Reset() {
  CloseFile(false);
  Columns = Stride = Rows = 0;
  ZLow = 32766;
  ZHigh = -32767;
  ZOffset = 0;
  ZUnit = GetAxisStepLen(2) / 16000.0;
  ZTravel = 32767;
  ZFeedPeriod = FeedToTimerPeriod(400, 400);
  IsDiagPass = 0;
  IsActive = 1;
  IsExportFill = 0;
  FilterState = 0;
  WinStep = StepX = StepY = 1;
  SearchCol = SearchRow = 0;
  CurCol = RELIEF_NO_CELL;
  CurRow = 0;
  PrevCol = PrevRow = 0;
  Win = {};
  NUnmasked = NVoid = NMeasured = NInterp = NTouches = NScanStart = NDetail = 0;
  SecPerPoint = -1;
  ActCode = ACT_NULL;
  ActRec = {};
  SegCol = SegRow = 0;
  IsSegStartMeasured = false;
  IsPrevMeasured = false;
  FileName.clear();
  IsRefined = 0;
  ListA.clear();
  ListB.clear();
  CurList = &ListA;
  NPainted = 0;
  LastZ = 0;
  LastAngle = 0;
  std::lock_guard lock(WorkerLock);
  WorkerState = IsWorkerResult = IsWorkerStop = 0;
}

int32_t TRelief::GetZ(int32_t c, int32_t r) const {
  if (!IsOpen() || !Inside(c, r)) return 0;
  return -std::abs(int32_t{LoadHeight(c, r)});
}

int32_t TRelief::GetPoint(int32_t c, int32_t r, uint8_t& mask, bool& interpolated) const {
  if (!IsOpen() || !Inside(c, r)) {
    mask = RM_OUTSIDE;
    interpolated = false;
    return 0;
  }
  const int16_t h = Height(c, r);
  mask = MaskAt(c, r);
  // Taken before the mask test, so a masked cell still reports the sign of its stored value.
  interpolated = h > 0;
  if (mask & RM_OUTSIDE) return 0;
  return -std::abs(int32_t{h});
}

double TRelief::GetZSpan() const {
  if (ZLow == 32766 || ZHigh == -32767 || ZLow == 0 || ZHigh == 0) return 0;
  // With ZLow -400, ZHigh -100 and ZUnit 0.025 the span is 300 x 0.025 = 7.5 mm.
  return (ZHigh - ZLow) * ZUnit;
}

// 0xC1 joins RM_OUTSIDE, RM_DONE and RM_DETAIL, so RM_WINDOW alone does not refuse a cell here.
bool ReliefPlannerTest(uint8_t mask, uint8_t) { return (mask & 0xC1) == 0; }
