#include "views/readouts/pointer_readout.h"

#include <cstdio>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "raster/material/comb_layer.h"
#include "raster/material/layer_pixels.h"
#include "surface/grid/scan_grid.h"
#include "surface/relief/relief.h"
#include "views/readouts/relief_readouts.h"

namespace {

std::string SurfaceText(int32_t zMkm, bool inches) {
  if (zMkm == SG_NO_Z) return " : z_null";
  char text[32];
  const double mm = zMkm / 1000.0;
  if (inches)
    std::snprintf(text, sizeof text, " : %.4lf", mm / 25.4);
  else
    std::snprintf(text, sizeof text, " : %.3lf", mm);
  return text;
}

// The scanned surface corrects the work: its height belongs in the read-out.
bool IsScanSurfShown() { return gMainFrame && gScanGrid.IsOpen() && XOptions.IsMillScanGridOn; }

// The surface's height under a pixel of the current layer: the pixel's place in micrometres
// from the layer's corner, the layer's position added by the grid.
int32_t SurfaceZAt(int x, int y, const TMaterial& m) {
  const int64_t xMkm = int64_t{m.CpStep} * x / 16, yMkm = int64_t{m.CpStep} * y / 16;
  return gScanGrid.GetZ(-1, static_cast<int32_t>(xMkm), static_cast<int32_t>(yMkm),
                        SGZ_LAYER | SGZ_NO_RANGE);
}

}  // namespace

std::string FormatPointerReadOut(const TPointerReadOut& r, bool pixels, bool inches) {
  char text[128];
  const unsigned value = static_cast<unsigned>(r.Grey + 1);
  const std::string z = r.ZMkm ? SurfaceText(*r.ZMkm, inches) : std::string();
  if (pixels) {
    std::snprintf(text, sizeof text, "%d : %d%s : %u", r.X, r.Y, z.c_str(), value);
  } else {
    const double k = inches ? 1.0 / 25.4 : 1.0;
    std::snprintf(text, sizeof text, inches ? "%.3lf : %.3lf%s : %u" : "%.1lf : %.1lf%s : %u",
                  r.XMm * k, r.YMm * k, z.c_str(), value);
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
  if (picture.x < 0 || picture.y < 0 || picture.x >= l->Img.Width || picture.y >= l->Img.Height) return {};
  // A combined-method layer is shown in cells; the read-out counts the pixels it engraves.
  const int cell = UsesCombLayer(l->Material);
  TPointerReadOut r;
  r.X = picture.x * cell;
  r.Y = picture.y * cell;
  r.XMm = LayerPixelsToMm(r.X, LYR_PIX_X, l->Material);
  r.YMm = LayerPixelsToMm(r.Y, LYR_PIX_Y, l->Material);
  const bool cellPixels = cell > 1 && l->WorkImg.IsMapped();
  r.Grey = GetLyrPixelAt(cellPixels ? r.X : picture.x, cellPixels ? r.Y : picture.y);
  if (r.Grey < 0) return {};
  if (IsScanSurfShown()) r.ZMkm = SurfaceZAt(r.X, r.Y, l->Material);
  return FormatPointerReadOut(r, XOptions.IsPixCoords != 0, XOptions.IsInches != 0);
}
