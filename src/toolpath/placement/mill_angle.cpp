#include "toolpath/placement/mill_angle.h"

#include <cmath>

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "toolpath/placement/placement_number.h"

bool ReadMillAngle(const std::string& text, double& angle) {
  double v = 0;
  if (!ReadPlacementNumber(text, v) || !std::isfinite(v)) {
    ErrorWinId(MSG_PLACEMENT_WRONG_VALUE, STR_CAPTION_ERROR);
    return false;
  }
  v = std::fmod(v, 360.0);
  if (v < 0) v += 360.0;
  // A tiny negative remainder rounds up to a whole turn, which is no turn at all.
  angle = v >= 360.0 ? 0.0 : v + 0.0;
  return true;
}
