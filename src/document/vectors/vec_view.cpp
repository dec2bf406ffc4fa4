/*
 * Moves a vector layer's listing position, selected range and camera between its VecView and the
 * live views. SaveVecView does both directions, and on the way back it first corrects values that
 * no longer fit the loaded toolpath, so that toolpath must be loaded beforehand.
 */
#include "document/vectors/vec_view.h"

#include <cmath>

#include "document/layers/layer.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/toolpath_services.h"

namespace {

constexpr double kQuatTolerance = 0.0001;
constexpr double kInitialCameraDistance = 300.0;

void SetDefaultCamera(TCamera3D& camera) {
  camera = TCamera3D{};
  camera.Distance = kInitialCameraDistance;
  camera.A = camera.B = 0.0;
  MillViewServices().SetPresetViewAngles(camera, 0);
}

// A saved range that does not lie within the loaded lines is dropped.
bool IsRangeInside(int begin, int end, int lines) {
  return begin >= 0 && begin <= end && end < lines;
}

}  // namespace

bool QuatEqual(const std::array<double, 4>& a, const std::array<double, 4>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i] - b[i]) > kQuatTolerance) return false;
  return true;
}

void TLayer::ResetVecView() {
  VecView.Top = VecView.Cursor = 0;
  VecView.SelBegin = VecView.SelEnd = -1;
  SetDefaultCamera(VecView.Camera);
}

// Flag 0 captures the views into the layer; another value restores them.
void TLayer::SaveVecView(int flag) {
  IMillViewServices& s = MillViewServices();
  if (!IsVector() || (Flags & LF_PLACEHOLDER) || !s.HasMainView()) return;
  TVecView& v = VecView;
  if (flag == 0) {
    s.GetListingPos(v.Top, v.Cursor);
    ToolpathServices().GetToolpathSelRange(v.SelBegin, v.SelEnd);
    if (s.Has3DView()) v.Camera = s.GetCamera3D();
    return;
  }
  const int lines = ToolpathServices().GetToolpathLineCount();
  if (lines <= 0) {
    s.ResetListing();
  } else {
    if (!IsRangeInside(v.SelBegin, v.SelEnd, lines)) v.SelBegin = v.SelEnd = -1;
    ToolpathServices().SetToolpathSelRange(v.SelBegin, v.SelEnd);
    // The sum is the cursor's line: with 100 lines, Top 90 and Cursor 10 point one past the end,
    // so both return to 0. The wide type keeps the addition from overflowing.
    if (static_cast<int64_t>(v.Top) + v.Cursor >= lines) v.Top = v.Cursor = 0;
    s.ScrollListingTo(v.Top, v.Cursor);
  }
  if (!s.Has3DView()) return;
  // A camera whose orientation differs from the zero-angle one is replaced by the default before
  // the view is reset.
  if (!QuatEqual(v.Camera.Quat, s.ZeroAngleQuat())) SetDefaultCamera(v.Camera);
  s.ResetView3D(s.GetPresetViewType(v.Camera) != 0 ? &v.Camera : nullptr);
}
