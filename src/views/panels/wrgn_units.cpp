/*
 * Converts between region coordinates and the text in the panel's edits. CurrentRgnFrame settles
 * who owns the region, the owner's size and the multiplier, and the other functions take that
 * frame to choose between work units and layer pixels. Lengths pass through millimetres in both
 * directions, with inches applied only at the text. A frame is a snapshot, so it has to be taken
 * again after the selection or layer changes.
 */
#include "views/panels/wrgn_units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/options/options_record.h"
#include "common/units/display_units.h"
#include "common/units/units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "raster/material/comb_layer.h"
#include "raster/material/layer_pixels.h"
#include "views/panels/panel_material.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"

namespace {

constexpr double RGN_MM_PER_INCH = 25.4;
constexpr double RGN_PROP_MIN = 0.001;
constexpr double RGN_PROP_MAX = 1000.0;

bool RgnInches() { return XOptions.IsInches != 0; }

int RgnPixelKind(int axis) { return axis == RGN_AXIS_Y ? LYR_PIX_Y : LYR_PIX_X; }

// Converting a double outside the int32 range is undefined, so a huge typed length is limited
// before the cast.
int32_t RgnClampI32(double v) {
  return static_cast<int32_t>(std::clamp(v, static_cast<double>(INT32_MIN),
                                         static_cast<double>(INT32_MAX)));
}

}  // namespace

TRgnFrame CurrentRgnFrame() {
  TRgnFrame f;
  f.Material = CurrentPanelMaterial();
  f.Owner = gSelection.Layer;
  const TLayer* cur = gLayers ? gLayers->GetLyrAt(-1) : nullptr;
  // An owner of -1 stands for no fixed layer; the base layer of the current one takes its place.
  if (f.Owner == -1 && cur) f.Owner = GetBaseLyr(cur->Slot);
  f.OnWorkpiece = f.Owner == SEL_WORK_UNITS;
  if (f.OnWorkpiece) {
    const TStoneInfo stone = gDoc ? gDoc->Stone : TStoneInfo();
    f.Width = stone.Width;
    f.Height = stone.Height;
  } else if (gLayers && f.Owner >= 0 && f.Owner < MAX_N_LAYERS) {
    const TLayer& l = gLayers->GetLyr(f.Owner);
    // For a layer, the size and the rectangle are both multiplied by this factor, so they can be
    // compared; whoever stores the rectangle must divide it again.
    f.Mult = UsesCombLayer(l.Material);
    if (l.IsUsed() && !l.IsVector() && l.Img.Pixels) {
      f.Width = l.Img.Width * f.Mult;
      f.Height = l.Img.Height * f.Mult;
    }
  }
  TRect r = gSelection.Rect;
  NormalizeRect(r);
  f.Rect = TRect{r.left * f.Mult, r.top * f.Mult, r.right * f.Mult, r.bottom * f.Mult};
  // A layer's region counts as shown only while its owner is the base layer of the current, used
  // layer.
  const bool ownedHere =
      f.OnWorkpiece || (cur && cur->IsUsed() && f.Owner == GetBaseLyr(cur->Slot));
  f.Shown = !IsRectEmpty(r) && ownedHere;
  return f;
}

double RgnToMm(int64_t v, int axis, const TRgnFrame& f) {
  if (f.OnWorkpiece) return static_cast<double>(v) / FINE_PER_MM;
  return LayerPixelsToMm(static_cast<int>(v), RgnPixelKind(axis), f.Material);
}

std::string FormatRgnLength(double mm) {
  char text[64];
  std::snprintf(text, sizeof text, RgnInches() ? "%.4lf" : "%.3lf", MmToUnits(mm));
  return text;
}

// A remainder of at least half a step rounds up: with a step of 1600, 3999 gives 3200 and 4000
// gives 4800. A step of 0 or less returns the value unchanged.
int32_t RoundToStep(int32_t a, int32_t b) {
  if (b <= 0) return a;
  return b * (a / b + (a % b >= b / 2 ? 1 : 0));
}

// On entry result holds the old coordinate, on success the new one, and base is the edge it is
// measured from. On the workpiece with a step of 1600, a typed 10.06 mm is 160960 units and snaps
// to 161600, or 10.1 mm. For a layer gridStep is not used; the conversion to its pixels sets the
// resolution.
bool ParseRegionEdge(const std::string& text, int32_t& result, int32_t base, int axis,
                     int32_t gridStep, const TRgnFrame& f, std::string& rewrite) {
  double value = 0;
  if (std::sscanf(text.c_str(), "%lg", &value) != 1) {
    rewrite = FormatRgnLength(RgnToMm(static_cast<int64_t>(result) - base, axis, f));
    return false;
  }
  const double mm = RgnInches() ? value * RGN_MM_PER_INCH : value;
  if (f.OnWorkpiece)
    result = base + RoundToStep(RgnClampI32(std::round(FINE_PER_MM * mm)), gridStep);
  else
    result = base + MmToLayerPixels(RgnPixelKind(axis), mm, f.Material);
  return true;
}

bool ParseProportion(const std::string& text, double& value, std::string& rewrite) {
  double x = 0;
  if (std::sscanf(text.c_str(), "%lg", &x) == 1 && x >= RGN_PROP_MIN && x <= RGN_PROP_MAX) {
    // Digits past the second decimal are cut, not rounded: 1.239 is stored as 1.23. An entry such
    // as 0.005 passes the range test but is cut to 0, so it is refused and the old value shown
    // again.
    const double cut = std::trunc(100.0 * x) / 100.0;
    if (cut > 0) {
      value = cut;
      return true;
    }
  }
  rewrite = FormatProportion(value);
  return false;
}

std::string FormatProportion(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%lg", value);
  return text;
}
