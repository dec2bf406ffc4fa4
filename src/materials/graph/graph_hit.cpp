/*
 * Finds the curve point nearest the mouse, or else the curve itself, and decides what a click
 * there does. HitTestGraph measures in pixels through the geometry, and its level, hit flag and
 * node are what ClassifyGraphPoint takes. Both change nothing, so they can run on each mouse move.
 */
#include "materials/graph/graph_hit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/options/options_record.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"

namespace {

int HitTableAt(const TAmpCurve& c, int level) {
  return (*c.Table)[static_cast<size_t>(std::clamp(level, 0, AMP_TABLE_LEN - 1))];
}

}  // namespace

TGraphHit HitTestGraph(const TGraphGeometry& g, const TAmpCurve& c, bool nodeEditing, int x,
                       int y) {
  TGraphHit r;
  if (!g.Contains(x, y)) return r;
  const int span = g.Width() - 16;
  // Handles get a wider reach than nodes: a span of 512 pixels gives 32 - 2 = 30.
  const int tolX =
      nodeEditing ? static_cast<int>(std::ceil(g.NodeRadius)) : span * 16 / 256 - span / 256;
  const int tolY = nodeEditing ? static_cast<int>(std::ceil(g.NodeRadius)) : 50;

  int best = 1000000;
  // Keeps the closest candidate by squared distance. On a tie the earlier one stays, so a node
  // wins over its own bend point.
  auto consider = [&](int node, bool isBend, int level, int value) {
    const int dx = x - g.X(level), dy = y - g.Y(value);
    if (std::abs(dx) > tolX || std::abs(dy) > tolY) return;
    const int d = dx * dx + dy * dy;
    if (d >= best) return;
    best = d;
    r = {true, -1, node, isBend, dx, dy};
  };
  // Keeps the index inside the node array whatever count the curve carries.
  const int n = std::clamp(c.NAmpNodes, 0, MAX_AMP_NODES);
  if (nodeEditing) {
    for (int i = 0; i < n; ++i) {
      const TAmpNode& node = c.AmpNodes[static_cast<size_t>(i)];
      consider(i, false, node.Level, node.Value);
      // A bend level of 0 means that the node has no bend point.
      if (node.BendLevel != 0) consider(i, true, node.BendLevel, node.BendValue);
    }
  } else if (c.HasTable() && n > 0) {
    // The handles: level 0, "A2" at node 1 and "Amax" at the last node.
    for (int i = 0; i < n; i = i < 1 ? i + 1 : std::max(i + 1, n - 1)) {
      // With five nodes the loop visits 0, 1 and 4; with two it visits 0 and 1, never one twice.
      const int level = c.AmpNodes[static_cast<size_t>(i)].Level;
      consider(i, false, level, HitTableAt(c, level));
    }
  }
  if (r.Node >= 0) return r;

  r.Level = g.Level(x);
  if (!c.HasTable()) return r;
  // Only the vertical distance counts here, as the curve has a value at the mouse's own level.
  const int dy = y - g.Y(HitTableAt(c, r.Level));
  if (std::abs(dy) <= tolY) {
    r.Hit = true;
    r.Dy = dy;
  }
  return r;
}

uint32_t ClassifyGraphPoint(int level, bool hit, int node, bool ctrl, int nodeCount) {
  const bool editing = gTonesState.NodeEditing;
  if (node >= 0)
    return (node != 0 || !XOptions.IsRareOff) && (!editing || !ctrl) ? GRAPH_CLASS_GRAB
                                                                     : GRAPH_CLASS_NONE;
  // Ctrl passes even with a full node array, because a bend point is stored in an existing node
  // and needs no new one.
  if (editing && hit && level > 0 && (ctrl || nodeCount < MAX_AMP_NODES)) return GRAPH_CLASS_ADD;
  return GRAPH_CLASS_NONE;
}
