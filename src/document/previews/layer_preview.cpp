/*
 * Makes the reduced pictures that stand for a layer: the preview for the layout view and the
 * thumbnail for its panel row. A raster thumbnail is read from the full picture, but a vector one
 * is scaled from the preview, so a vector preview has to exist first. Previews are shared
 * pointers, which lets a repeat pass use its base's raster without a copy. Dropping or rebuilding
 * one sets the slot's bit in PreviewChangedMask, which tells the drawing code to render that
 * layer's buffer again.
 */
#include "document/previews/layer_preview.h"

#include <algorithm>

#include "common/pictures/image_strips.h"
#include "common/math/rounding.h"
#include "document/previews/gray_rect.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/view_services.h"
#include "document/layers/layer_table.h"

// A 2000 x 1000 picture on a 1050 x 850 screen gives f = max(1.25, 2) = 2 and so 1000 x 500.
// Screen sides of 50 or less give no usable divisor, so the picture keeps its size. The lower
// limit of 1 keeps a very thin picture from vanishing.
TPreviewSize GetRasterPreviewSize(int w, int h, int sw, int sh) {
  const double f = std::max(static_cast<double>(h) / (sh - 50), static_cast<double>(w) / (sw - 50));
  if (sw <= 50 || sh <= 50 || f <= 1.0) return {w, h, false};
  return {std::max(1, RoundToInt(w / f)), std::max(1, RoundToInt(h / f)), true};
}

TThumbFit FitThumbnail(int w, int h, int bw, int bh) {
  TThumbFit t;
  if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) return t;
  // The side that fills its box first sets the scale: 400 x 100 in a box of 60 x 40 gives 60 x 15
  // at (0, 12). The shorter side may round to 0, which MakeThumbnail takes as a failure.
  if (static_cast<double>(w) / bw >= static_cast<double>(h) / bh) {
    t.Width = bw;
    t.Height = std::min(bh, RoundToInt(static_cast<double>(h) * bw / w));
  } else {
    t.Height = bh;
    t.Width = std::min(bw, RoundToInt(static_cast<double>(w) * bh / h));
  }
  t.X = std::max(0, (bw - t.Width) / 2);
  t.Y = std::max(0, (bh - t.Height) / 2);
  return t;
}

bool MakeRasterPreview(TLayer& layer, int sw, int sh) {
  // An existing preview is kept whatever the screen size, so it must be dropped first to get a new
  // one.
  if (layer.Preview) return true;
  TImgBuf& img = layer.Img;
  if (!img.Pixels || img.Width <= 0 || img.Height <= 0) return false;
  const TPreviewSize size = GetRasterPreviewSize(img.Width, img.Height, sw, sh);
  // The preview is built apart and handed to the layer only at the end, so a failed resampling
  // leaves the layer without one.
  auto preview = std::make_shared<TLyrPreview>();
  preview->Width = size.Width;
  preview->Height = size.Height;
  const size_t stride = static_cast<size_t>(GrayStride(size.Width));
  if (size.Resample) {
    // Stored order in, bottom-up out: the rows come out top-down.
    if (!ReadImageStrips(img.Width, img.Height, size.Width, size.Height, nullptr, nullptr, img,
                         STRIPS_STORED_ORDER | STRIPS_QUIET, preview->Pixels))
      return false;
    preview->Pixels.resize(stride * static_cast<size_t>(size.Height));
  } else {
    preview->Pixels.assign(stride * static_cast<size_t>(size.Height), 0);
    for (int r = 0; r < size.Height; ++r)
      img.CopyRow(r, preview->Pixels.data() + stride * static_cast<size_t>(r), false, false, 0,
                  img.Width);
  }
  // Halving brings 255 to 127, and a cell of 1 becomes 0, the empty value.
  for (uint8_t& v : preview->Pixels) v = static_cast<uint8_t>(v / 2);
  layer.Preview = std::move(preview);
  return true;
}

void TLayer::DropPreview(bool thumbnail) {
  // A vector repeat pass keeps its pointer, which refers to the raster of its base.
  if (!(IsVector() && IsRepeat())) Preview.reset();
  if (Owner) Owner->PreviewChangedMask |= 1u << Slot;
  if (thumbnail) MakeThumbnail();
}

bool TLayer::MakeThumbnail() {
  // The old thumbnail goes first, and the new sizes are set only on success, so after a failure
  // they are all 0.
  Thumbnail.clear();
  ThumbW = ThumbH = ThumbX = ThumbY = 0;
  const bool fromPicture = IsRaster() && Img.Pixels && Img.Width > 0 && Img.Height > 0;
  const bool fromPreview = IsVector() && Preview && Preview->Width > 0 && Preview->Height > 0;
  if (!Owner || (!fromPicture && !fromPreview)) return false;
  const TPanelMetrics& m = Owner->Metrics;
  const int w = fromPicture ? Img.Width : Preview->Width;
  const int h = fromPicture ? Img.Height : Preview->Height;
  const TThumbFit fit = FitThumbnail(w, h, m.ThumbW, m.ThumbH);
  if (fit.Width <= 0 || fit.Height <= 0) return false;
  if (fromPicture) {
    // Stored order in, bottom-up out: the rows come out top-down.
    if (!ReadImageStrips(w, h, fit.Width, fit.Height, nullptr, nullptr, Img,
                         STRIPS_STORED_ORDER | STRIPS_QUIET, Thumbnail))
      return false;
  } else {
    Thumbnail.assign(static_cast<size_t>(GrayStride(fit.Width)) * static_cast<size_t>(fit.Height),
                     0);
    // The target is just as large as the fitted picture, so it is placed at (0, 0); the centring
    // is kept in ThumbX and ThumbY.
    ScaleGrayRect(Preview->Pixels.data(), w, h, fit.Width, fit.Height, Thumbnail.data(),
                  fit.Width, fit.Height, 0, 0, false, false);
  }
  ThumbW = fit.Width;
  ThumbH = fit.Height;
  ThumbX = fit.X;
  ThumbY = fit.Y;
  UpdateLyrRow(Slot);
  return true;
}

void MakeVecLyrPreview(TLayer& layer, const std::function<void(TLayer&)>& draw) {
  if (layer.Preview || !layer.IsUsed() || !layer.IsVector()) return;
  if (!layer.IsRepeat()) {
    draw(layer);
    return;
  }
  if (!gLayers || layer.BaseSlot < 0 || layer.BaseSlot >= MAX_N_LAYERS ||
      layer.BaseSlot == layer.Slot)
    return;
  TLayer& base = gLayers->GetLyr(layer.BaseSlot);
  // The base must not be a repeat pass itself, so sharing goes one level deep and cannot run in a
  // circle.
  if (!base.IsUsed() || !base.IsVector() || base.IsRepeat()) return;
  if (!base.Preview) draw(base);
  layer.Preview = base.Preview;
  // The scale goes with the raster, since the vector margin is worked out from it when rendering.
  layer.PreviewScale = base.PreviewScale;
}

// The preview comes before the thumbnail because a vector thumbnail is scaled from it.
void RebuildLyrPreview(TLayer& layer) {
  layer.Preview.reset();
  if (layer.IsVector())
    MakeVecLyrPreview(layer, [](TLayer& l) { ViewServices().MakeVecPreview(l); });
  layer.MakeThumbnail();
  if (gLayers) gLayers->PreviewChangedMask |= 1u << layer.Slot;
}

void FreeVecLyrBitmaps() {
  if (!gLayers) return;
  for (TLayer& l : gLayers->Layers)
    if (l.IsUsed() && l.IsVector()) l.DropPreview(false);
}

int UpdateLyrRow(int slot) {
  const int pos = gLayers ? gLayers->GetLyrPos(slot) : -1;
  if (pos >= 0) LayersPanelServices().RepaintLyrRow(pos);
  return pos;
}
