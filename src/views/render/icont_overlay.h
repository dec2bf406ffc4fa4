#pragma once
// What the 2D view paints over the machine field while the input-contour mode is on, worked
// out without a window: the field, the contour's segments clipped to the client area (the one
// that crosses an earlier segment marked) and the squares at its points. The painter only
// draws it.

#include <vector>

#include "common/math/geometry.h"
#include "common/math/rect.h"
#include "views/mapping/view_point.h"

struct TICont;
struct TViewMapping;

struct TIContSegment {
  TViewPoint A, B;
  bool Crossing = false;  // the contour's first segment that crosses an earlier one
  bool operator==(const TIContSegment&) const = default;
};

struct TIContSquare {
  TViewPoint Centre;
  bool Current = false;  // the point the panel edits
};

struct TIContOverlay {
  // The 4000 mm machine field from the mapping's origin, clipped to the client area.
  TRect Field;
  std::vector<TIContSegment> Segments;
  std::vector<TIContSquare> Squares;
  int SquareSide = 2;  // pixels
};

// Where the view shows a contour point given in micrometres, in client pixels.
TViewPoint IContToClient(const TViewMapping& m, TViewPoint scroll, Txy mkm);

// The side of a point's square: 3 points at the screen's resolution, at least 2 pixels.
int IContSquareSide(int dpi);

// The overlay for a client area of that size at that screen resolution (pixels per inch).
TIContOverlay MakeIContOverlay(const TICont& c, const TViewMapping& m, TViewPoint scroll,
                               TViewPoint client, int dpi);
