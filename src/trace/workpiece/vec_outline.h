#pragma once
// "Create vector outline": a raster layer's picture traced into a new vector layer that follows
// the outlines of all its shapes and their holes through the centres of the edge pixels, laid
// exactly over the picture. The drawing is written beside the picture's source file as
// "<name>_outline.kvx" and added to the layout with one undo step that removes it.

// The command's id, which its undo record carries.
constexpr int CMD_CREATE_VECTOR_OUTLINE = 33266;

// Traces the used raster layer of the slot (-1 the current one) and adds the outline layer: 1
// when it was added, else 0. The layout view is switched on and the document made a layout
// first, which stay after a later failure; a vector layer or one out of use is refused before
// that. With cancel given, Escape stops the tracing (*cancel then 1). On success the status bar
// tells the number of contours and points; on a failure it returns to its idle prompt. A file
// name is never one that a layer bears or a file holds already: the names count on from "01"
// to "99", and with all taken a message says so and nothing is written.
int CreateVecOutline(int slot, int* cancel);
