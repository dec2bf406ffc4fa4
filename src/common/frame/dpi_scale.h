#pragma once
// Sizes that follow the screen's resolution, from the dots per inch the main frame measured.

// The user-interface scale factor from the vertical DPI: 2.5 from 230, 2.0 from 190, 1.0
// below 140, else 1.5.
double GetDpiScale(int dpiY);

// Points (1/72 inch) in pixels on an axis of that DPI, rounded half away from zero.
int PointsToPixels(int dpi, double points);

// The scale of the toolbar's pictures: 2 with big icons or from the factor 2.0 on, else 1 (so
// the factor 1.5 leaves them as drawn).
int GetToolbarImageScale(double dpiScale, bool bigIcons);
