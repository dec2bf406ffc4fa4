#pragma once
// Where running work or a saved job puts the tool in the 3D toolpath pane.

#include <cstdint>

// Moves the tool of the 3D toolpath pane to a position in display steps (relative to the
// workpiece zero point, Y upwards): in milling, and in engraving while the current layer is a
// vector layer, whose toolpath the pane shows. Z counts as 0 over a vector layer unless the
// prescan controls Z. With select, the line of command index becomes the toolpath's current
// line. The pane redraws when the tool moved by more than 0.0001 mm. Nothing without the pane.
void DrawTracePos(int index, int32_t x, int32_t y, int32_t z, bool select);
