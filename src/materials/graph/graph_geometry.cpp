/*
 * Converts between pixels and the graph's two scales: X and Level handle tone levels, Y and Raw
 * handle curve values over gAmpScale's displayed range. Each pair is an approximate inverse, since
 * pixels are whole numbers. FromBackground places the graph, and RecalcSnapStep has to follow a
 * change of its height or of the scale, because Raw truncates to the step it stores.
 */
#include "materials/graph/graph_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/math/rounding.h"
#include "common/units/units.h"

TGraphGeometry TGraphGeometry::FromBackground(const TRect& background, int textWidth,
                                              int textHeight, float nodeRadius) {
  TGraphGeometry g;
  g.Graph = {background.left + textWidth, background.top + 3, background.right - 5,
             background.bottom - textHeight - 6};
  g.NodeRadius = nodeRadius;
  return g;
}

bool TGraphGeometry::Contains(int x, int y) const {
  return x >= Graph.left && x < Graph.right && y >= Graph.top && y < Graph.bottom;
}

bool TGraphGeometry::ContainsWidened(int x, int y, int margin) const {
  return x >= Graph.left - margin && x < Graph.right + margin && y >= Graph.top - margin &&
         y < Graph.bottom + margin;
}

int TGraphGeometry::X(int level) const {
  if (level == 0) return Graph.left + 8;
  // With 200 pixels for the levels, level 10 lies 10 * 200 / 256 = 7 pixels in, and Level turns
  // those 7 pixels back into 8.
  return Graph.left + 16 + level * (Width() - 16) / 256;
}

int TGraphGeometry::Level(int x) const {
  const int d = x - Graph.left - 16;
  // A graph of 16 pixels or less has no room for levels, and the division below would fail.
  if (d <= 0 || Width() <= 16) return 0;
  return d * 256 / (Width() - 16);
}

int TGraphGeometry::Y(int raw) const {
  const double lo = gAmpScale.DispMin, hi = gAmpScale.DispMax;
  const int h = Graph.bottom - Graph.top;
  // An empty display range would divide by zero, so all values fall on the bottom edge.
  if (hi <= lo) return Graph.bottom;
  const double shown = static_cast<double>(raw) / gAmpScale.Scale;
  const int y = Graph.bottom - RoundToInt((shown - lo) * h / (hi - lo));
  return std::clamp(y, Graph.top, Graph.bottom);
}

int TGraphGeometry::Raw(int y, bool snap, bool zeroAllowed) const {
  const double lo = gAmpScale.DispMin, hi = gAmpScale.DispMax;
  const int h = Graph.bottom - Graph.top;
  const int yc = std::clamp(y, Graph.top, Graph.bottom);
  int raw = h > 0 ? RoundToInt(((Graph.bottom - yc) * (hi - lo) / h + lo) * gAmpScale.Scale)
                  : gAmpScale.RawMin;
  // With a step of 200, 1370 becomes 1200. The clamp comes afterwards, so a raw minimum that is no
  // multiple of the step can still be reached.
  if (snap && SnapStep > 0) raw = raw / SnapStep * SnapStep;
  // The inner max keeps the clamp's bounds in order if RawMax is below RawMin.
  raw = std::clamp(raw, gAmpScale.RawMin, std::max(gAmpScale.RawMin, gAmpScale.RawMax));
  if (zeroAllowed && raw == gAmpScale.RawMin) raw = 0;
  return raw;
}

TRect TGraphGeometry::Indicator() const {
  return {Graph.left + 2, Graph.bottom + 3, Graph.left + 14, Graph.bottom + 7};
}

void TGraphGeometry::RecalcSnapStep() {
  constexpr std::array<int, 9> kSteps = {1, 2, 5, 10, 20, 50, 100, 200, 500};
  const int h = Graph.bottom - Graph.top;
  const double perPixel =
      h > 0 ? std::ceil((gAmpScale.DispMax - gAmpScale.DispMin) * gAmpScale.Scale / h) : 1e9;
  // The comparison is strict, so 99.999 lets 100 through as the smallest step: 37 raw units per
  // pixel give 100, exactly 100 give 200, and 500 or more keep 500.
  const double least = std::max(perPixel, 99.999);
  SnapStep = 500;
  for (const int s : kSteps)
    if (s > least) {
      SnapStep = s;
      break;
    }
}
