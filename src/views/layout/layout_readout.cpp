/*
 * Formats positions for display, dividing micrometres by 1000 for millimetres and again by 25.4
 * for inches.
 */
#include "views/layout/layout_readout.h"

#include <algorithm>
#include <cstdio>

// The height part stays an empty string unless the surface is shown, so one format serves both
// cases; 25400 micrometres read 1.0000 in inches.
std::string FormatLayoutReadOut(const TLayoutReadOut& r, bool inches) {
  const double div = inches ? 25.4 : 1.0;
  char z[32] = "";
  if (r.SurfacePart) {
    if (!r.ZMkm)
      std::snprintf(z, sizeof z, " : z_null");
    else
      std::snprintf(z, sizeof z, inches ? " : %.4lf" : " : %.3lf", *r.ZMkm / 1000.0 / div);
  }
  char text[96];
  std::snprintf(text, sizeof text, inches ? "%.4f : %.4f%s" : "%.1f : %.1f%s",
                r.XMkm / 1000.0 / div, r.YMkm / 1000.0 / div, z);
  return text;
}

std::string FormatEScanReadOut(double xMkm, double yMkm, bool inches) {
  const double div = inches ? 25.4 : 1.0;
  char text[64];
  std::snprintf(text, sizeof text, inches ? "%.4f : %.4f" : "%.1f : %.1f", xMkm / 1000.0 / div, yMkm / 1000.0 / div);
  return text;
}

// Division truncates toward zero, so a point less than one cell below zero also reads as cell 0.
std::string FormatEScanCellReadOut(int64_t workX, int64_t workY, int cellW, int cellH) {
  char text[48];
  std::snprintf(text, sizeof text, " %lld : %lld", static_cast<long long>(workX / std::max(1, cellW)),
                static_cast<long long>(workY / std::max(1, cellH)));
  return text;
}
