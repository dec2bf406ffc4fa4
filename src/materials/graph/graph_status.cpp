/*
 * Formats the level and value under a point for the status bar, using the same geometry
 * conversions as the drag so that both agree.
 */
#include "materials/graph/graph_status.h"

#include <cstdio>

#include "common/texts/string_table.h"
#include "common/units/units.h"
#include "materials/tones/tones_state.h"

namespace {

constexpr int kGraphStatusTextId = 307;  // "A: %2d, A: %.3f"

}  // namespace

std::string ShowGraphStatus(const TGraphGeometry& g, int x, int y, bool dragging, bool combined) {
  if (!gTonesState.NodeEditing || !g.Contains(x, y)) return {};
  const int level = g.Level(x);
  const int raw = g.Raw(y, dragging, level == 0 && combined);
  char text[64];
  // The loaded string is the format itself, so it must take an integer first and a floating-point
  // value second.
  std::snprintf(text, sizeof text, LoadStr(kGraphStatusTextId).c_str(), level + 1,
                static_cast<double>(raw) / gAmpScale.Scale);
  return text;
}
