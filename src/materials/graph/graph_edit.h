#pragma once
// The tone graph's mouse editing without its window: a press grabs a handle, node or bend
// point (or adds one in node editing mode) and selects the tone level under the mouse, moves
// drag the point within its limits, a release ends the drag and, in node editing mode, removes
// a point dropped well outside the graph. With Shift the mouse paints the tone groups that tone
// engraving selects instead. Every edit goes to the current layer's material under the work
// lock; the window only repaints what each step names and shows the status text.

#include <cstdint>
#include <string>

#include "materials/graph/graph_geometry.h"
#include "materials/graph/graph_hit.h"

// What the window does after a step.
struct TGraphUpdate {
  bool Graph = false;      // repaint the graph
  bool Indicator = false;  // repaint the indicator
  bool HasStatus = false;  // show Status in the status pane
  std::string Status;
};

class TToneGraphEdit {
 public:
  TGraphGeometry Geometry;
  uint32_t IndicatorColor = GRAPH_CLASS_NONE;

  TGraphUpdate Press(int x, int y, bool shift, bool ctrl);
  TGraphUpdate Move(int x, int y, bool ctrl = false);
  TGraphUpdate Release(int x, int y);

  bool IsDragging() const { return Dragging; }
  bool IsPainting() const { return Painting; }

 private:
  TGraphUpdate PressShift(int x, int y);
  // Adds a bend point (ctrl) or a node on the curve at the level; true when dragging starts.
  bool AddPoint(int level, int y, bool ctrl);
  void StartDrag(int y, int dx, int dy, TGraphUpdate& u);
  TGraphUpdate MovePaint(int x, int y);
  TGraphUpdate MoveDrag(int x, int y);
  void ReleaseDrag(int x, int y, TGraphUpdate& u);
  void ReleasePaint();

  bool Dragging = false;
  bool FirstMove = false;  // the first move after the press only records the point
  int Dx = 0, Dy = 0;      // from the grabbed point to the mouse at the press
  int LastY = 0;
  bool Painting = false;
  bool PaintValue = false;
  int PaintStart = 0;  // the first level of the group where painting began
};
