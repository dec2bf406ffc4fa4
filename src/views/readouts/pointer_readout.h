#pragma once
// The status bar's read-out of the point under the mouse in the layer view (pane 33197): its
// place on the picture, in picture pixels when the options ask for them (IsPixCoords), else in
// millimetres or inches; the scanned surface's height there while the scan corrects the work;
// and the grey value there counted from 1.

#include <cstdint>
#include <optional>
#include <string>

#include "views/mapping/view_point.h"

// One read-out: x and y in picture pixels and their lengths in millimetres, the value, and the
// surface's height in micrometres (none: no surface part; SG_NO_Z: no height at the point).
struct TPointerReadOut {
  int X = 0, Y = 0;
  double XMm = 0, YMm = 0;
  int Grey = 0;
  std::optional<int32_t> ZMkm;
};

// "%d : %d%s : %u" in picture pixels, else "%.1lf : %.1lf%s : %u" in millimetres or
// "%.3lf : %.3lf%s : %u" in inches, %s the height: " : %.3lf" millimetres, " : %.4lf" inches, or
// " : z_null" where the surface has none; the value shown is Grey + 1.
std::string FormatPointerReadOut(const TPointerReadOut& r, bool pixels, bool inches);

// The read-out for a point of the current layer's shown picture (cells for a combined-method
// layer), in the units the options choose; in relief scanning the relief's cell there
// (relief_readouts.h). Empty in milling, without a raster current layer or when the point is
// off its picture.
std::string MakePointerReadOut(TViewPoint picture);
