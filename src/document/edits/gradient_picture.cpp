/*
 * Sizes the test picture from millimetres, builds a single row of grey bands and copies it into
 * every row of a blank bitmap, which is then opened as the document. The row is built before the
 * size is checked, so MakeGradientRow has to accept a width below 1 and answers it with an empty
 * row.
 */
#include "document/edits/gradient_picture.h"

#include <algorithm>
#include <string>

#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/cylinder_scale.h"
#include "common/units/units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/seams/view_services.h"
#include "raster/material/comb_layer.h"
#include "raster/material/material.h"
#include "raster/pictures/blank_bmp8.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"

namespace {

constexpr int GRAD_STR_NAME = 492;         // "Gradient"
constexpr int GRAD_MSG_CANT_CREATE = 906;  // "Can't create image file"
// Opened as File > Open opens a file the user chose, without its save question: the command
// asked it already.
constexpr int GRAD_OPEN_FLAGS = 2;

double GradStepMm(const TMaterial& m) { return static_cast<double>(m.CpStep) / FINE_PER_MM; }

// x / y to the nearest whole number, halves up (x, y >= 0, y > 0).
int64_t GradRoundDiv(int64_t x, int64_t y) { return (2 * x + y) / (2 * y); }

bool GradFillPicture(const std::string& path, const std::vector<uint8_t>& row, int height) {
  TImgBuf picture;
  // The mapped size must match exactly, as copying the row into a narrower picture would run past
  // the end of its rows.
  if (!MapLyrFile(picture, path) || picture.Width != static_cast<int>(row.size()) ||
      picture.Height != height)
    return false;
  for (int r = 0; r < height; ++r) std::copy(row.begin(), row.end(), picture.Row(r));
  return true;
}

}  // namespace

TGradientSize GradientPictureSize(double widthMm, double heightMm, const TMaterial& material) {
  const double pixel = IsSurfMode() ? XOptions.ScanOpt.SurfStepS : GradStepMm(material);
  // On a cylinder the row spacing comes from the material's step even in relief mode; otherwise
  // the pixels are square.
  const double row = IsCylinderY() ? CylinderSurfaceMm(GradStepMm(material)) : pixel;
  TGradientSize size;
  // A zero step would divide by zero. The 0 × 0 size returned instead is refused by
  // MakeHalftoneGradient.
  if (pixel <= 0 || row <= 0) return size;
  size.Width = RoundToInt(widthMm / pixel);
  size.Height = RoundToInt(heightMm / row);
  // The picture of an enlarged combined material grows by CombM again when it is worked.
  const int comb = UsesCombLayer(material);
  // Whole division drops the remainder: 1001 pixels at a factor of 2 become 500.
  if (comb >= 2) {
    size.Width /= comb;
    size.Height /= comb;
  }
  return size;
}

// Width 100, 4 halftones and a gap of 3 give the values 0, 85, 171 and 255 in bands ending at
// pixels 25, 50, 75 and 99; pixels 25 to 27 are the black gap of the second band.
std::vector<uint8_t> MakeGradientRow(int width, int halftones, int gap, bool borderLine,
                                     bool blackRight) {
  // A single halftone would make the divisor n - 1 below zero-valued, so at least two are
  // required.
  if (width < 1 || halftones < 2) return {};
  std::vector<uint8_t> row(static_cast<size_t>(width), 0);
  const int n = halftones;
  // At width 100 with 4 bands the limit is 12: a gap of 11 is kept, while 12 falls back to none. A
  // negative gap counts as 0.
  const int g = gap < width / n / 2 ? std::max(gap, 0) : 0;
  int start = 0;
  for (int e = 0; e < n; ++e) {
    const int value = e == 0       ? 0
                      : e == n - 1 ? 255
                                   : static_cast<int>(GradRoundDiv(int64_t{e} * 256, n - 1));
    // The end is inclusive. The last band would reach the width itself, so it is held to the last
    // pixel.
    const int end = std::min(static_cast<int>(GradRoundDiv(int64_t{e + 1} * width, n)), width - 1);
    if (end < start) continue;
    std::fill(row.begin() + start, row.begin() + end + 1,
              static_cast<uint8_t>(std::min(value, 255)));
    // Painted over the band's fill, so this must come second; the end is held to the row's width.
    std::fill(row.begin() + start, row.begin() + std::min(start + g, width), uint8_t{0});
    // Set after the gap, which would blacken this pixel again.
    if (e == 0 && borderLine) row[0] = 255;
    // The next band starts on this band's last pixel and overwrites it.
    start = end;
  }
  // Mirroring comes last, so the border line moves to the right edge together with the black band.
  if (blackRight) std::reverse(row.begin(), row.end());
  return row;
}

int MakeHalftoneGradient() {
  if (!gLayers || !gDoc) return 0;
  const TOptions& o = XOptions;
  const TMaterial& material = gLayers->GetLyr(gLayers->CurSlot).Material;
  const TGradientSize size = GradientPictureSize(o.GradWidthMm, o.GradHeightMm, material);
  const std::string path = GetDataPath(LoadStr(GRAD_STR_NAME) + ".bmp");
  const bool sized = size.Width >= 1 && size.Width <= BMP_MAX_SIDE && size.Height >= 1 &&
                     size.Height <= BMP_MAX_SIDE;
  const std::vector<uint8_t> row = MakeGradientRow(size.Width, o.GradNTones, o.GradGapPix,
                                                   o.IsGradBorder != 0, o.GradBlackSide != 0);
  // The size test stands first, so an unusable size never reaches the file writer.
  if (!sized ||
      !WriteBlankBmp8(path, size.Width, size.Height, 0, false, false, GradStepMm(material)) ||
      !GradFillPicture(path, row, size.Height)) {
    ErrorWinId(GRAD_MSG_CANT_CREATE, STR_CAPTION_ERROR);
    return 0;
  }
  if (!gDoc->OpenFile(path, GRAD_OPEN_FLAGS)) return 0;
  if (!IsMillMode() && gLayers->CurSlot >= 0 && gLayers->CurSlot < MAX_N_LAYERS)
    gLayers->SetModified(-gLayers->CurSlot, true, true, true);
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  return 1;
}
