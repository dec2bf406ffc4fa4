#pragma once
// What the tone graph's background shows, as data for the painter: the level axis with its
// ticks, labels and grey swatches, the value axis with its grid lines and labels, and the bands
// of the tone groups selected for tone engraving.

#include <cstdint>
#include <string>
#include <vector>

#include "materials/graph/graph_geometry.h"

// A tick of the level axis at levels 1, 15, 31, ... 255 with its vertical grid line. A
// labelled tick shows the level + 1 centred 4 pixels left of X, below the graph.
struct TLevelTick {
  int Level = 0;
  int X = 0;
  bool Labelled = false;
  std::string Text;
};

// A grey patch below the graph from the previous tick to the tick of its level.
struct TGreySwatch {
  int X0 = 0, X1 = 0;
  int Grey = 0;  // 0..255
};

// A row of the value axis: a grid line across the graph (darker when its raw value is a
// multiple of the label step) and, where it fits inside the graph, the value right-aligned
// at the graph's left edge.
struct TValueRow {
  int Raw = 0;
  int Y = 0;
  bool Grid = false;
  bool Dark = false;
  bool Labelled = false;
  std::string Text;
};

struct TGraphAxes {
  std::vector<TLevelTick> Ticks;
  std::vector<TGreySwatch> Swatches;
  std::vector<TValueRow> Rows;
  int LabelStep = 0;  // raw; 0 when no step leaves room for the labels
  int GridStep = 0;   // raw
};

// The axes of a graph whose labels are textHeight pixels high; laser labels have no decimals.
TGraphAxes ComputeGraphAxes(const TGraphGeometry& g, int textHeight, bool laser);

// A band of selected tone group from X0 to X1 over the graph's full height.
struct TToneBand {
  int X0 = 0, X1 = 0;
};

// The bands of the groups set in the two selection words (group g: levels 4g..4g+3).
std::vector<TToneBand> ComputeToneBands(const TGraphGeometry& g, uint32_t selTones0,
                                        uint32_t selTones1);
