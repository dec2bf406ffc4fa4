/*
 * Keeps the one shared record of screen buffers and prepares it for rendering. Allocation gives a
 * buffer zeroed pixels and a header, while the palette update later rewrites only the main
 * header's colours. Both build the grey ramp on first need.
 */
#include "views/render/screen_buffers.h"

#include <cstring>

#include "common/frame/state_queries.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/relief_palette.h"

TScreenBuffers gScreenBufs;

void InitGrayRamp(bool on) {
  gScreenBufs.HasRamp = on;
  gScreenBufs.Ramp = on ? MakeGrayRamp() : TGrayRamp{};
}

void AllocScreenBuffer(bool alloc, bool overlay, int screenWidth, int screenHeight) {
  TScreenBuffer& b = overlay ? gScreenBufs.Overlay : gScreenBufs.Main;
  // Assigning an empty buffer frees the old pixels and header, which is all that happens without
  // alloc or with an empty screen size.
  b = TScreenBuffer();
  if (!overlay) {
    // No picture can be sampled at zoom 0, so the next painting sees a changed zoom and renders.
    gScreenBufs.LastZoom = 0;
    gScreenBufs.IsRenderRequest = false;
  }
  if (!alloc || screenWidth <= 0 || screenHeight <= 0) return;
  // Rounded up to a multiple of 4, as bitmap rows require: 1366 becomes 1368.
  b.Width = (screenWidth + 3) & ~3;
  b.Height = screenHeight;
  b.Pixels.assign(static_cast<size_t>(b.Width) * b.Height, 0);
  b.Header.assign(BITMAP_INFO8_SIZE, 0);
  if (!gScreenBufs.HasRamp) InitGrayRamp(true);
  FillBitmapInfo8(b.Header.data(), b.Width, b.Height, 0.0, false,
                  overlay ? nullptr : &gScreenBufs.Ramp);
}

void UpdateScreenPalette() {
  TScreenBuffer& b = gScreenBufs.Main;
  const TLayer* l = GetRasterLyr(-1);
  if (b.Header.size() < BITMAP_INFO8_SIZE || !l || !l->Img.IsMapped()) return;
  uint8_t* palette = b.Header.data() + BMP_INFO_HEADER_SIZE;
  if (IsSurfMode()) {
    FillReliefScreenPalette(palette);
    return;
  }
  if (!gScreenBufs.HasRamp) InitGrayRamp(true);
  for (size_t i = 0; i < 256; ++i) {
    // Palette entries are four bytes: blue, green, red and a reserved 0.
    uint8_t* e = palette + 4 * i;
    e[0] = e[1] = e[2] = gScreenBufs.Ramp[i];
    e[3] = 0;
  }
}

void ResetScreenBuffers() { gScreenBufs = TScreenBuffers(); }
