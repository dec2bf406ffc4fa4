#include "trace/step_grid.h"

#include <array>

#include "common/frame/main_frame.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"

int32_t SnapToStepGrid(int32_t coord, int axis, const TOptions& o) {
  // The coarser grid belongs to the engraving tools; other modes move on the machine's steps.
  if (o.Mode != MD_ENGRAVE || !gMainFrame) return coord;
  std::array<int, 4> diff{};
  GetAxisShiftDiff(o.HStep, o.IsLaserEngrave ? o.HStepLaser : o.HStepImpact, diff);
  const int s = diff[static_cast<size_t>(axis)];
  if (s <= 0 || s > 15) return coord;
  const int64_t m = int64_t{1} << s;
  const int64_t c = coord;
  const int64_t snapped = c >= 0 ? (c + m / 2) / m * m : -((-c + m / 2) / m * m);
  return static_cast<int32_t>(snapped);
}
