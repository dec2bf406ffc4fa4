#pragma once
// What the spindle-load legend says: the scale as multiples of the base load, from 1.0 at its
// left edge to ref / 100 at its right edge, in five labels; and its sizes in points.

#include <array>
#include <string>

constexpr int SPNDA_LEGEND_LABELS = 5;
constexpr double SPNDA_LEGEND_WIDTH_PT = 100;
constexpr double SPNDA_LEGEND_HEIGHT_PT = 24;
constexpr double SPNDA_LEGEND_FONT_PT = 9.5;
constexpr double SPNDA_LEGEND_TICK_PT = 2;

// "%.1lf" of 1 + i × (ref / 100 - 1) / 4, the last exactly ref / 100.
std::array<std::string, SPNDA_LEGEND_LABELS> SpindleLoadLegendLabels(int ref);

// The legend's layout in pixels at the screen's resolution: the picture W × H, the colour bar
// from row 0 down to row B (its lower edge line), the labels' font height F with their top at
// LabelTop and ticks of TickLen below the bar at TickX.
struct TSpndALegendGeom {
  int W = 0, H = 0, F = 0, B = 0;
  double TickLen = 0;
  double LabelTop = 0;
  std::array<int, SPNDA_LEGEND_LABELS> TickX{};
};
TSpndALegendGeom SpindleLoadLegendGeom(int dpiX, int dpiY);
// The colour step of the bar's column x.
int SpindleLoadLegendStep(int x, int width);
