#pragma once
// What the 2D view paints over the edge scan while its mode is on, worked out without a window:
// the contour joined so far (or the cleaned one, closed), the crosses at its points that lie in
// view, the scan circle in progress, the tool marker and the length and speed label. The painter
// only draws it.

#include <cstdint>
#include <string>
#include <vector>

#include "common/math/geometry.h"
#include "common/math/rect.h"
#include "views/mapping/view_point.h"
#include "views/render/tool_marker.h"

struct TEScan;
struct TViewMapping;

// The contour's pen once the cleaned contour exists, and while the points still come.
constexpr uint32_t ESCAN_ORDER_COLOUR = 0xFFD850FF;
constexpr uint32_t ESCAN_RAW_COLOUR = 0xB0FF6000;

struct TEScanOverlay {
  // The 4000 mm machine field from the mapping's origin, client pixels.
  TRect Field;
  uint32_t LineColour = ESCAN_RAW_COLOUR;
  // The polyline through the contour points in client pixels; closed back to its first point.
  std::vector<TViewPoint> Line;
  bool Closed = false;
  std::vector<TViewPoint> Crosses;
  // The scan circle in progress, when it is big enough on screen to be worth drawing.
  bool ShowCircle = false;
  TViewPoint CircCentre;
  int CircRadius = 0;  // pixels
  // The tool marker while a command runs: the head's place (scan steps) and the way it moved
  // since the last paint (scan steps; none: it stood still).
  bool ShowMarker = false;
  Txy MarkerAt;
  int MarkerDx = 0, MarkerDy = 0;
  std::string Label;
};

// Where the view shows a point given in scan steps, in client pixels.
TViewPoint EScanToClient(const TEScan& e, const TViewMapping& m, TViewPoint scroll, Txy pt);

// "L = 12.3 mm, V = 0.45 mm/s" in the language in force.
std::string EScanLabel(double lcont, double vcont);

// The marker's mapping: scan steps through the view mapping, as EScanToClient places them.
TMarkerMap EScanMarkerMap(const TEScan& e, const TViewMapping& m, TViewPoint scroll, int dpiX);

// The overlay for a client area of that size. Marks every record taken in whose scan circle
// overlaps the client area with ESP_SHOWN (and clears it on the others); commandRuns says
// whether the circle in progress and the tool marker are drawn. The marker's place becomes the
// one the next paint moves it from.
TEScanOverlay MakeEScanOverlay(TEScan& e, const TViewMapping& m, TViewPoint scroll,
                               TViewPoint client, bool commandRuns);
