/*
 * Builds the information bar's size text from the current mode. MakeSizeText picks the source: the
 * current layer in engraving, the toolpath in milling, the relief in scanning. Raster sizes are
 * worked out in 1/16000 mm and go through FormatPlacedSize, which rounds them to the placement
 * quantum; vector sizes come in micrometres and go to FormatSizeMm unrounded. Everything is read
 * from globals and nothing is changed.
 */
#include "views/readouts/size_text.h"

#include <algorithm>
#include <cstdio>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/unit_texts.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/view_layer.h"
#include "raster/material/comb_layer.h"
#include "surface/relief/relief.h"
#include "toolpath/model/toolpath.h"
#include "views/readouts/relief_readouts.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"

namespace {

constexpr double kFinePerMm = 16000.0;
constexpr long long kQuantumMm = 1600;
constexpr long long kQuantumInch = 4064;

std::string Unit(bool inches) { return LoadStr(inches ? STR_UNIT_INCH_MARK : STR_UNIT_MM); }

double InUnit(double mm, bool inches) { return inches ? mm / 25.4 : mm; }

// Integer division drops the remainder: 25000 units become 15 × 1600 = 24000, shown as 1.5 mm, or
// in inch mode 6 × 4064 = 24384, shown as 0.060 inch.
long long Placed(long long units, bool inches) {
  const long long q = inches ? kQuantumInch : kQuantumMm;
  return units / q * q;
}

std::string RasterSizeText(const TLayer& l, bool inches) {
  // The length of one engraved pixel in 1/16000 mm, used for both axes: 1000 pixels at step 1600
  // are 1600000 units, or 100.0 mm.
  const long long step = l.Material.CpStep;
  const int cell = UsesCombLayer(l.Material);
  // The working picture is already in engraved pixels, while the stored picture has to be
  // multiplied by cell. The 64-bit type leaves room for the later product with step.
  long long w = l.WorkImg.IsMapped() ? l.WorkImg.Width : static_cast<long long>(l.Img.Width) * cell;
  long long h = l.WorkImg.IsMapped() ? l.WorkImg.Height : static_cast<long long>(l.Img.Height) * cell;
  // A selection of this layer that is large enough is what the work will cover.
  if (!IsStone() && gSelection.Layer != SEL_WORK_UNITS && gSelection.Layer == GetViewLyrIndex()) {
    // A copy is normalised, so the global selection keeps its corners as they are and the
    // differences below cannot be negative.
    TRect r = gSelection.Rect;
    NormalizeRect(r);
    if (!IsSelRectTooSmall(r, gSelection.Layer)) {
      // The selection is in the layer's cells, so it needs the factor even when the working
      // picture gave the size above.
      w = static_cast<long long>(r.right - r.left) * cell;
      h = static_cast<long long>(r.bottom - r.top) * cell;
    }
  }
  return FormatPlacedSize(w * step, h * step, inches);
}

bool HasToolpath() { return gToolpath.File != nullptr; }

std::string EngravingSizeText(bool inches) {
  if (!gLayers) return {};
  const TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  if (!l.IsUsed()) return {};
  if (l.IsRaster()) return GetRasterLyr(-1) && l.Img.Pixels ? RasterSizeText(l, inches) : std::string();
  if (!l.IsVector()) return {};
  // Under IsStone the layer's own vector size is used, so no toolpath has to be loaded; otherwise
  // the text depends on one.
  if (IsStone()) return FormatSizeMm(l.VecW / 1000.0, l.VecH / 1000.0, inches);
  if (!HasToolpath()) return {};
  return FormatSizeMm((gToolpath.Max[0] - gToolpath.Min[0]) / 1000.0,
                      (gToolpath.Max[1] - gToolpath.Min[1]) / 1000.0, inches);
}

}  // namespace

std::string FormatSizeMm(double widthMm, double heightMm, bool inches) {
  char text[96];
  std::snprintf(text, sizeof text, inches ? " %.3lf x %.3lf %s" : " %.1lf x %.1lf %s", InUnit(widthMm, inches),
                InUnit(heightMm, inches), Unit(inches).c_str());
  return text;
}

std::string FormatPlacedSize(long long widthUnits, long long heightUnits, bool inches) {
  return FormatSizeMm(static_cast<double>(Placed(widthUnits, inches)) / kFinePerMm,
                      static_cast<double>(Placed(heightUnits, inches)) / kFinePerMm, inches);
}

std::string FormatToolpathSize(const int minMkm[3], const int maxMkm[3], bool inches) {
  // Converting before the subtraction keeps extents larger than an int from overflowing.
  const double x = (static_cast<double>(maxMkm[0]) - minMkm[0]) / 1000.0;
  const double y = (static_cast<double>(maxMkm[1]) - minMkm[1]) / 1000.0;
  // Depth and height are both measured from zero: Z from -2500 to 5000 gives 2.5/+5.0, and a path
  // wholly below zero gives a height of 0.
  const double depth = minMkm[2] < 0 ? -minMkm[2] / 1000.0 : 0.0;
  const double height = maxMkm[2] > 0 ? maxMkm[2] / 1000.0 : 0.0;
  char text[128];
  std::snprintf(text, sizeof text, inches ? " %.3lf x %.3lf x %.3lf/+%.3lf %s" : " %.1lf x %.1lf x %.1lf/+%.1lf %s",
                InUnit(x, inches), InUnit(y, inches), InUnit(depth, inches), InUnit(height, inches),
                Unit(inches).c_str());
  return text;
}

std::string MakeSizeText() {
  const bool inches = XOptions.IsInches != 0;
  if (IsEngraveMode()) return EngravingSizeText(inches);
  // Without a loaded toolpath milling falls through to the empty text at the end.
  if (IsMillMode() && HasToolpath()) return FormatToolpathSize(gToolpath.Min, gToolpath.Max, inches);
  if (IsSurfMode()) return MakeReliefSizeText(gRelief, XOptions.ScanOpt.SurfStepS, inches);
  return {};
}
