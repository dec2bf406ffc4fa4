#pragma once
// The status-bar text of the tone graph (pane 33197 of the main window): in node editing mode
// the level and the value under the mouse, else nothing.

#include <string>

#include "materials/graph/graph_geometry.h"

// "A: %2d, A: %.3f" (string 307) with level(x) + 1 and raw(y) / scale while node editing is on
// and the point lies in the graph; raw(y) is snapped while a point is dragged and may be 0 at
// level 0 of a combined material. Empty otherwise.
std::string ShowGraphStatus(const TGraphGeometry& g, int x, int y, bool dragging, bool combined);
