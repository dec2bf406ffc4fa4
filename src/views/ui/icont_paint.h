#pragma once
// Paints the input contour over the machine field while its mode is on (the geometry comes from
// MakeIContOverlay; this only draws it).

#include "views/mapping/view_point.h"

class QPainter;
struct TICont;
struct TViewMapping;

// The field in dark grey, the segments in light green (the crossing one red) and a square at
// every point (the current one red), for a client area of that size at dpi pixels per inch.
void DrawInputContour(QPainter& p, const TICont& c, const TViewMapping& m, TViewPoint scroll,
                      TViewPoint client, int dpi);
