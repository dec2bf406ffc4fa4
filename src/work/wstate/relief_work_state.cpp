#include "work/wstate/relief_work_state.h"

#include "surface/relief_plan/scan_planner.h"

namespace {

constexpr int kReliefNotOpen = 533;     // "File not opened"
constexpr int kReliefGridChanged = 937;  // "Image size"

// A saved cell the relief's grid still holds; the current cell may also be none.
bool IsSavedCellInside(const TRelief& relief, int32_t col, int32_t row, bool noneAllowed) {
  return (noneAllowed && col == RELIEF_NO_CELL) || relief.Inside(col, row);
}

}  // namespace

TReliefScanState TakeReliefScanState(const TRelief& relief) {
  TReliefScanState s;
  s.ZLow = relief.ZLow;
  s.ZHigh = relief.ZHigh;
  s.ZTravel = relief.ZTravel;
  s.IsDiagPass = relief.IsDiagPass;
  s.IsActive = relief.IsActive;
  s.WinStep = relief.WinStep;
  s.StepX = relief.StepX;
  s.StepY = relief.StepY;
  s.CurCol = relief.CurCol;
  s.CurRow = relief.CurRow;
  s.PrevCol = relief.PrevCol;
  s.PrevRow = relief.PrevRow;
  s.NUnmasked = relief.NUnmasked;
  s.NMeasured = relief.NMeasured;
  s.NInterp = relief.NInterp;
  return s;
}

int PutReliefScanState(TRelief& relief, const TReliefScanState& s) {
  if (!relief.IsOpen()) return kReliefNotOpen;
  // A relief file changed since the save may be smaller than the cells the scan stood on.
  if (!IsSavedCellInside(relief, s.CurCol, s.CurRow, true) ||
      !IsSavedCellInside(relief, s.PrevCol, s.PrevRow, false))
    return kReliefGridChanged;
  relief.ZLow = s.ZLow;
  relief.ZHigh = s.ZHigh;
  relief.ZTravel = s.ZTravel;
  relief.IsDiagPass = s.IsDiagPass;
  relief.IsActive = s.IsActive;
  relief.WinStep = s.WinStep;
  relief.StepX = s.StepX;
  relief.StepY = s.StepY;
  relief.CurCol = s.CurCol;
  relief.CurRow = s.CurRow;
  relief.PrevCol = s.PrevCol;
  relief.PrevRow = s.PrevRow;
  relief.NUnmasked = s.NUnmasked;
  relief.NMeasured = s.NMeasured;
  relief.NInterp = s.NInterp;
  // The window the scan worked is not in the record and the reopened file keeps none of its
  // marks: the planner forgets it and forms it again from the cells still without a height, so
  // that no cell measured before is measured again.
  gReliefPlanner.Forget();
  return 0;
}
