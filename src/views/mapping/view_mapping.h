#pragma once
// How the workpiece layout view maps work coordinates (1/16000 mm) onto view pixels, fitted to
// the window at a zoom percent of the fitted size, and the 0.1 mm grid that regions snap to.
// One mapping is in force (gViewMapping); CalcViewMapping fills any record from what the
// window and the document say at that moment.

#include <cstdint>

#include "common/math/rect.h"
#include "views/mapping/view_point.h"

struct TViewMapping {
  // The work field in view pixels (scroll-view document coordinates, before the scroll).
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  // Where the field starts when it is not centred (the margins plus one), and where it ends.
  int32_t FieldOrgX = 0;
  int32_t FieldOrgY = 0;
  int32_t FieldEndX = 0;
  int32_t FieldEndY = 0;
  // View pixels per work unit, and per picture pixel of the shown layer.
  double Scale = 0;
  double PicScale = 0;
  // The work coordinate at the field's left and top edge.
  int32_t WorkOrgX = 0;
  int32_t WorkOrgY = 0;
  // The shown layer's position times the scale.
  double LayerOfsX = 0;
  double LayerOfsY = 0;

  // axis 0 is x, 1 is y. A work coordinate in view pixels, rounded half away from zero.
  int ToView(int axis, int64_t work) const;
  // A view pixel in work units.
  int ToWork(int axis, int pixel) const;
  // A picture pixel of the shown layer in view pixels.
  int WorkToViewCoord(int axis, int pixel) const;
  // Both coordinates of a view point to work units on the 1600-unit grid (0.1 mm whatever the
  // unit setting): a remainder of half a step or more rounds up; below the field's edge every
  // value is cut toward the edge.
  void SnapViewPtToGrid(TViewPoint& pt) const;
};

extern TViewMapping gViewMapping;

// The layout view's margins in pixels from the screen resolution.
struct TViewMargins {
  int Left = 2;
  int Top = 2;
  int Right = 2;
  int Bottom = 2;
};
TViewMargins MakeViewMargins(int dpiX, int dpiY);

// Work units per grid step of placements and regions.
constexpr int PLACEMENT_GRID = 1600;
// The field of the input-contour and edge-scan modes: 4000 mm square around the work zero.
constexpr int64_t CONTOUR_FIELD = 64000000;
constexpr int32_t CONTOUR_FIELD_ORIGIN = -32000000;

// What CalcViewMapping reads from the window and the document.
struct TMappingInput {
  TRect Client;
  // Thickness of the scroll bars now shown (0 when absent); a fit adds them back.
  int HScrollHeight = 0;
  int VScrollWidth = 0;
  unsigned LayoutZoom = 100;
  bool Fit = false;
  // Input-contour or edge-scan mode: the 4000 mm field; otherwise the workpiece.
  bool ContourField = false;
  int64_t WorkpieceWidth = 0;
  int64_t WorkpieceHeight = 0;
  TViewMargins Margins;
  // Work units per picture pixel of the shown layer (16 × the vector step for a vector layer)
  // and its position.
  double LayerStep = 0;
  int32_t LayerX = 0;
  int32_t LayerY = 0;
};

// Fills the record; the left and top edges also go into gViewMapping, whichever record it is.
void CalcViewMapping(TViewMapping& m, const TMappingInput& in);
