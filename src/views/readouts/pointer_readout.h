#pragma once
// The status bar's read-out of the point under the mouse in the layer view (pane 33197): its
// place on the picture, in picture pixels when the options ask for them (IsPixCoords), else in
// millimetres or inches, and the grey value there counted from 1.

#include <string>

#include "views/mapping/view_point.h"

// One read-out: x and y in picture pixels and their lengths in millimetres, and the value.
struct TPointerReadOut {
  int X = 0, Y = 0;
  double XMm = 0, YMm = 0;
  int Grey = 0;
};

// "%d : %d : %u" in picture pixels, else "%.1lf : %.1lf : %u" in millimetres or
// "%.3lf : %.3lf : %u" in inches; the value shown is Grey + 1.
std::string FormatPointerReadOut(const TPointerReadOut& r, bool pixels, bool inches);

// The read-out for a point of the current layer's shown picture (cells for a combined-method
// layer), in the units the options choose; in relief scanning the relief's cell there
// (relief_readouts.h). Empty in milling, without a raster current layer or when the point is
// off its picture.
std::string MakePointerReadOut(TViewPoint picture);
