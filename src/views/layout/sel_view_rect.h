#pragma once
// Where the work region (a selection held in work units) lies in the layout view: its edges in
// view pixels of the mapping, before the scroll; and whether a layer's picture lies on the
// workpiece, where the layer view may show the region over it.

#include "common/math/rect.h"
#include "views/mapping/view_mapping.h"

// The region's rectangle, normalised, each edge the mapped edge plus the rounded distance from
// the work origin; false (and out untouched) for an empty region.
bool WorkRegionViewRect(const TViewMapping& m, const TRect& region, TRect& out);

// A layer's selection (picture pixels) in the layout view: normalised, each x edge
// round(x x stepX x f x scale + layer x x scale) + the mapped left, with stepX the picture
// pixel's width (work units) and f the image frame's scale when the layer belongs to it, else 1;
// y likewise with stepY, the pixel's height (on a cylinder the surface it covers). False (and
// out untouched) for an empty selection.
bool LayerSelViewRect(const TViewMapping& m, const TRect& sel, int32_t layerX, int32_t layerY, double stepX,
                      double stepY, double f, TRect& out);

// True when a picture placed at x, y (work units) and spanning width x height work units lies
// wholly within a workpiece of stoneWidth x stoneHeight.
bool IsPictureInsideWorkpiece(int64_t x, int64_t y, int64_t width, int64_t height,
                              int64_t stoneWidth, int64_t stoneHeight);
