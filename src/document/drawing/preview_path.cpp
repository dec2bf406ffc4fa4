/*
 * Builds a path as two parallel lists, points and type bytes, that grow together in Add. Lines and
 * curves both enter through Begin, which decides how a new piece meets the last one.
 */
#include "document/drawing/preview_path.h"

TPreviewPath::TPreviewPath(TVecPath& path) : Path(path) { Path = TVecPath{}; }

void TPreviewPath::AddLine(TPointF a, TPointF b) {
  Begin(a);
  Add(b, kPathPointTypeLine);
}

void TPreviewPath::AddBezier(TPointF p0, TPointF p1, TPointF p2, TPointF p3) {
  Begin(p0);
  Add(p1, kPathPointTypeBezier);
  Add(p2, kPathPointTypeBezier);
  Add(p3, kPathPointTypeBezier);
}

void TPreviewPath::SetMarker() {
  if (!Path.types.empty()) Path.types.back() |= kPathPointTypeMarker;
}

// Open becomes true only after a start point is added, which is what lets back() be read here
// without testing for an empty list.
void TPreviewPath::Begin(TPointF a) {
  if (!Open) {
    Add(a, kPathPointTypeStart);
    Open = true;
  } else if (!(Path.points.back() == a)) {
    Add(a, kPathPointTypeLine);
  }
}

void TPreviewPath::Add(TPointF p, uint8_t type) {
  Path.points.push_back(p);
  Path.types.push_back(type);
}
