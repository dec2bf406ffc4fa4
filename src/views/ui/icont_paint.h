#pragma once
// Paints the input contour over the machine field while its mode is on (the geometry comes from
// MakeIContOverlay; this only draws it).

class QPainter;
struct TICont;
struct TLayoutScene;

// The field in dark grey, the segments in light green (the crossing one red) and a square at
// every point (the current one red), for the scene's client area and resolution; then the
// view's centre lines and rulers.
void DrawInputContour(QPainter& p, const TICont& c, const TLayoutScene& s);
