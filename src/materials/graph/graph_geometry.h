#pragma once
// Where the tone graph lies in its background and how its pixels map to tone levels and raw
// curve values. The background is the graph widget's whole area; the graph keeps room on the
// left for the value labels and below for the level labels, both measured in the axis font.

#include "common/math/rect.h"

// The raw step to which dragged values are truncated until the panel first recomputes it from
// the graph's height (RecalcSnapStep).
constexpr int GRAPH_INITIAL_SNAP_STEP = 500;

// Pixels past the graph rectangle beyond which a released node or bend point is removed.
constexpr int GRAPH_REMOVE_MARGIN = 16;

struct TGraphGeometry {
  TRect Graph;                             // left, top, right, bottom of the plotting area
  float NodeRadius = 0;                    // pixels, DPI × 2 / 72
  int SnapStep = GRAPH_INITIAL_SNAP_STEP;  // raw

  // The graph inside the background: less the width of "0.00" on the left, 5 pixels on the
  // right, 3 at the top and the text height + 6 at the bottom.
  static TGraphGeometry FromBackground(const TRect& background, int textWidth, int textHeight,
                                       float nodeRadius);

  int Width() const { return Graph.right - Graph.left; }
  // Inside the graph rectangle, the right and bottom edges excluded.
  bool Contains(int x, int y) const;
  // Inside the graph rectangle widened by margin on every side.
  bool ContainsWidened(int x, int y, int margin) const;

  // Level 0 sits apart at left + 8; the levels 1..255 share the width past left + 16.
  int X(int level) const;
  // The level under x: 0 up to left + 16; unclamped to the right of the graph.
  int Level(int x) const;
  // The pixel row of a raw value on gAmpScale's displayed range, kept inside the graph.
  int Y(int raw) const;
  // The raw value of a pixel row (kept inside the graph); with snap truncated to SnapStep,
  // then kept within gAmpScale's raw range; with zeroAllowed the raw minimum becomes 0.
  int Raw(int y, bool snap, bool zeroAllowed) const;

  // The small rectangle below the graph's left corner that shows what a click would do.
  TRect Indicator() const;

  // The snap step for the graph's current height (raw value of one pixel, at least 100).
  void RecalcSnapStep();
};
