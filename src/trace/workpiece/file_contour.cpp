/*
 * Checks, closes and measures a contour from a file reader. The points themselves stay in
 * micrometres; only the reported size is converted and limited.
 */
#include "trace/workpiece/file_contour.h"

#include <algorithm>

#include "common/frame/message_boxes.h"
#include "common/math/rounding.h"
#include "common/texts/caption_ids.h"
#include "common/units/units.h"
#include "trace/workpiece/contour_crossing.h"
#include "trace/workpiece/contour_messages.h"

namespace {

constexpr double kFileContourMinMm = 1.0;
constexpr double kFileContourMaxMm = 2500.0;

// Clamping in millimetres comes before the conversion, so the result fits int32: 3000000
// micrometres are held to 2500 mm, giving 40000000.
int32_t FileContourSide(int32_t um) {
  return RoundToInt(double{FINE_PER_MM} *
                    std::clamp(um / 1000.0, kFileContourMinMm, kFileContourMaxMm));
}

}  // namespace

TFileContourTake TakeFileContour(std::vector<Txy>& contour, int32_t widthUm, int32_t heightUm,
                                 int32_t& width, int32_t& height) {
  if (contour.size() < 3) {
    contour.clear();
    ErrorWinId(MSG_CONTOUR_FEW_VERTICES, STR_CAPTION_ERROR);
    return TFileContourTake::TooFewPoints;
  }
  // Closing comes after the count, so a repeated point can't make two points pass, and before the
  // crossing test, so the closing edge is tested too.
  if (contour.back() != contour.front()) contour.push_back(contour.front());
  if (FindContourSelfCrossing(contour) >= 0)
    ErrorWinId(MSG_CONTOUR_SELF_CROSSING, STR_CAPTION_WARNING);
  width = FileContourSide(widthUm);
  height = FileContourSide(heightUm);
  return TFileContourTake::Taken;
}
