#pragma once
// What lies under the mouse in the tone graph: a point of the active curve (a handle, a node or
// a bend point) or the curve itself, and what a click there would do.

#include <cstdint>

#include "materials/graph/graph_geometry.h"

struct TAmpCurve;

// What a click would do, as the indicator's colour (0x00BBGGRR): grab a point (red), add a
// node or bend point (green), nothing (grey).
constexpr uint32_t GRAPH_CLASS_GRAB = 0xFF;
constexpr uint32_t GRAPH_CLASS_ADD = 0xB000;
constexpr uint32_t GRAPH_CLASS_NONE = 0xB0B0B0;

struct TGraphHit {
  bool Hit = false;
  int Level = -1;  // the level under the mouse when no point counted (even on a miss), else -1
  int Node = -1;   // the point's node, -1 for none
  bool IsBend = false;
  int Dx = 0, Dy = 0;  // mouse minus the point (or minus the curve, with no point)
};

// Outside node editing the handles are nodes 0, 1 and the last at their table values, caught
// within a level group's width and 50 pixels; in node editing every node and bend point at its
// own value, caught within the node radius. The nearest point wins; with none, a point on the
// curve within the same vertical reach is a hit without a node. Nothing outside the graph.
TGraphHit HitTestGraph(const TGraphGeometry& g, const TAmpCurve& c, bool nodeEditing, int x, int y);

// What a click would do (GRAPH_CLASS_*), by gTonesState.NodeEditing and XOptions.IsRareOff: a
// node is grabbed unless it is node 0 with IsRareOff or Ctrl is held in node editing; the
// curve between nodes takes a bend point (Ctrl) or a new node (while fewer than 16 exist) in
// node editing, above level 0.
uint32_t ClassifyGraphPoint(int level, bool hit, int node, bool ctrl, int nodeCount);
