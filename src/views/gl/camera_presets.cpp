/*
 * Keeps a table of view angles and works out from it orientations, the preset a camera matches and
 * the distance that fits a box. Matching goes by orientation alone, so zooming or panning does not
 * lose a preset. The fit takes the box's extents as seen from the preset and solves for the
 * distance at a 30 degree opening.
 */
#include "views/gl/camera_presets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/vectors/vec_view.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kCamTolerance = 1e-4;
// The box's diagonal is widened by this factor so that its edges keep a margin.
constexpr double kFitMargin = 1.04;
// Half the opening angle: at distance d the pane's shorter side spans 2 * d * kTan15 of the scene.
const double kTan15 = std::tan(15.0 * kRadiansPerDegree);

constexpr std::array<std::array<double, 3>, PRESET_COUNT> kPresetAngles{{
    {-60.0, 0.0, 45.0},
    {0.0, 0.0, 0.0},
    {-90.0, 0.0, 90.0},
    {90.0, 180.0, -90.0},
    {-90.0, 0.0, 0.0},
    {-270.0, 180.0, 0.0},
}};

}  // namespace

double ClampCameraDistance(double distance) {
  return std::clamp(distance, CAMERA_MIN_DISTANCE, CAMERA_MAX_DISTANCE);
}

std::array<double, 3> PresetAngles(int preset) {
  if (preset < 0 || preset >= PRESET_COUNT) return {0.0, 0.0, 0.0};
  return kPresetAngles[static_cast<size_t>(preset)];
}

TQuat PresetQuat(int preset) {
  const std::array<double, 3> a = PresetAngles(preset);
  return QuatFromAngles(a[0] * kRadiansPerDegree, a[1] * kRadiansPerDegree,
                        a[2] * kRadiansPerDegree);
}

void SetPresetViewAngles(TCamera3D& camera, int preset) { camera.Quat = PresetQuat(preset); }

int GetPresetViewType(const TCamera3D& camera) {
  for (int preset : {1, 2, 3, 4, 5, 0})
    if (QuatEqual(camera.Quat, PresetQuat(preset))) return preset;
  return -1;
}

int RecognisedPreset(const TCamera3D& camera) {
  const int preset = GetPresetViewType(camera);
  return preset == PRESET_OBLIQUE ? -1 : preset;
}

bool CamEqual(const TCamera3D& a, const TCamera3D& b) {
  return std::fabs(a.Distance - b.Distance) <= kCamTolerance &&
         std::fabs(a.A - b.A) <= kCamTolerance && std::fabs(a.B - b.B) <= kCamTolerance &&
         QuatEqual(a.Quat, b.Quat);
}

// b is the box's width and c its height as the preset sees them; an unknown preset leaves both 0,
// and the clamp then gives CAMERA_MIN_DISTANCE.
double PresetFitDistance(int preset, const TSceneBox& box, int w, int h) {
  const double sx = box.Size[0], sy = box.Size[1], sz = box.Size[2];
  double b = 0.0, c = 0.0;
  switch (preset) {
    case 0: {
      // The box turned 45 degrees about Z, seen from 60 degrees above the horizon.
      const double half = std::numbers::sqrt2 / 2;
      const double wx = (sx + sy) * half, wy = (sx + sy) * half;
      b = wx;
      c = std::sin(60.0 * kRadiansPerDegree) * sz + std::cos(60.0 * kRadiansPerDegree) * wy;
      break;
    }
    case 1:
      b = sx, c = sy;
      break;
    case 2:
    case 3:
      b = sy, c = sz;
      break;
    case 4:
    case 5:
      b = sx, c = sz;
      break;
    default:
      break;
  }
  // Makes c the extent the shorter pane side must hold. A box of 100 x 20 from the top in a pane
  // of 800 x 400 is bound by its width, 0.125 against 0.05, so c becomes 400 * 100 / 800 = 50 and
  // the distance 50 * 1.04 / 0.536, about 97.
  if (w > 0 && h > 0) {
    const double width = w, height = h;
    if (w < h) {
      c = (b / width <= c / height) ? width * c / height : b;
    } else if (b / width >= c / height) {
      c = height * b / width;
    }
  }
  return ClampCameraDistance(c * kFitMargin / (2 * kTan15));
}
