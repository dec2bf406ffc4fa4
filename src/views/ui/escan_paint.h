#pragma once
// Paints the edge scan over the 2D view while its mode is on (the geometry comes from
// MakeEScanOverlay; this only draws it).

class QPainter;
struct TEScan;
struct TLayoutScene;

// Fills the client area of the scene and draws the contour, its crosses, the label and, while
// a command runs, the circle in progress and the tool marker; then the view's centre lines and
// rulers. The label's font is fontHeight pixels high.
void DrawEdgeScanContour(QPainter& p, TEScan& e, const TLayoutScene& s, int fontHeight,
                         bool commandRuns);
