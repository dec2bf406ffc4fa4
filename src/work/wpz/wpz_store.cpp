/*
 * Keeps the zero point and its predecessor on the step grid on their way between state file and
 * frame. Loading and storing both snap through the references, so the caller's points match what
 * was checked or written. LoadWpz and ApplyNewWpz only report that a write is due; StoreWpz does
 * the writing.
 */
#include "work/wpz/wpz_store.h"

#include <cstdint>

#include "common/log/log.h"
#include "common/motion/wpz_step_grid.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/units/step_units.h"
#include "link/worker/work_thread.h"
#include "work/moves/move_machine.h"

namespace {

void LogStored(const TWpz& zero, int zToolPosRef, int zToolPosWZeroZ) {
  if (!IsLogOn()) return;
  const std::string line = FormatF(
      "WriteWPZToFile(): (%d, %d, %d) steps, (%.3lf, %.3lf, %.4lf) mm; ZToolPosRef=%d steps, "
      "(%.4lf) mm, ZToolPosWZeroZ=%d steps (%.4lf mm)\n",
      zero.X, zero.Y, zero.Z, StepsToMm(zero.X, 0), StepsToMm(zero.Y, 1), StepsToMm(zero.Z, 2),
      zToolPosRef, StepsToMm(zToolPosRef, 2), zToolPosWZeroZ, StepsToMm(zToolPosWZeroZ, 2));
  gWorkThread.LogUi(line.c_str());
}

}  // namespace

TWpz SnapWpz(const TWpz& p) {
  int32_t v[3] = {p.X, p.Y, p.Z};
  SnapToStepGrid3(v, XOptions.HStep);
  return {v[0], v[1], v[2]};
}

bool LoadWpz(TWpz& zero, TWpz& prev) {
  bool reset = !LoadWpzFromCfg(zero, prev);
  zero = SnapWpz(zero);
  prev = SnapWpz(prev);
  // Both range checks follow the snap, because snapping can shift a point lying near the edge of
  // the range.
  if (!CheckWpzRange(prev.X, prev.Y, prev.Z, false)) {
    prev = TWpz();
    reset = true;
  }
  if (!CheckWpzRange(zero.X, zero.Y, zero.Z, XOptions.IsEndSwOn != 0)) {
    zero = TWpz();
    reset = true;
  }
  return reset;
}

void StoreWpz(TWpz& zero, TWpz& prev, int zToolPosRef, int zToolPosWZeroZ) {
  zero = SnapWpz(zero);
  prev = SnapWpz(prev);
  WriteWPZToFile(zero, prev, zToolPosRef, zToolPosWZeroZ);
  LogStored(zero, zToolPosRef, zToolPosWZeroZ);
}

bool ApplyNewWpz(TWpz& zero, TWpz& prev, const TWpz& p, int mode) {
  if ((mode == MD_SURF || mode == MD_MILL) && p == zero) return false;
  // With zero at (100, 200, 5), an engraving answer of (100, 200, 9) changes only Z to 9: prev
  // stays and no write is asked for.
  if (mode == MD_ENGRAVE && p.X == zero.X && p.Y == zero.Y) {
    zero.Z = p.Z;
    return false;
  }
  prev = zero;
  zero = p;
  return true;
}
