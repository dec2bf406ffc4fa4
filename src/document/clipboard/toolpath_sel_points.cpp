#include "document/clipboard/toolpath_sel_points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "document/clipboard/copy_selection.h"
#include "document/seams/toolpath_services.h"
#include "document/vectors/vector_path.h"

namespace {

// Motions of the file's lines.
constexpr int32_t kSelRapid = 0, kSelStraight = 1, kSelCurve = 5;
// How far a straight move may lie from the curve before it and still be the one the file left
// out, micrometres.
constexpr float kSelCurveEndNear = 1.0f;

uint8_t SelPointKind(const TVecPath& path, int i) {
  return path.types[static_cast<size_t>(i)] & kPathPointTypeMask;
}

// The line drew a point: the lift before a figure (a rapid move up), a straight move in the
// plane, or a curve.
bool DrawsSelPoint(int32_t motion, int32_t z) {
  if (motion == kSelRapid) return z != TOOLPATH_NO_WORD && z > 0;
  if (motion == kSelStraight) return z == TOOLPATH_NO_WORD;
  return motion == kSelCurve;
}

// The file writes no straight move onto the end of the curve before it: such a point is drawn
// by the curve.
bool IsLeftOutAfterCurve(const TVecPath& path, int end) {
  const int next = end + 1;
  if (end < 0 || next >= static_cast<int>(path.points.size())) return false;
  if (SelPointKind(path, next) != kPathPointTypeLine) return false;
  const TPointF& a = path.points[static_cast<size_t>(end)];
  const TPointF& b = path.points[static_cast<size_t>(next)];
  return std::fabs(b.x - a.x) <= kSelCurveEndNear && std::fabs(b.y - a.y) <= kSelCurveEndNear;
}

}  // namespace

int MapToolpathSelToPoints(const TVecPath& path, int firstLine, int lastLine, int& firstPt,
                           int& lastPt) {
  const int n = static_cast<int>(path.points.size());
  if (n == 0 || firstLine < 0 || lastLine < firstLine) return MSG_SEL_EMPTY;
  IToolpathServices& toolpath = ToolpathServices();
  // The point each line drew, counted from the first; a curve's line stands for its first
  // control point here, its other two points following it.
  int point = -1, first = -1, last = -1;
  for (int line = 0; line <= lastLine; ++line) {
    int32_t motion = TOOLPATH_NO_WORD, z = TOOLPATH_NO_WORD;
    if (!toolpath.GetToolpathLineMove(line, motion, z)) return MSG_SEL_EMPTY;
    if (DrawsSelPoint(motion, z)) ++point;
    if (line == firstLine) first = point;
    if (line == lastLine) last = point;
    if (motion != kSelCurve) continue;
    point += 2;
    if (IsLeftOutAfterCurve(path, point)) ++point;
  }
  first = std::max(first, 1);
  if (last < 1 || first > last || first >= n) return MSG_SEL_EMPTY;
  // The first segment starts at the point before its end; a figure's first point starts none.
  if (SelPointKind(path, first) != kPathPointTypeStart) --first;
  // The last segment: a whole curve; a figure's first point belongs to the next figure.
  if (last < n) {
    const uint8_t kind = SelPointKind(path, last);
    if (kind == kPathPointTypeBezier) {
      last += 2;
    } else if (kind == kPathPointTypeStart) {
      --last;
    }
  }
  last = std::min(last, n - 1);
  first = std::max(first, 0);
  // A single point is no segment.
  if (first >= last) return MSG_SEL_EMPTY;
  firstPt = first;
  lastPt = last;
  return 0;
}
