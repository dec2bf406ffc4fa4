/*
 * Moves the program's zero point. The start analysis yields the working extent, WpzAnchorPoint
 * picks a point of it, and that point plus the offset goes to TransformToolpath as the shift.
 * Offsets typed in the display unit pass through ReadWpzOffset, which turns them into the
 * micrometres that ChangeToolpathWpz expects.
 */
#include "toolpath/placement/wpz_placement.h"

#include <cmath>

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/placement/placement_number.h"
#include "toolpath/transform/start_info.h"
#include "toolpath/transform/transform_kind.h"
#include "toolpath/transform/transform_toolpath.h"

namespace {

constexpr int kMsgCantChangeWpz = 666;

// From -5 to 10 the extent is 15, its half 7, the centre 2.
int32_t Centre(int32_t min, int32_t max) { return min + (max - min) / 2; }

}  // namespace

bool WpzAnchorPoint(int anchor, const TGStartInfo& info, int32_t& x, int32_t& y) {
  const int32_t cx = Centre(info.XMin, info.XMax), cy = Centre(info.YMin, info.YMax);
  switch (anchor) {
    case WPZ_LT: x = info.XMin; y = info.YMax; return true;
    case WPZ_LB: x = info.XMin; y = info.YMin; return true;
    case WPZ_RT: x = info.XMax; y = info.YMax; return true;
    case WPZ_RB: x = info.XMax; y = info.YMin; return true;
    case WPZ_C: x = cx; y = cy; return true;
    case WPZ_CT: x = cx; y = info.YMax; return true;
    case WPZ_LC: x = info.XMin; y = cy; return true;
    case WPZ_CB: x = cx; y = info.YMin; return true;
    case WPZ_RC: x = info.XMax; y = cy; return true;
    case WPZ_CURRENT: x = 0; y = 0; return true;
    default: return false;
  }
}

double WpzOffsetLimit(bool inches) { return inches ? 1000.0 / PLACEMENT_MM_PER_INCH : 1000.0; }
const char* WpzOffsetFormat(bool inches) { return inches ? "%.4lf" : "%.3lf"; }
double WpzOffsetStep(bool inches) { return inches ? 0.01 : 0.1; }

bool ReadWpzOffset(const std::string& text, bool inches, int32_t& mkm) {
  double v = 0;
  const double limit = WpzOffsetLimit(inches);
  // The negated range test also refuses a NaN, for which both comparisons are false.
  if (!ReadPlacementNumber(text, v) || !(v >= -limit && v <= limit)) {
    ErrorWinId(MSG_PLACEMENT_WRONG_VALUE, STR_CAPTION_ERROR);
    return false;
  }
  // The limit was checked in inches, so conversion comes after it: 1.5 becomes 38.1 mm, then 38100
  // micrometres.
  if (inches) v *= PLACEMENT_MM_PER_INCH;
  mkm = static_cast<int32_t>(std::lround(v * 1000.0));
  return true;
}

int ChangeToolpathWpz(int anchor, int32_t offsetX, int32_t offsetY) {
  TGStartInfo info;
  int32_t x = 0, y = 0;
  // The analysis must run first, as it fills the extent the anchor reads; its failure refuses
  // WPZ_CURRENT too, though that point is always 0, 0.
  if (!gToolpath.AnalyzeStart(info) || !WpzAnchorPoint(anchor, info, x, y)) {
    ErrorWinId(kMsgCantChangeWpz, STR_CAPTION_ERROR);
    return 0;
  }
  x += offsetX;
  y += offsetY;
  if (x == 0 && y == 0) return 1;
  const int r = TransformToolpath(TRANSFORM_SHIFT, x, y, info, 0, 0);
  if (r == 0) ErrorWinId(kMsgCantChangeWpz, STR_CAPTION_ERROR);
  return r;
}
