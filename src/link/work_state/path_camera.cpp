/*
 * Copies the 3D camera between the view and a toolpath block, value by value in both directions.
 * Callers ask HasPathCamera before using PathCamera, which converts a block of zeros without
 * complaint.
 */
#include "link/work_state/path_camera.h"

#include <algorithm>
#include <iterator>

#include "document/seams/mill_view_services.h"

void PutPathCamera(TMillPathInfo& m, const TCamera3D& camera) {
  m.SceneDist = camera.Distance;
  m.ThingXOfs = camera.A;
  m.ThingYOfs = camera.B;
  std::copy(camera.Quat.begin(), camera.Quat.end(), std::begin(m.CameraQuat));
}

bool TakeViewCamera(TMillPathInfo& m) {
  IMillViewServices& views = MillViewServices();
  if (!views.Has3DView()) return false;
  PutPathCamera(m, views.GetCamera3D());
  return true;
}

bool HasPathCamera(const TMillPathInfo& m) {
  // One component other than zero is enough, so the orientation 1, 0, 0, 0 counts as a camera.
  return std::any_of(std::begin(m.CameraQuat), std::end(m.CameraQuat),
                     [](double q) { return q != 0.0; });
}

TCamera3D PathCamera(const TMillPathInfo& m) {
  TCamera3D camera;
  camera.Distance = m.SceneDist;
  camera.A = m.ThingXOfs;
  camera.B = m.ThingYOfs;
  std::copy(std::begin(m.CameraQuat), std::end(m.CameraQuat), camera.Quat.begin());
  return camera;
}
