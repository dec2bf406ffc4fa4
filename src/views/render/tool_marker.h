#pragma once
// Where the machine's tool shows in the 2D view: a machine position (display steps of the work
// status) turned into view pixels for the layer view, the workpiece layout view or the relief
// view, the marker's square that a move repaints, the band of worked rows, and the marker's
// two polygons (an arrow along the direction of travel, or a diamond). No drawing here.

#include <array>
#include <cstdint>

#include "common/math/rect.h"
#include "views/mapping/view_mapping.h"
#include "views/mapping/view_point.h"
#include "views/tools/picture_coords.h"

enum class TMarkerSpace { Layer, Layout, Relief };

// What the conversion reads, taken once per paint or per repaint request.
struct TMarkerMap {
  TMarkerSpace Space = TMarkerSpace::Layer;
  // The effective machine steps along x and y, 1/16000 mm per step.
  int32_t StepX = 0;
  int32_t StepY = 0;
  // The work offsets' machine position offset, steps; added first outside the relief view.
  int32_t OfsX = 0;
  int32_t OfsY = 0;
  // Layer view: the shown picture, the layer's pixel step (1/16000 mm), and on a cylinder the
  // rotary arcs one picture row counts for (0 on a flat table).
  TPicGeometry Pic;
  int32_t CpStep = 0;
  double CylArcsPerPixel = 0;
  // Layout view: the mapping of work units and the scroll position.
  TViewMapping Mapping;
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  // Relief view: the grid step in mm, the zoom, the cell factor and the shown origin (grid
  // cells).
  double ReliefStepMm = 0;
  int Zoom = 100;
  int Cell = 1;
  int32_t OriginX = 0;
  int32_t OriginY = 0;
  // The screen's horizontal resolution.
  int DpiX = 96;
};

// A machine position in steps to view pixels.
TViewPoint MachinePosToView(const TMarkerMap& m, int32_t x, int32_t y);
// A machine row to the view row it lies on.
int32_t WorkRowToViewY(const TMarkerMap& m, int32_t row);

// Half the marker's square: 4 mm on the screen, rounded.
int ToolMarkerHalf(int dpiX);
// The square a marker at the position covers; in the relief view moved by half a cell when the
// zoom exceeds 100.
TRect GetToolMarkerRect(const TMarkerMap& m, int32_t x, int32_t y);
// The full-width band of view rows between two machine rows (either order), for a client
// width; empty when it lies wholly outside 0 .. clientHeight.
TRect GetWorkBandRect(const TMarkerMap& m, int32_t rowA, int32_t rowB, int clientWidth,
                      int clientHeight);

// The marker's flags: a direction by bit 1 (+x), bit 0 (-x), bit 3 (+y), bit 2 (-y); bit 13
// asks for an arrow along the given direction.
constexpr uint32_t MARKER_ARROW = 0x2000;

// The two closed four-point polygons in view pixels.
struct TMarkerShape {
  std::array<TViewPoint, 4> Inner{};
  std::array<TViewPoint, 4> Outer{};
  bool Arrow = false;
};
// The marker at view point pos with the flags and the direction (dx, dy) in machine steps.
TMarkerShape ToolMarkerShape(TViewPoint pos, uint32_t flags, double dx, double dy, int32_t stepX,
                             int32_t stepY, int dpiX);

// Colours of the marker, ARGB, and its pens' widths.
constexpr uint32_t MARKER_FILL = 0xA0FFB0B0;
constexpr uint32_t MARKER_OUTER_PEN = 0xB0FFFFFF;
constexpr uint32_t MARKER_INNER_PEN = 0xC0FF0000;
constexpr double MARKER_OUTER_WIDTH = 3.0;
constexpr double MARKER_INNER_WIDTH = 2.6;
