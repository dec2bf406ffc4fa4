/*
 * Turns a pane point into a coordinate read-out or a picked move. Both ways need a preset view,
 * because only there does a pane point stand for two known axes; the point is projected onto a
 * plane across the third. The plane's coordinates are millimetres, while the extent and the
 * commands are micrometres, hence the factors of 1000.
 */
#include "views/toolpath_3d/mill_pointer.h"

#include <cstdio>
#include <limits>

#include "toolpath/model/vec_cmd.h"
#include "views/gl/camera_presets.h"
#include "views/gl/pane_unproject.h"
#include "views/gl/view_camera.h"
#include "views/toolpath_3d/path_source.h"

namespace {

constexpr double kReadoutMmPerInch = 25.4;

// The two axes a preset shows (horizontal, vertical) and the axis across the pane.
struct TPresetAxes {
  int H, V, Across;
};

// Returns false for a preset without an axis pair and leaves out as it was, which ends the
// read-out with an empty text.
bool AxesOfPreset(int preset, TPresetAxes& out) {
  switch (preset) {
    case PRESET_TOP: out = {0, 1, 2}; return true;
    case 2:
    case 3: out = {1, 2, 0}; return true;
    case 4:
    case 5: out = {0, 2, 1}; return true;
    default: return false;
  }
}

bool Within(double mkm, const TMillExtent& e, int axis) {
  const auto a = static_cast<size_t>(axis);
  return mkm >= e.Min[a] && mkm <= e.Max[a];
}

// The squared distance from p to the segment a-b, enough for comparing and without a root. For p
// (5, 3) and a segment from (0, 0) to (10, 0), t is 0.5 and the result 9; for p (14, 3), t is held
// at 1 and the result is 25. A segment without length counts as its start point.
double SegmentDistance2(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double ex = ax + t * dx - px, ey = ay + t * dy - py;
  return ex * ex + ey * ey;
}

}  // namespace

std::string MillCursorText(const TViewCamera& cam, double x, double y, const TMillExtent& extent,
                           bool inches, const TSurfaceZAt& surfaceZ) {
  TPresetAxes axes{};
  if (!cam.HasData() || !AxesOfPreset(cam.Preset(), axes)) return {};
  // The top view reads the plane of the workpiece's surface; a side view the middle of the scene.
  const double across = axes.Across == 2 ? 0.0 : cam.Centre()[static_cast<size_t>(axes.Across)];
  const auto point = PanePointOnPlane(cam, x, y, axes.Across, across);
  if (!point) return {};
  const double h = (*point)[static_cast<size_t>(axes.H)], v = (*point)[static_cast<size_t>(axes.V)];
  // Bounds are inclusive, and one value outside is enough to show nothing.
  if (!Within(h * 1000, extent, axes.H) || !Within(v * 1000, extent, axes.V)) return {};
  const char letters[] = "XYZ";
  char text[96];
  if (inches)
    std::snprintf(text, sizeof text, "%c%.4lf : %c%.4lf", letters[axes.H], h / kReadoutMmPerInch,
                  letters[axes.V], v / kReadoutMmPerInch);
  else
    std::snprintf(text, sizeof text, "%c%.3lf : %c%.3lf", letters[axes.H], h, letters[axes.V], v);
  std::string out = text;
  // The height is looked up by X and Y, which only the top view gives as h and v.
  if (axes.Across != 2 || !surfaceZ) return out;
  if (const std::optional<double> z = surfaceZ(h, v)) {
    if (inches) std::snprintf(text, sizeof text, " : Z%.4lf", *z / kReadoutMmPerInch);
    else std::snprintf(text, sizeof text, " : Z%.3lf", *z);
    out += text;
  }
  return out;
}

// Walks the whole list, so the time grows with the toolpath. The last command starts no segment,
// having no next one.
int NearestMoveCmd(IPathSource& src, double xMkm, double yMkm) {
  const int count = src.CmdCount();
  int best = -1;
  double bestD2 = std::numeric_limits<double>::infinity();
  for (int i = 0; i + 1 < count; ++i) {
    const TVecCmd* c = src.Cmd(i);
    if (!c || c->IsSpecial()) continue;
    const TVecCmd* next = src.Cmd(i + 1);
    if (!next) continue;
    const double d2 = SegmentDistance2(xMkm, yMkm, c->X, c->Y, next->X, next->Y);
    // Strictly less, so the earlier move stays on a tie.
    if (d2 < bestD2) {
      bestD2 = d2;
      best = i;
    }
  }
  return best;
}

int PickMillCmd(const TViewCamera& cam, double x, double y, IPathSource& src) {
  if (!cam.HasData() || cam.Preset() != PRESET_TOP) return -1;
  const auto point = PanePointOnPlane(cam, x, y, 2, 0.0);
  if (!point) return -1;
  return NearestMoveCmd(src, (*point)[0] * 1000, (*point)[1] * 1000);
}
