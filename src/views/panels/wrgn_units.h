#pragma once
// The work region as the Work region panel measures it. The region (gSelection) belongs to the
// workpiece, in 1/16000 mm, or to a layer, in its picture pixels (cells of a combined-method
// layer). The panel counts a layer's region in pixels of its working picture, so a combined
// layer's region is multiplied by its cell multiplier first, and shows distances to the edges
// of the workpiece or of that working picture in millimetres (inches).

#include <cstdint>
#include <string>

#include "common/math/rect.h"
#include "raster/material/material.h"

enum : int { RGN_AXIS_X = 0, RGN_AXIS_Y = 1 };

// What the region's values are measured against.
struct TRgnFrame {
  int Owner = -2;            // SEL_WORK_UNITS or a base slot
  bool OnWorkpiece = true;   // the owner is the workpiece
  bool Shown = false;        // not empty, and the workpiece's or the current layer's region
  int Mult = 1;              // the owner layer's cell multiplier
  int Width = 0, Height = 0; // the workpiece, or the owner's working picture in pixels
  TRect Rect;                // the region times Mult, normalised
  TMaterial Material;        // the current layer's: its step sizes a pixel
};
TRgnFrame CurrentRgnFrame();

// A region value of that axis in millimetres.
double RgnToMm(int64_t v, int axis, const TRgnFrame& f);
// Millimetres in the display unit: "%.3lf", or "%.4lf" in inches.
std::string FormatRgnLength(double mm);

// b × (a / b + 1 when the remainder is at least half of b), truncating towards zero; a when b
// is not above 0.
int32_t RoundToStep(int32_t a, int32_t b);

// Reads a length edit's text into result = base + the value in region units: on the workpiece
// rounded to the grid step, on a layer in the current layer's pixels of the axis. When the text
// is no number, false, and rewrite gets result - base written back in the display unit.
bool ParseRegionEdge(const std::string& text, int32_t& result, int32_t base, int axis,
                     int32_t gridStep, const TRgnFrame& f, std::string& rewrite);

// A proportion of 0.001..1000, cut to two decimals, replaces value (true). Anything else, and
// a proportion that the cut would make 0, leaves it (false) and rewrite gets it back ("%lg").
bool ParseProportion(const std::string& text, double& value, std::string& rewrite);
// A proportion as the panel shows it.
std::string FormatProportion(double value);
