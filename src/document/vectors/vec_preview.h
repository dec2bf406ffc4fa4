#pragma once
// The rules of a vector layer's preview raster: its scale and size, where the drawing lands
// in it, and how the drawn coverage becomes the slot's screen-palette entries. The drawing
// itself is done by the user interface.

#include <cstddef>
#include <cstdint>

struct TVecPreviewGeometry {
  double Scale = 1.0;  // micrometres of drawing per preview pixel
  int Width = 0;
  int Height = 0;
  // A path point (x, y) lands at (x / Scale + OffsetX, y / Scale + OffsetY).
  double OffsetX = 0;
  double OffsetY = 0;
};

// For a drawing at (x, y) of sx x sy micrometres, a 2D view scale of viewScale pixels per
// 1/16000 mm and a screen of sw x sh pixels: with s the longer side, the preview shows it on
// m = min(16 x viewScale x s, that axis's screen side - 50) pixels, and the raster has a
// margin of 3.2 pixels around the drawing. False when the drawing or the bound is empty.
bool GetVecPreviewGeometry(float x, float y, float sx, float sy, double viewScale, int sw, int sh,
                           TVecPreviewGeometry& g);
// Turns drawn grey coverage (0..255) into the slot's palette entries 128 + 4 x slot + v / 64;
// undrawn cells stay 0.
void MapVecCoverage(uint8_t* pixels, size_t n, int slot);
