#pragma once
// Paints the edge scan over the 2D view while its mode is on (the geometry comes from
// MakeEScanOverlay; this only draws it).

#include "views/mapping/view_point.h"

class QPainter;
struct TEScan;
struct TViewMapping;

// Fills the client area of that size and draws the contour, its crosses, the label and, while
// a command runs, the circle in progress. The label's font is fontHeight pixels high.
void DrawEdgeScanContour(QPainter& p, TEScan& e, const TViewMapping& m, TViewPoint scroll,
                         TViewPoint client, int fontHeight, bool commandRuns);
