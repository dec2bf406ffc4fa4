/*
 * Turns a measured DPI into the interface scale, pixel lengths and picture scale; 10 points at 96
 * DPI are 13.33, so 13 pixels.
 */
#include "common/frame/dpi_scale.h"

#include <cmath>

double GetDpiScale(int dpiY) {
  if (dpiY >= 230) return 2.5;
  if (dpiY >= 190) return 2.0;
  if (dpiY < 140) return 1.0;
  return 1.5;
}

int PointsToPixels(int dpi, double points) {
  return static_cast<int>(std::lround(dpi * points / 72.0));
}

int GetToolbarImageScale(double dpiScale, bool bigIcons) {
  return bigIcons || dpiScale >= 2.0 ? 2 : 1;
}
