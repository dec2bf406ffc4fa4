/*
 * Sets up the edge-scan record, deriving scan steps and circle radii from the axes' step lengths
 * and the options.
 */
#include "trace/escan/escan_record.h"

#include <algorithm>

#include "common/options/options_record.h"

TEScan* gEScan = nullptr;

int GetScanShift(int stepLen) {
  int shift = 0;
  while (shift < 4 && stepLen / 2 >= 100) {
    stepLen /= 2;
    ++shift;
  }
  return shift;
}

void InitEScan(TEScan& e, int stepLenX, int stepLenY, const TOptions& o) {
  e = TEScan{};
  e.ShiftX = GetScanShift(stepLenX);
  e.ShiftY = GetScanShift(stepLenY);
  e.ScanStepX = stepLenX >> e.ShiftX;
  e.ScanStepY = stepLenY >> e.ShiftY;
  e.StepMax = std::max(e.ScanStepX, e.ScanStepY);
  e.Points.assign(ESCAN_MAX_POINTS, TEScanPt{});
  e.Rc = e.StepMax > 0 ? o.RCircDef * 16 / e.StepMax : 0;
  // With StepMax 125, RCircDef 1600 and KRoundAdd 50, Rc is 204 and RcMax 204 + 2 * 102 - 1 = 407.
  e.RcMax = e.Rc + 2 * (e.Rc * o.KRoundAdd / 100) - 1;
}
