/*
 * Turns a point of the shown picture into the status bar's text. In relief scanning the point goes
 * straight to MakeReliefReadOut; in engraving it is checked against the current raster layer,
 * gathered into a TPointerReadOut and formatted. Layer, relief and options are read from globals
 * on each call, and nothing is kept between calls.
 */
#include "views/readouts/pointer_readout.h"

#include <cstdio>

#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "raster/material/comb_layer.h"
#include "raster/material/layer_pixels.h"
#include "surface/relief/relief.h"
#include "views/readouts/relief_readouts.h"

std::string FormatPointerReadOut(const TPointerReadOut& r, bool pixels, bool inches) {
  char text[96];
  const unsigned value = static_cast<unsigned>(r.Grey + 1);
  if (pixels) {
    std::snprintf(text, sizeof text, "%d : %d : %u", r.X, r.Y, value);
  } else {
    const double k = inches ? 1.0 / 25.4 : 1.0;
    std::snprintf(text, sizeof text, inches ? "%.3lf : %.3lf : %u" : "%.1lf : %.1lf : %u", r.XMm * k, r.YMm * k,
                  value);
  }
  return text;
}

std::string MakePointerReadOut(TViewPoint picture) {
  if (IsSurfMode())
    return MakeReliefReadOut(gRelief, picture.x, picture.y, XOptions.ScanOpt.SurfStepS,
                             XOptions.IsInches != 0);
  if (!IsEngraveMode()) return {};
  const TLayer* l = GetRasterLyr(-1);
  if (!l || !l->Img.Pixels) return {};
  // The limits are the stored picture's own size, so this test has to come before the
  // multiplication by cell.
  if (picture.x < 0 || picture.y < 0 || picture.x >= l->Img.Width || picture.y >= l->Img.Height) return {};
  // A combined-method layer is shown in cells; the read-out counts the pixels it engraves.
  const int cell = UsesCombLayer(l->Material);
  TPointerReadOut r;
  r.X = picture.x * cell;
  r.Y = picture.y * cell;
  r.XMm = LayerPixelsToMm(r.X, LYR_PIX_X, l->Material);
  r.YMm = LayerPixelsToMm(r.Y, LYR_PIX_Y, l->Material);
  // With cell 4, point (10, 5) is read at (40, 20) while the working picture is mapped, else at
  // (10, 5).
  const bool cellPixels = cell > 1 && l->WorkImg.IsMapped();
  r.Grey = GetLyrPixelAt(cellPixels ? r.X : picture.x, cellPixels ? r.Y : picture.y);
  // Without this a Grey of -1 would be shown as the value 0.
  if (r.Grey < 0) return {};
  return FormatPointerReadOut(r, XOptions.IsPixCoords != 0, XOptions.IsInches != 0);
}
