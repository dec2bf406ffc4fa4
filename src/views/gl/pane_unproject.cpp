#include "views/gl/pane_unproject.h"

#include <cmath>

#include "views/gl/view_camera.h"

namespace {

// A ray in the eye's space taken into the scene's: the model view is a turn R and a shift t,
// eye = R * scene + t, so scene = R^T * (eye - t) and a direction turns by R^T alone.
std::array<double, 3> EyeToScene(const TMatrix4& m, const std::array<double, 3>& e, bool point) {
  std::array<double, 3> v = e;
  if (point) {
    for (size_t row = 0; row < 3; ++row) v[row] -= m[12 + row];
  }
  std::array<double, 3> out{};
  for (size_t i = 0; i < 3; ++i) {
    for (size_t row = 0; row < 3; ++row) out[i] += m[i * 4 + row] * v[row];
  }
  return out;
}

}  // namespace

std::optional<std::array<double, 3>> PanePointOnPlane(const TViewCamera& cam, double x, double y,
                                                      int axis, double value) {
  if (axis < 0 || axis > 2) return std::nullopt;
  const TProjection p = cam.Projection();
  const double u = cam.Width() > 0 ? x / cam.Width() : 0.5;
  const double v = cam.Height() > 0 ? y / cam.Height() : 0.5;
  const double sx = (2 * u - 1) * p.HalfWidth, sy = (1 - 2 * v) * p.HalfHeight;
  // A parallel view looks straight down -Z from the pane point; a perspective one from the eye
  // through the point on the near plane.
  const std::array<double, 3> eyeOrigin = p.Parallel ? std::array<double, 3>{sx, sy, 0.0}
                                                     : std::array<double, 3>{0.0, 0.0, 0.0};
  const std::array<double, 3> eyeDir = p.Parallel ? std::array<double, 3>{0.0, 0.0, -1.0}
                                                  : std::array<double, 3>{sx, sy, -p.Near};
  const TMatrix4 m = cam.ModelView();
  const std::array<double, 3> o = EyeToScene(m, eyeOrigin, true);
  const std::array<double, 3> d = EyeToScene(m, eyeDir, false);
  const auto a = static_cast<size_t>(axis);
  if (std::fabs(d[a]) < 1e-12) return std::nullopt;
  const double s = (value - o[a]) / d[a];
  return std::array<double, 3>{o[0] + s * d[0], o[1] + s * d[1], o[2] + s * d[2]};
}
