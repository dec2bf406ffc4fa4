#include "views/layout/layout_readout.h"

#include <cstdio>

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
