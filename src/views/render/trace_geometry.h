#pragma once
// Where trace frames lie in the 2D view: in the layer view frame points in motor steps turned
// into picture pixels of the current layer and then into client pixels the way the picture
// itself is placed, the rectangles of raster lines, and the outline of a cell; in the workpiece
// layout view frame points turned into work units and placed through the view mapping, and
// raster lines placed where the layer lies on the work field.

#include <cstdint>
#include <vector>

#include "common/math/rect.h"
#include "views/mapping/view_mapping.h"
#include "views/mapping/view_point.h"
#include "views/tools/picture_coords.h"

class TFrameList;

// What the mapping needs, read once per paint.
struct TTraceView {
  TPicGeometry Pic;
  // The X and Y motor steps in 1/16000 mm after the dividers, and the layer's pixel step.
  int32_t StepLenX = 0;
  int32_t StepLenY = 0;
  int32_t CpStep = 0;
  // Y on a cylinder: the rotary arcs one picture row counts for; 0 on a flat table.
  double CylArcsPerPixel = 0;
  // Added to every frame point (the work offsets' frame offset).
  int32_t OfsX = 0;
  int32_t OfsY = 0;
  int32_t RampSteps = 0;
  // The layout view: frame points go through the work field's mapping, and raster lines
  // through its picture scale and layer offsets, less the scroll position, instead of the
  // picture.
  bool OnLayout = false;
  TViewMapping Mapping;
};

// Fills the mapping of the current layer from the options, the trace set and the work offsets;
// false without a layer or a pixel step.
bool MakeTraceView(const TPicGeometry& pic, TTraceView& out);
// The mapping of the layout view: pic gives the client size, the scroll position and the
// layout zoom. Raster lines map through the picture scale and place of the layer shown (the one
// in work, else the current one); without a raster layer only frames map.
void MakeLayoutTraceView(const TPicGeometry& pic, const TViewMapping& mapping, TTraceView& out);

// Motor steps to picture pixels of the layer (truncated; Y rounded on a cylinder).
TViewPoint StepsToLayerPixels(const TTraceView& v, int32_t x, int32_t y);

// A frame's rectangle in client pixels, its start and end corners, inflated by 2 pixels in x
// and 3 in y and clipped to the client area; false when the frame does not exist or nothing of
// it is in view. With trim a raster line's ends move in by the ramps; collapsed tells whether
// they met in the middle.
struct TFrameRect {
  TRect Rect;
  TViewPoint Start;
  TViewPoint End;
  bool Collapsed = false;
};
bool GetFrameRect(const TFrameList& list, int i, const TTraceView& v, bool trim, TFrameRect& out);

// The client rectangles of the raster lines of frames First .. End - 1 that show in the client
// area; Shade is false only for frame noShade.
struct TLineRect {
  TRect Rect;
  bool Shade = true;
};
void CollectLineRects(const TFrameList& list, int first, int end, int noShade, const TTraceView& v,
                      std::vector<TLineRect>& out);

// The outline of frame f's cell in client pixels: down the left ends of its rows and back up
// the right ends; at most maxRows rows. Empty when f is not in a cell of raster lines.
std::vector<TViewPoint> CellOutline(const TFrameList& list, int f, int maxRows, const TTraceView& v);

// The client rectangle covering every raster line of a cell, inflated by 3 pixels; empty when
// the cell has no frame.
TRect CellLinesRect(const TFrameList& list, int cell, const TTraceView& v);
