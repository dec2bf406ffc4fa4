/*
 * Works out a scan grid's rectangle and point spacing in 1/16000 mm, so 16 units make one
 * micrometre. A rectangle is first widened, either to multiples of a given length or to the
 * toolpath's steps, and the spacing is then derived from its smaller side. Only the spacing is
 * handed back in micrometres.
 */
#include "surface/build/grid_step.h"

#include <algorithm>
#include <cstdint>

#include "common/options/options_record.h"
#include "toolpath/model/toolpath.h"
#include "trace/raster/contour_step.h"

namespace {

constexpr int64_t kLeastStep = 16000;  // 1 mm in 1/16000 mm

int32_t FloorTo(int32_t v, int32_t a) { return a * (v / a); }
int32_t CeilTo(int32_t v, int32_t a) { return a * (v / a + (v % a != 0 ? 1 : 0)); }

// An edge of the toolpath's bounds on its step s, moved outwards by half a step.
void SnapEdges(int32_t& lo, int32_t& hi, int32_t s) {
  if (s > 0) {
    lo = s * ((lo - s / 2) / s);
    hi = s * ((hi + s / 2) / s);
  }
  if (lo % 16 != 0) lo = (lo - 8) / 16 * 16;
  if (hi % 16 != 0) hi = (hi + 8) / 16 * 16;
}

}  // namespace

void NormalizeGridRect(int32_t r[4], int32_t a) {
  if (r[0] > r[2]) std::swap(r[0], r[2]);
  if (r[1] > r[3]) std::swap(r[1], r[3]);
  if (a <= 0) return;
  r[0] = FloorTo(r[0], a);
  r[1] = FloorTo(r[1], a);
  r[2] = CeilTo(r[2], a);
  r[3] = CeilTo(r[3], a);
}

void GetScanGridRect(int32_t r[4]) {
  const TToolpath& tp = gToolpath;
  r[0] = tp.Min[0] * 16;
  r[2] = tp.Max[0] * 16;
  r[1] = tp.Min[1] * 16;
  r[3] = tp.Max[1] * 16;
  SnapEdges(r[0], r[2], tp.Step[0]);
  SnapEdges(r[1], r[3], tp.Step[1]);
}

int32_t CalcGridStep(const int32_t r[4], int& err) {
  err = 0;
  const int64_t cell = int64_t{ContourStepMkm()} * 16;
  if (cell <= 0) {
    err = SG_ERR_WRONG_PARAM;
    return 0;
  }
  // Integer division drops the part cell: with cells of 50 micrometres (800 units) an option of
  // 2030 gives 32480 / 800 = 40 cells, so 2000 micrometres.
  int64_t step = int64_t{XOptions.MillScanStepMkm} * 16 / cell * cell;
  const int64_t third = std::min<int64_t>(int64_t{r[2]} - r[0], int64_t{r[3]} - r[1]) / 3;
  // A smaller side of 60000 has a third of 20000, 25 cells of 800, so the step becomes 1250
  // micrometres.
  if (third < step) {
    step = third / cell * cell;
    if (step < kLeastStep) {
      err = SG_ERR_TOO_SMALL;
      return 0;
    }
  }
  return static_cast<int32_t>(step / 16);
}
