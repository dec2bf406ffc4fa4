// A read in path mode: each move of the program drawn into the import path instead of being
// turned into machine commands. Rapid moves start new figures; feed moves and arcs join the
// figure as lines and Bezier curves; moves shorter than a motor step in X and Y draw nothing.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "common/math/arc_geometry.h"
#include "document/drawing/arc_beziers.h"
#include "toolpath/model/toolpath.h"

namespace {

TPointF AsPoint(const int32_t p[2]) { return {static_cast<float>(p[0]), static_cast<float>(p[1])}; }

// Adds points first..count-1 of the run to the path as one kind, opening a figure with the
// first point when asked; a continued figure already ends at the first point.
void AddRunPoints(TPathImport& im, size_t count, uint8_t type) {
  TVecPath& path = im.Path;
  if (im.NewFigure || path.points.empty()) {
    path.points.push_back(im.Run[0]);
    path.types.push_back(kPathPointTypeStart);
    im.NewFigure = false;
  }
  for (size_t i = 1; i < count; ++i) {
    path.points.push_back(im.Run[i]);
    path.types.push_back(type);
  }
}

bool IsWholeRun(int kind, size_t n) {
  if (kind == PATH_RUN_LINES) return n >= 2;
  if (kind == PATH_RUN_BEZIER) return n >= 4 && (n - 1) % 3 == 0;
  return false;
}

uint8_t TypeOfRun(int kind) {
  return kind == PATH_RUN_BEZIER ? kPathPointTypeBezier : kPathPointTypeLine;
}

}  // namespace

void TToolpath::FlushPathRun(int kind) {
  TPathImport& im = PathImport;
  const size_t n = im.Run.size();
  if (kind == im.Kind) {
    if (n + 4 < PATH_RUN_POINTS || kind == PATH_RUN_NONE) return;
    // A full buffer joins the path; its last point stays to continue the figure.
    const size_t take = kind == PATH_RUN_BEZIER ? (n - 2) / 3 * 3 + 1 : n - 1;
    AddRunPoints(im, take, TypeOfRun(kind));
    im.Run.erase(im.Run.begin(), im.Run.begin() + static_cast<std::ptrdiff_t>(take - 1));
    return;
  }
  if (IsWholeRun(im.Kind, n)) AddRunPoints(im, n, TypeOfRun(im.Kind));
  if (kind == PATH_RUN_NONE) im.NewFigure = true;
  im.Kind = kind;
  im.Run.clear();
}

int TToolpath::AddLineToPath(const TGWords& words, const TGState& state) {
  if (state.Plane != 17) return GERR_XY_PLANE;
  const int32_t motion = words.W[GW_MOTION];
  TPathImport& im = PathImport;
  const int32_t point[2] = {state.Pos[0], -state.Pos[1]};
  const int32_t z = state.Pos[2];
  const bool moved = point[0] != im.Last[0] || point[1] != im.Last[1];
  // Adds curve points after flushing a run of another kind; the first point is the run's last.
  const auto addCurve = [&](const TPointF* pts, int count) {
    FlushPathRun(PATH_RUN_BEZIER);
    for (int i = im.Run.empty() ? 0 : 1; i < count; ++i) {
      FlushPathRun(PATH_RUN_BEZIER);
      im.Run.push_back(pts[i]);
    }
  };
  bool drawn = true;
  switch (motion) {
    case 0:
      FlushPathRun(PATH_RUN_NONE);
      im.Run.assign(1, AsPoint(point));
      break;
    case 1:
      if (std::abs(int64_t{point[0]} - im.Last[0]) < StepMkmX &&
          std::abs(int64_t{point[1]} - im.Last[1]) < StepMkmY) {
        drawn = false;
        break;
      }
      FlushPathRun(PATH_RUN_LINES);
      if (im.Run.empty()) im.Run.push_back(AsPoint(im.Last));
      im.Run.push_back(AsPoint(point));
      break;
    case 2: case 3: {
      int32_t centre[2];
      if (words.W[GW_R] != G_NONE) {
        // Negating Y turns the arc's direction round.
        int32_t r = state.R;
        ArcCentreFromRadius(motion == 2 ? 3 : 2, im.Last, point, r, centre);
      } else {
        centre[0] = static_cast<int32_t>(int64_t{im.Last[0]} + state.Ijk[0]);
        centre[1] = static_cast<int32_t>(int64_t{im.Last[1]} - state.Ijk[1]);
      }
      std::array<TPointF, 13> pts;
      const int count = ArcToBeziers(motion, {double(im.Last[0]), double(im.Last[1])},
                                     {double(point[0]), double(point[1])},
                                     {double(centre[0]), double(centre[1])}, pts);
      if (count < 4) {
        drawn = false;
        break;
      }
      addCurve(pts.data(), count);
      break;
    }
    case 5: {
      const TPointF pts[4] = {
          AsPoint(im.Last),
          {static_cast<float>(int64_t{im.Last[0]} + state.Ijk[0]),
           static_cast<float>(int64_t{im.Last[1]} - state.Ijk[1])},
          {static_cast<float>(int64_t{point[0]} + state.P),
           static_cast<float>(int64_t{point[1]} - state.Q)},
          AsPoint(point)};
      float lo[2] = {pts[0].x, pts[0].y}, hi[2] = {pts[0].x, pts[0].y};
      for (const TPointF& p : pts) {
        lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
        lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
      }
      if (hi[0] - lo[0] < static_cast<float>(StepMkmX) &&
          hi[1] - lo[1] < static_cast<float>(StepMkmY)) {
        drawn = false;
        break;
      }
      addCurve(pts, 4);
      break;
    }
    case 74:
      im.Last[0] = im.Last[1] = 0;
      im.LastZ = z;
      return GERR_NONE;
    default:
      return GERR_NONE;
  }
  if (motion != 0 && moved && z != im.LastZ) ++im.ZWithXyMoves;
  // A move too short to draw keeps its start, so that short moves in a row still draw once
  // they have gone a step.
  if (drawn) {
    im.Last[0] = point[0];
    im.Last[1] = point[1];
  }
  im.LastZ = z;
  return GERR_NONE;
}
