#include "toolpath/placement/mill_resize.h"

#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/placement/placement_number.h"
#include "toolpath/transform/start_info.h"
#include "toolpath/transform/transform_kind.h"
#include "toolpath/transform/transform_toolpath.h"

namespace {

constexpr int kMsgCantResizeXyz = 672;

}  // namespace

TMillResize::TMillResize(double width, double height, bool inches)
    : Width(width), Height(height), InitialWidth(width), InitialHeight(height), Inches(inches) {}

bool TMillResize::ReadSize(const std::string& text, double& mkm, bool withMessage) const {
  double v = 0;
  if (!ReadPlacementNumber(text, v) || !(v >= Min() && v <= Max())) {
    if (withMessage) ErrorWinId(MSG_PLACEMENT_WRONG_VALUE, STR_CAPTION_ERROR);
    return false;
  }
  mkm = v * 1000.0 * (Inches ? PLACEMENT_MM_PER_INCH : 1.0);
  if (mkm < 1.0) mkm = 1.0;
  return true;
}

void TMillResize::SetWidth(double mkm) {
  Width = mkm;
  if (Proportions) Height = mkm / (InitialWidth / InitialHeight);
}

void TMillResize::SetHeight(double mkm) {
  Height = mkm;
  if (Proportions) Width = (InitialWidth / InitialHeight) * mkm;
}

void TMillResize::Reset() {
  Width = InitialWidth;
  Height = InitialHeight;
  Proportions = true;
}

bool MillResizeBounds(double& width, double& height) {
  if (gToolpath.NZWithXyMoves > 0) {
    ErrorWinId(kMsgCantResizeXyz, STR_CAPTION_WARNING);
    return false;
  }
  // The bounds count both their ends, so a path without extent on an axis is 1 µm there and the
  // scale never divides by zero.
  width = static_cast<double>(gToolpath.Max[0]) - gToolpath.Min[0] + 1.0;
  height = static_cast<double>(gToolpath.Max[1]) - gToolpath.Min[1] + 1.0;
  return true;
}

int ResizeToolpathTo(double width, double height, double oldWidth, double oldHeight) {
  // The resize needs no lead-in: every line of the start analysis is none.
  TGStartInfo none;
  return TransformToolpath(TRANSFORM_RESIZE, 0, 0, none, width / oldWidth, height / oldHeight);
}
