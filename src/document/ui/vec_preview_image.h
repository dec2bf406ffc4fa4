#pragma once
// Draws a vector layer's preview raster: the path antialiased with a 1.6-pixel pen, its
// coverage turned into the slot's screen-palette entries.

#include "document/layers/layer.h"

// Builds the preview of a used vector layer when it has none: a path of at least two points,
// scaled by the 2D view's scale (pixels per 1/16000 mm) and bounded by the screen of
// sw x sh pixels. Sets the layer's preview scale. False when nothing could be drawn.
bool MakeVecPreviewImage(TLayer& layer, double viewScale, int sw, int sh);
