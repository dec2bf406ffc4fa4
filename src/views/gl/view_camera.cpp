/*
 * Holds a 3D pane's camera and turns it into the projection and model view. A drag runs through
 * Press, Move and Release, which share the mode and the last pointer position. Animated presets
 * and zoom steps instead start a timed turn that StepTurn carries on frame by frame. Fits and
 * pointer positions use the pane size, so SetClientSize has to come first.
 */
#include "views/gl/view_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "views/gl/camera_presets.h"

namespace {

// Tangent of 15 degrees, the same half angle PresetFitDistance counts with; if the two differed,
// fitted boxes would no longer fill the pane.
const double kFovFactor = std::tan(std::numbers::pi / 12);
// The trackball's sphere is a little larger than the pane, so that a drag across it turns by
// about a right angle.
constexpr double kTrackballScale = 0.52;
// A turn whose axis is shorter than this is no turn.
constexpr double kMinTurnAxis = 1e-4;
// |xy + zw| above this is a camera past a pole, whose turn is refused.
constexpr double kPoleLimit = 0.4999;
// Wheel units for the whole distance, and pixels of a zoom drag for the whole distance.
constexpr double kWheelPerDistance = 800.0;
constexpr double kZoomDragPixels = 300.0;

// Lays a pixel on a unit sphere facing the viewer: the pane's middle gives (0, 0, 1). v is negated
// because pixel rows run down while the eye's Y runs up.
std::array<double, 3> TrackballPoint(int x, int y, int width, int height) {
  const double halfW = (width - 1) / 2.0, halfH = (height - 1) / 2.0;
  const double u = (halfW > 0 ? x / halfW - 1 : 0.0) * kTrackballScale;
  const double v = (halfH > 0 ? y / halfH - 1 : 0.0) * -kTrackballScale;
  const double r2 = u * u + v * v;
  if (r2 > 1.0) {
    const double r = std::sqrt(r2);
    return {u / r, v / r, 0.0};
  }
  return {u, v, std::sqrt(1.0 - r2)};
}

}  // namespace

TViewCamera::TViewCamera(const IScene3D* scene) : Scene_(scene) {
  Cam_.Distance = CAMERA_DEFAULT_DISTANCE;
  SetPresetViewAngles(Cam_, PRESET_OBLIQUE);
  InitSceneCenter();
}

void TViewCamera::SetScene(const IScene3D* scene) {
  Scene_ = scene;
  InitSceneCenter();
}

void TViewCamera::SetClientSize(int width, int height) {
  Width_ = width;
  Height_ = height;
}

// Centre_ is a copy of the box's middle, about which the view turns, so it must be taken again
// when the box changes. The base planes serve only while there is no data.
void TViewCamera::InitSceneCenter() {
  BaseNear_ = 250.0;
  BaseFar_ = 1000.0;
  const TSceneBox box = SceneBox();
  for (size_t i = 0; i < 3; ++i) Centre_[i] = box.Origin[i] + box.Size[i] / 2;
}

double TViewCamera::SceneRadius() const { return Scene_ ? Scene_->GetSceneRadius() : 0.0; }

TProjection TViewCamera::Projection() const {
  TProjection p;
  p.Parallel = Parallel_;
  p.Near = BaseNear_;
  p.Far = BaseFar_;
  if (HasData()) {
    const double radius = SceneRadius();
    p.Near = Cam_.Distance - radius;
    p.Far = Cam_.Distance + radius;
  }
  const double c = Cam_.Distance * kFovFactor;
  const double w = std::max(Width_, 1), h = std::max(Height_, 1);
  // The shorter side gets c and the longer one grows in proportion: at distance 300, c is about
  // 80.4, and a pane of 800 x 400 gets the halves 160.8 and 80.4.
  if (w < h) {
    p.HalfWidth = c;
    p.HalfHeight = h * c / w;
  } else {
    p.HalfHeight = c;
    p.HalfWidth = w * c / h;
  }
  return p;
}

TMatrix4 TViewCamera::ModelView() const {
  TMatrix4 m = QuatToMatrix(Cam_.Quat);
  // translate(-pan, -distance) * rotation * translate(-centre)
  for (int row = 0; row < 3; ++row) {
    // The shift is minus the turned centre, which brings the centre to the eye's origin. Pan and
    // distance come off after the turn, so they run along the pane's axes.
    double t = 0.0;
    for (int col = 0; col < 3; ++col) t -= m[static_cast<size_t>(col * 4 + row)] * Centre_[static_cast<size_t>(col)];
    m[static_cast<size_t>(12 + row)] = t;
  }
  m[12] -= Cam_.A;
  m[13] -= Cam_.B;
  m[14] -= Cam_.Distance;
  return m;
}

int TViewCamera::UpdatePresetViewType() {
  Preset_ = RecognisedPreset(Cam_);
  return Preset_;
}

bool TViewCamera::SetPresetView(int preset, bool animate) {
  if (!HasData()) return false;
  TCamera3D target;
  target.Distance = PresetFitDistance(preset, SceneBox(), Width_, Height_);
  target.A = target.B = 0.0;
  SetPresetViewAngles(target, preset);
  Preset_ = preset >= 1 && preset < PRESET_COUNT ? preset : -1;
  if (!animate) {
    Turn_.Stop();
    Cam_ = target;
    return true;
  }
  if (CamEqual(target, Cam_)) return false;
  Turn_.Begin(Cam_, target, PRESET_TURN_MS);
  return true;
}

bool TViewCamera::Zoom(bool out) {
  const double d = ClampCameraDistance(Cam_.Distance + (out ? 1 : -1) * Cam_.Distance / 10);
  if (d == Cam_.Distance) return false;
  TCamera3D target = Cam_;
  target.Distance = d;
  Turn_.Begin(Cam_, target, ZOOM_TURN_MS);
  return true;
}

bool TViewCamera::Wheel(int delta) {
  // A delta of 120 takes the distance from 300 to 255; steps shrink as the camera comes near.
  const double d = ClampCameraDistance(Cam_.Distance - delta * Cam_.Distance / kWheelPerDistance);
  if (d == Cam_.Distance) return false;
  Cam_.Distance = d;
  return true;
}

void TViewCamera::Reset(const TCamera3D* camera, bool engraving) {
  InitSceneCenter();
  // A turn still running would overwrite the camera set below at the next StepTurn.
  Turn_.Stop();
  if (camera) {
    Cam_ = *camera;
    UpdatePresetViewType();
    return;
  }
  const int preset = engraving ? PRESET_TOP : PRESET_OBLIQUE;
  Cam_ = TCamera3D{};
  Cam_.Distance = CAMERA_DEFAULT_DISTANCE;
  Cam_.A = Cam_.B = 0.0;
  SetPresetViewAngles(Cam_, preset);
  UpdatePresetViewType();
  if (HasData()) SetPresetView(preset, false);
}

bool TViewCamera::StepTurn(int64_t elapsedMs) {
  if (!Turn_.Running()) return false;
  Cam_ = Turn_.At(elapsedMs);
  // True comes only from the step that ends the turn; false during it does not mean that the
  // camera stood still.
  if (Turn_.Running()) return false;
  Mode_ = MOUSE_NONE;
  UpdatePresetViewType();
  return true;
}

TMouseMode TViewCamera::Press(bool left, bool otherDown, bool ctrl, bool engraving, int x, int y) {
  if (!HasData()) return MOUSE_NONE;
  TMouseMode mode = otherDown || ctrl ? MOUSE_PAN : (left ? MOUSE_ROTATE : MOUSE_ZOOM);
  if (mode == MOUSE_ROTATE && engraving) return MOUSE_NONE;
  Mode_ = mode;
  StartX_ = LastX_ = x;
  StartY_ = LastY_ = y;
  ZoomDir_ = 0;
  PanPoint_ = ScreenToScene(x, y);
  return Mode_;
}

// left names the button let go: with left up and right still held, the drag goes on as a zoom.
TMouseMode TViewCamera::Release(bool left, bool otherDown, bool engraving) {
  if (!otherDown) {
    Mode_ = MOUSE_NONE;
    return Mode_;
  }
  // The button still held goes on with its own drag.
  Mode_ = left ? MOUSE_ZOOM : (engraving ? MOUSE_NONE : MOUSE_ROTATE);
  ZoomDir_ = 0;
  return Mode_;
}

bool TViewCamera::Move(int x, int y) {
  bool changed = false;
  switch (Mode_) {
    case MOUSE_ROTATE:
      changed = TrackballTurn(x, y);
      break;
    case MOUSE_ZOOM:
      changed = ZoomDrag(x, y);
      break;
    case MOUSE_PAN:
      changed = PanDrag(x, y);
      break;
    case MOUSE_NONE:
      break;
  }
  // Kept even when nothing changed, so that a refused turn or a zoom at its limit is not made up
  // for by the next move.
  LastX_ = x;
  LastY_ = y;
  return changed;
}

bool TViewCamera::TrackballTurn(int x, int y) {
  const std::array<double, 3> a = TrackballPoint(LastX_, LastY_, Width_, Height_);
  const std::array<double, 3> b = TrackballPoint(x, y, Width_, Height_);
  std::array<double, 3> axis{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                             a[0] * b[1] - a[1] * b[0]};
  const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
  if (len <= kMinTurnAxis) return false;
  for (double& v : axis) v /= len;
  const double dot = std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0, 1.0);
  // Multiplied on the left, the new turn acts along the pane's axes after the present orientation;
  // normalising stops rounding from building up.
  const TQuat q = QuatNormalized(QuatMul(QuatFromAxisAngle(axis, std::acos(dot)), Cam_.Quat));
  // Past a pole the view would turn over; such a turn is not taken.
  if (std::fabs(q[0] * q[1] + q[2] * q[3]) > kPoleLimit) return false;
  Cam_.Quat = q;
  Preset_ = -1;
  return true;
}

bool TViewCamera::ZoomDrag(int x, int y) {
  const int dx = x - LastX_, dy = y - LastY_;
  if (dx == 0 && dy == 0) return false;
  // The first movement fixes the direction for the whole drag, a tie counting as vertical.
  if (ZoomDir_ == 0) ZoomDir_ = std::abs(dy) >= std::abs(dx) ? 1 : 2;
  const double pixels = ZoomDir_ == 1 ? dy : -dx;
  // Down or left moves away: 30 pixels down in one move take 300 to 330.
  const double d = ClampCameraDistance(Cam_.Distance + Cam_.Distance / kZoomDragPixels * pixels);
  if (d == Cam_.Distance) return false;
  Cam_.Distance = d;
  return true;
}

bool TViewCamera::PanDrag(int x, int y) {
  const std::array<double, 2> p = ScreenToScene(x, y);
  if (p == PanPoint_) return false;
  // ModelView subtracts the pan, so lowering it by the pointer's movement makes the scene follow
  // the pointer.
  Cam_.A -= p[0] - PanPoint_[0];
  Cam_.B -= p[1] - PanPoint_[1];
  PanPoint_ = p;
  return true;
}

std::array<double, 2> TViewCamera::ScreenToScene(double x, double y) const {
  const TProjection p = Projection();
  const double u = Width_ > 0 ? x / Width_ : 0.5, v = Height_ > 0 ? y / Height_ : 0.5;
  double sx = (2 * u - 1) * p.HalfWidth, sy = (1 - 2 * v) * p.HalfHeight;
  // In perspective the halves hold at the near plane; the scene lies at the camera's distance.
  if (!p.Parallel && p.Near > 0) {
    // By similar triangles, an offset of 10 at a near plane of 200 is 15 at distance 300.
    sx *= Cam_.Distance / p.Near;
    sy *= Cam_.Distance / p.Near;
  }
  return {sx, sy};
}
