#pragma once
// The arithmetic of the "Image Size" dialog, apart from its window. The dialog shows one old
// and one new size in three forms at once: pixels, the length unit (mm or inch) and percent of
// the old size. Sizes are held in the dialog's base unit: picture pixels with the basis
// "Image", pixels of the work region with the basis "Work region", millimetres for a vector
// layer. A combined-method layer's picture pixel covers CombM pixels of its raster step; on a
// cylinder a row is counted in rotary arcs (raster/material/layer_pixels.h).

#include <array>
#include <cstddef>
#include <string>

#include "raster/material/material.h"

class TLayer;

// The units mode: which edit pair the user types in.
enum : int { IMGSIZE_PIXELS = 0, IMGSIZE_UNITS = 1, IMGSIZE_PERCENT = 2 };
// The basis of the sizes.
enum : int { IMGSIZE_IMAGE = 0, IMGSIZE_WORK_REGION = 1 };
// The two dimensions.
enum : int { IMGSIZE_WIDTH = 0, IMGSIZE_HEIGHT = 1 };

// The largest picture side; OK refuses it, since a picture must stay below it.
constexpr double IMGSIZE_MAX_PIXELS = 30000;

using TSizePair = std::array<double, 2>;

class TImgSizeCalc {
 public:
  // The slot's layer as the dialog opens on it: the units mode (a vector layer at least the
  // unit) and the proportional flag from the options, the basis "Work region" when the layer
  // is raster and the work region is a rectangle of its picture, else "Image".
  TImgSizeCalc(const TLayer& layer, int slot);

  bool IsVector() const { return Vector; }
  // Lengths are shown in inches.
  bool IsInches() const { return Inches; }
  // The basis list offers "Work region".
  bool HasWorkRegion() const { return RegionW > 0 && RegionH > 0; }
  int Basis() const { return BasisValue; }
  int UnitsMode() const { return Mode; }
  bool IsProportional() const { return Proportional; }
  const TSizePair& Old() const { return OldSize; }
  const TSizePair& New() const { return NewSize; }

  // Old and new sizes both become those of the basis.
  void LoadSizes(int basis);
  void SetUnitsMode(int mode);
  // Turning it on sets the new size back to the old one.
  void SetProportional(bool on);
  // The values as the edits now show them become the new size.
  void SetNew(const TSizePair& size) { NewSize = size; }

  // "mm" or "inch", and the units' printf format.
  std::string UnitName() const;
  std::string UnitsFormat() const;

  // The old size's texts: pixels (empty for a vector layer), units, and the file size "(%d K)".
  std::string OldPixelsText(int dim) const;
  std::string OldUnitsText(int dim) const;
  std::string OldFileSizeText() const;
  // The file size of the picture the new size makes (raster layers).
  std::string NewFileSizeText(const TSizePair& size) const;

  // A value of the dimension in the edit of the kind (IMGSIZE_PIXELS, _UNITS or _PERCENT); a
  // vector layer's pixel edits stay empty.
  std::string ShowValue(int kind, int dim, double value) const;
  // The edit's text read back into the base unit: an unreadable text counts as 0; pixels and
  // percent of a raster layer give the nearest whole pixel; units of a raster layer the
  // nearest whole pixel of the raster step divided by the combined factor, kept to hundredths.
  // At least 1, and for a raster layer at most 30000.
  double ReadValue(int kind, int dim, const std::string& text) const;
  // The sizes while text stands in that edit: the edit's dimension read from it, the other one
  // derived in the old proportion when proportional, else the new size as it was.
  TSizePair Follow(int kind, int dim, const std::string& text) const;

  // "Circle" is offered: the machine's Y axis turns a cylinder.
  bool CanCircle() const;
  // The new height becomes the rows of one whole turn of the cylinder, trunc(N / p); the
  // width follows when proportional.
  void Circle();

  // OK's checks: both new values in [1, 30000) and, at the layer's pixel size, at least 1 mm.
  bool IsNewSizeValid() const;
  // What OK gives back: for a raster layer picture pixels (the whole new size scaled from the
  // basis onto the picture), for a vector layer millimetres.
  TSizePair Result() const;
  // Keeps the units mode and the proportional flag in the options for the next dialog.
  void StoreChoices() const;

 private:
  int PixelKind(int dim) const;
  double PixelMm(int dim) const;
  double ToUnits(double mm) const;
  // At least 1, and for a raster layer at most 30000.
  double Limit(double v) const;
  // The new size with the dimension's value, the other one following when proportional.
  TSizePair WithValue(int dim, double value) const;

  bool Vector = false;
  TMaterial Material;
  int CombFactor = 1;
  bool Inches = false;
  TSizePair Picture{};   // the picture's pixels
  TSizePair VectorMm{};  // the drawing's size
  size_t PathPoints = 0;
  int RegionW = 0, RegionH = 0;
  int BasisValue = IMGSIZE_IMAGE;
  int Mode = IMGSIZE_UNITS;
  bool Proportional = true;
  TSizePair OldSize{}, NewSize{};
};
