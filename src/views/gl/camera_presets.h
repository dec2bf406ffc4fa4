#pragma once
// The 3D views' six preset directions: their angles, the preset a camera looks along, and the
// camera distance that fits a scene box into the pane along a preset.

#include "document/layers/undo_slot.h"
#include "views/gl/quat.h"
#include "views/gl/scene_3d.h"

// The nearest and farthest camera distance.
constexpr double CAMERA_MIN_DISTANCE = 1.0;
constexpr double CAMERA_MAX_DISTANCE = 5000.0;
// The distance of a new or reset camera.
constexpr double CAMERA_DEFAULT_DISTANCE = 300.0;
// The oblique preset and the top view.
constexpr int PRESET_OBLIQUE = 0;
constexpr int PRESET_TOP = 1;
constexpr int PRESET_COUNT = 6;

double ClampCameraDistance(double distance);
// The angles (degrees about X, Y, Z) of a preset; any other preset looks along (0, 0, 0).
std::array<double, 3> PresetAngles(int preset);
TQuat PresetQuat(int preset);
// Turns the camera to the preset; distance and pan stay.
void SetPresetViewAngles(TCamera3D& camera, int preset);
// The first of the presets 1, 2, 3, 4, 5 and 0 whose orientation the camera has, or -1.
int GetPresetViewType(const TCamera3D& camera);
// The preset the view shows as recognised: the oblique preset counts as none (-1).
int RecognisedPreset(const TCamera3D& camera);
// Distance, pan and orientation equal within 1e-4.
bool CamEqual(const TCamera3D& a, const TCamera3D& b);
// The distance at which the scene box fills a pane of w by h pixels along the preset.
double PresetFitDistance(int preset, const TSceneBox& box, int w, int h);
