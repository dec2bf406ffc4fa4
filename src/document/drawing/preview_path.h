#pragma once
// The vector path a drawing is drawn into while it is written: lines and Bezier curves that
// continue the figure where the last one ended, a new figure on request, and markers between
// the parts of different colours.

#include "document/vectors/vector_path.h"

class TPreviewPath {
 public:
  // Empties the path.
  explicit TPreviewPath(TVecPath& path);
  // The next line or curve begins a figure of its own.
  void StartFigure() { Open = false; }
  // A line from a to b. In an open figure a is joined to its last point by a line unless it
  // is that point.
  void AddLine(TPointF a, TPointF b);
  // A cubic Bezier curve from p0 over the handles p1 and p2 to p3, joined as a line is.
  void AddBezier(TPointF p0, TPointF p1, TPointF p2, TPointF p3);
  // Marks the end of the part drawn so far (nothing before the first point).
  void SetMarker();

 private:
  void Begin(TPointF a);
  void Add(TPointF p, uint8_t type);
  TVecPath& Path;
  bool Open = false;
};
