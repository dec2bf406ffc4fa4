/*
 * Checks preset views of the 3D camera: telling a preset from an orientation, fitting a distance
 * to a scene box, and comparing two cameras. Each camera is built by setting preset angles on a
 * default one, then changed a little. The fit needs only preset, box and pane size, so it runs
 * without a camera.
 */
#include "views/gl/camera_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TCamera3D PresetCamera(int preset) {
  TCamera3D c;
  SetPresetViewAngles(c, preset);
  return c;
}

TEST(PresetRecognition, EachPresetAndNone) {
  // Starts at 1 because the two functions disagree on the oblique preset: one names it, the other
  // gives -1.
  for (int preset = 1; preset < PRESET_COUNT; ++preset) {
    EXPECT_EQ(GetPresetViewType(PresetCamera(preset)), preset);
    EXPECT_EQ(RecognisedPreset(PresetCamera(preset)), preset);
  }
  EXPECT_EQ(GetPresetViewType(PresetCamera(PRESET_OBLIQUE)), PRESET_OBLIQUE);
  EXPECT_EQ(RecognisedPreset(PresetCamera(PRESET_OBLIQUE)), -1);
  TCamera3D off = PresetCamera(PRESET_TOP);
  off.Quat = QuatFromAngles(0.3, 0.1, 0.2);
  EXPECT_EQ(GetPresetViewType(off), -1);
  // A difference within the tolerance still counts as the preset.
  TCamera3D near = PresetCamera(2);
  near.Quat[0] += 0.5e-4;
  EXPECT_EQ(GetPresetViewType(near), 2);
}

TEST(PresetFit, DistanceFitsEachPresetsExtent) {
  // Height seen per unit of distance at a 30 degree opening, about 0.536; an extent of 75 thus
  // needs 75 * 1.04 / 0.536, about 145.5.
  const double fov = 2 * std::tan(std::numbers::pi / 12);
  const TSceneBox box{{100.0, 60.0, 20.0}, {5.0, 5.0, -20.0}};
  // The 100 x 60 base turned by 45 degrees spans (100 + 60) * cos 45, about 113.1.
  const double diag45 = 160.0 * std::sqrt(0.5);
  struct TCase {
    int Preset, W, H;
    double C;  // the extent fitted
  };
  const TCase cases[] = {
      // Wider than high: the across extent scaled when it is the larger share.
      {1, 400, 300, 300.0 * 100 / 400},
      {1, 400, 100, 60.0},
      {2, 400, 300, 300.0 * 60 / 400},
      {3, 400, 300, 300.0 * 60 / 400},
      {4, 400, 300, 300.0 * 100 / 400},
      {5, 400, 300, 300.0 * 100 / 400},
      {0, 400, 300, 300.0 * diag45 / 400},
      {0, 400, 400, diag45},
      // Narrower than high: the width carries the fit, or the height scaled to the width.
      {1, 300, 400, 100.0},
      {4, 100, 400, 100.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Preset);
    EXPECT_NEAR(PresetFitDistance(c.Preset, box, c.W, c.H), c.C * 1.04 / fov, 1e-9);
  }
  // Here the height decides: 200 * 300 / 400 = 150 exceeds the 10 across.
  const TSceneBox tall{{10.0, 10.0, 200.0}, {}};
  EXPECT_NEAR(PresetFitDistance(4, tall, 300, 400), 300.0 * 200 / 400 * 1.04 / fov, 1e-9);
}

TEST(PresetFit, DistanceStaysWithinItsLimits) {
  const TSceneBox huge{{1e6, 1e6, 1e5}, {}};
  const TSceneBox tiny{{0.01, 0.01, 0.0}, {}};
  for (int preset = 0; preset < PRESET_COUNT; ++preset) {
    EXPECT_EQ(PresetFitDistance(preset, huge, 640, 480), CAMERA_MAX_DISTANCE);
    EXPECT_EQ(PresetFitDistance(preset, tiny, 640, 480), CAMERA_MIN_DISTANCE);
  }
}

TEST(CameraEquality, ComparesDistancePanAndOrientation) {
  const TCamera3D a = PresetCamera(3);
  TCamera3D b = a;
  EXPECT_TRUE(CamEqual(a, b));
  b.Distance += 1e-3;
  EXPECT_FALSE(CamEqual(a, b));
  b = a;
  b.B += 1e-3;
  EXPECT_FALSE(CamEqual(a, b));
  b = a;
  b.Quat[3] += 2e-4;
  EXPECT_FALSE(CamEqual(a, b));
}

}  // namespace
