/*
 * Does the arithmetic of resizing a picture or a vector drawing, apart from any window. Sizes are
 * held as pairs in one base unit, pixels for pictures and millimetres for drawings, and are
 * converted only when a text is shown or read. Each edit is measured against the old size of the
 * chosen basis, the whole image or the work region, from which percentages and proportions follow.
 * The new size should pass the validity check before the result is taken, which carries a size
 * chosen for the region over to the whole picture.
 */
#include "document/picture_dlgs/image_size_calc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/frame/main_frame.h"
#include "common/frame/number_stepping.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "common/units/cylinder_scale.h"
#include "common/units/units.h"
#include "document/layers/layer.h"
#include "raster/material/comb_layer.h"
#include "raster/material/layer_pixels.h"
#include "raster/pictures/bmp8_header.h"

namespace {

constexpr int ISZ_STR_INCH = 191;
constexpr int ISZ_STR_MM = 813;
constexpr int ISZ_STR_FILE_SIZE = 61304;  // "(%d K)"
constexpr double ISZ_MM_PER_INCH = 25.4;

int IszOtherDim(int dim) { return dim == IMGSIZE_WIDTH ? IMGSIZE_HEIGHT : IMGSIZE_WIDTH; }

std::string IszFileSizeText(int64_t bytes) {
  // Whole kilobytes, rounded down: 8004 bytes are shown as 7.
  return FormatF(LoadStr(ISZ_STR_FILE_SIZE).c_str(), static_cast<int>(bytes / 1024));
}

int64_t IszPictureBytes(double width, double height) {
  // The size is clamped before the cast, because converting a double outside the range of int is
  // undefined. The 64-bit product below keeps a large picture from overflowing.
  const int w = static_cast<int>(std::clamp(width, 0.0, IMGSIZE_MAX_PIXELS));
  const int h = static_cast<int>(std::clamp(height, 0.0, IMGSIZE_MAX_PIXELS));
  return int64_t{Bmp8Stride(w)} * h;
}

}  // namespace

TImgSizeCalc::TImgSizeCalc(const TLayer& layer, int slot)
    : Vector(layer.IsVector()), Material(layer.Material), Inches(XOptions.IsInches != 0) {
  // The factor is kept at 1 or more because lengths read from the dialog are divided by it.
  CombFactor = Vector ? 1 : std::max(1, UsesCombLayer(Material));
  Picture = {static_cast<double>(layer.Img.Width), static_cast<double>(layer.Img.Height)};
  VectorMm = {layer.VecW / 1000.0, layer.VecH / 1000.0};
  PathPoints = layer.VecPath ? layer.VecPath->points.size() : 0;
  // The work region is a basis only while it is a rectangle of this layer's picture.
  if (!Vector && gMainFrame && gMainFrame->GetSelectionLayer() == slot) {
    const TRect r = gMainFrame->GetSelectionRect();
    // The rectangle may have been drawn in any direction, so the absolute differences are taken.
    RegionW = std::abs(r.right - r.left);
    RegionH = std::abs(r.bottom - r.top);
  }
  Mode = std::clamp(XOptions.ImgSizeUnit, 0, 2);
  // A drawing has no pixel size to show, so a stored choice of pixels is raised to length units.
  if (Vector) Mode = std::max(Mode, static_cast<int>(IMGSIZE_UNITS));
  Proportional = XOptions.ImgSizeProportional != 0;
  LoadSizes(HasWorkRegion() ? IMGSIZE_WORK_REGION : IMGSIZE_IMAGE);
}

void TImgSizeCalc::LoadSizes(int basis) {
  // Asking for the work region when there is none falls back to the image.
  BasisValue =
      basis == IMGSIZE_WORK_REGION && HasWorkRegion() ? IMGSIZE_WORK_REGION : IMGSIZE_IMAGE;
  if (Vector)
    OldSize = VectorMm;
  else if (BasisValue == IMGSIZE_WORK_REGION)
    OldSize = {static_cast<double>(RegionW), static_cast<double>(RegionH)};
  else
    OldSize = Picture;
  // Changing the basis discards the new size entered so far, since it was measured against the old
  // basis.
  NewSize = OldSize;
}

void TImgSizeCalc::SetUnitsMode(int mode) { Mode = std::clamp(mode, Vector ? 1 : 0, 2); }

void TImgSizeCalc::SetProportional(bool on) {
  Proportional = on;
  // Switching proportions on returns to the old size; otherwise the two sides could keep a ratio
  // that no longer matches it.
  if (on) NewSize = OldSize;
}

std::string TImgSizeCalc::UnitName() const { return LoadStr(Inches ? ISZ_STR_INCH : ISZ_STR_MM); }

std::string TImgSizeCalc::UnitsFormat() const { return Inches ? "%.3lf" : "%.2lf"; }

int TImgSizeCalc::PixelKind(int dim) const { return dim == IMGSIZE_HEIGHT ? LYR_PIX_Y : LYR_PIX_X; }

double TImgSizeCalc::PixelMm(int dim) const { return LayerPixelsToMm(1, PixelKind(dim), Material); }

double TImgSizeCalc::ToUnits(double mm) const { return Inches ? mm / ISZ_MM_PER_INCH : mm; }

std::string TImgSizeCalc::OldPixelsText(int dim) const {
  return Vector ? std::string() : FormatF(" %.0f", OldSize[dim]);
}

std::string TImgSizeCalc::OldUnitsText(int dim) const {
  return ShowValue(IMGSIZE_UNITS, dim, OldSize[dim]);
}

std::string TImgSizeCalc::OldFileSizeText() const {
  // A drawing's size is estimated from its path as 8 bytes a point and 4 more; 1000 points give
  // 8004 bytes.
  if (Vector) return IszFileSizeText(8 * static_cast<int64_t>(PathPoints) + 4);
  return IszFileSizeText(IszPictureBytes(OldSize[IMGSIZE_WIDTH], OldSize[IMGSIZE_HEIGHT]));
}

std::string TImgSizeCalc::NewFileSizeText(const TSizePair& size) const {
  // The proposed size is put into a copy, so the result can be computed for it without changing
  // the size being edited.
  TImgSizeCalc scaled = *this;
  scaled.NewSize = size;
  const TSizePair picture = scaled.Result();
  return IszFileSizeText(IszPictureBytes(picture[IMGSIZE_WIDTH], picture[IMGSIZE_HEIGHT]));
}

std::string TImgSizeCalc::ShowValue(int kind, int dim, double value) const {
  switch (kind) {
    case IMGSIZE_PIXELS: return Vector ? std::string() : FormatF("%.0lf", value);
    case IMGSIZE_UNITS: {
      // A picture's value is multiplied by the comb factor and rounded to whole layer pixels
      // before it becomes a length, the reverse of the division made when a length is read.
      const double mm =
          Vector ? value
                 : LayerPixelsToMm(RoundToInt(CombFactor * value), PixelKind(dim), Material);
      return FormatF(UnitsFormat().c_str(), ToUnits(mm));
    }
    default: return OldSize[dim] > 0 ? FormatF("%.1lf", value * 100 / OldSize[dim]) : std::string();
  }
}

double TImgSizeCalc::ReadValue(int kind, int dim, const std::string& text) const {
  // Text that is no number counts as 0, which the limit at the end raises to 1.
  const double typed = ParseEditNumber(text, false).value_or(0);
  double v = 0;
  switch (kind) {
    case IMGSIZE_PIXELS: v = RoundToInt(typed); break;
    case IMGSIZE_UNITS: {
      const double mm = Inches ? typed * ISZ_MM_PER_INCH : typed;
      if (Vector) {
        v = mm;
      } else {
        const double pixels =
            static_cast<double>(MmToLayerPixels(PixelKind(dim), mm, Material)) / CombFactor;
        // Two decimals are kept so that the length survives being shown again: 1001 layer pixels
        // at a factor of 3 give 333.67, and 3 times that rounds back to 1001.
        v = std::floor(pixels * 100 + 0.5) / 100;
      }
      break;
    }
    default: {
      const double scaled = OldSize[dim] * typed / 100;
      // A drawing is scaled by the ratio itself; a picture has whole pixels.
      v = Vector ? scaled : RoundToInt(scaled);
      break;
    }
  }
  return Limit(v);
}

double TImgSizeCalc::Limit(double v) const {
  v = std::max(v, 1.0);
  // Only pictures have an upper limit here; a drawing's value in millimetres is checked later with
  // the whole new size.
  return Vector ? v : std::min(v, IMGSIZE_MAX_PIXELS);
}

TSizePair TImgSizeCalc::Follow(int kind, int dim, const std::string& text) const {
  return WithValue(dim, ReadValue(kind, dim, text));
}

TSizePair TImgSizeCalc::WithValue(int dim, double value) const {
  TSizePair size = NewSize;
  size[dim] = value;
  const int other = IszOtherDim(dim);
  if (Proportional && OldSize[IMGSIZE_WIDTH] > 0 && OldSize[IMGSIZE_HEIGHT] > 0) {
    const double ratio = OldSize[IMGSIZE_WIDTH] / OldSize[IMGSIZE_HEIGHT];
    // With an old size of 400 by 200 the ratio is 2: a width of 300 gives a height of 150, and a
    // height of 300 a width of 600. The side that follows is not limited or rounded, so it can
    // fall below 1 and is then refused by the validity check.
    size[other] = dim == IMGSIZE_WIDTH ? value / ratio : ratio * value;
  }
  return size;
}

bool TImgSizeCalc::CanCircle() const { return IsCylinderY(); }

void TImgSizeCalc::Circle() {
  if (!CanCircle()) return;
  const double p = CylinderFactor(static_cast<double>(Material.CpStep) / FINE_PER_MM);
  if (p <= 0) return;
  // The height becomes the steps of one round divided by the factor, cut to a whole number: 10000
  // steps at a factor of 3 give 3333. The width follows if proportions are kept.
  NewSize = WithValue(IMGSIZE_HEIGHT, Limit(std::trunc(XOptions.YStepsRound / p)));
}

bool TImgSizeCalc::IsNewSizeValid() const {
  for (int dim : {IMGSIZE_WIDTH, IMGSIZE_HEIGHT}) {
    const double v = NewSize[dim];
    // Written as a negation so that a value that is not a number is refused too. The maximum
    // itself is already too large.
    if (!(v >= 1 && v < IMGSIZE_MAX_PIXELS)) return false;
    // Each side must also measure at least 1 mm, so a picture of a few very small pixels is
    // refused.
    const double mm = Vector ? v : RoundToInt(v) * PixelMm(dim);
    if (mm < 1) return false;
  }
  return true;
}

TSizePair TImgSizeCalc::Result() const {
  if (Vector) return NewSize;
  TSizePair picture{};
  for (int dim : {IMGSIZE_WIDTH, IMGSIZE_HEIGHT}) {
    // Whole pixels of the basis, carried over onto the picture.
    picture[dim] = OldSize[dim] > 0 ? std::trunc(NewSize[dim]) * Picture[dim] / OldSize[dim] : 0;
  }
  return picture;
}

void TImgSizeCalc::StoreChoices() const {
  // Only the way of entering sizes is remembered for the next time; the sizes themselves are not
  // stored here.
  XOptions.ImgSizeProportional = Proportional ? 1 : 0;
  XOptions.ImgSizeUnit = Mode;
}
