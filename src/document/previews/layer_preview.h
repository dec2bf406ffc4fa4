#pragma once
// The rules of a layer's preview raster and thumbnail that need no drawing: their sizes, and
// the raster preview of a picture.

#include <cstdint>
#include <functional>

#include "document/layers/layer.h"
#include "document/previews/panel_metrics.h"

// How the preview of a picture is made: its size and whether the picture is resampled to it
// (otherwise it is copied at full size).
struct TPreviewSize {
  int Width = 0;
  int Height = 0;
  bool Resample = false;
};

// A picture of w x h cells on a screen of sw x sh pixels: with f the larger of
// h / (sh - 50) and w / (sw - 50), resampled to round(w / f) x round(h / f) when f > 1.
TPreviewSize GetRasterPreviewSize(int w, int h, int sw, int sh);

// A source of w x h fitted into a box of bw x bh, centred.
struct TThumbFit {
  int Width = 0;
  int Height = 0;
  int X = 0;
  int Y = 0;
};
TThumbFit FitThumbnail(int w, int h, int bw, int bh);


// Builds the preview of a raster layer's picture for a screen of sw x sh pixels when it has
// none: rows top-down, values halved to grey palette entries. False when there is no picture
// or it cannot be resampled.
bool MakeRasterPreview(TLayer& layer, int sw, int sh);

// Gives a vector layer without a preview one: a repeat pass shares its base's, with its scale
// (draw makes the base's first when it has none); any other vector layer is drawn by draw.
void MakeVecLyrPreview(TLayer& layer, const std::function<void(TLayer&)>& draw);
// Drops the layer's preview; a vector layer makes its own again at once (through the view
// services), a raster layer when the layout view next draws. Rebuilds the thumbnail.
void RebuildLyrPreview(TLayer& layer);
// Drops the preview of every vector layer.
void FreeVecLyrBitmaps();
// The display position of the slot (or -1); the Layers panel repaints that row.
int UpdateLyrRow(int slot);
