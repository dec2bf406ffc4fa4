#include <cmath>

#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "trace/frames/frame_list.h"

namespace {

constexpr int COORD_WORDS = 7;
// The last word of the machine link's coordinates: the direction of a raster line.
constexpr int32_t DIR_FORWARD = 2;
constexpr int32_t DIR_BACKWARD = 1;

}  // namespace

int AfGetFrameCoords(const TFrameList& list, int i, int32_t out[7]) {
  for (int k = 0; k < COORD_WORDS; ++k) out[k] = 0;
  TFrame f;
  if (!list.GetFrame(i, f)) return 0;
  out[0] = f.x;
  out[1] = f.y;
  if (f.kind == FRM_LINE) out[COORD_WORDS - 1] = (f.flags & FRF_FWD) ? DIR_FORWARD : DIR_BACKWARD;
  return 1;
}

double GetFrameLenMm(const TFrame& frame) {
  return std::hypot(StepsToMm(frame.dx, AXIS_X), StepsToMm(frame.dy, AXIS_Y));
}
