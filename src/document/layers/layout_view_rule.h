#pragma once
// Whether the commands that act on the workpiece layout may run: the layer commands that act on
// the layout (merging, aligning, showing all layers) and the picture operations that act on the
// image frame's group of layers.

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"

// The engraving work mode with the workpiece layout view shown, over a layer table.
inline bool IsEngraveLayoutView() {
  return IsEngraveMode() && gMainFrame && gLayers && gMainFrame->IsLayoutView();
}

// Whether the picture operations (flips, turns, crops, sizes) act on the workpiece layout: the
// layout view is shown, and the layers of the image frame turn and mirror as one group, placed
// on the workpiece. Outside it the current layer's picture is edited on its own, where it lies.
inline bool IsPictureOutlineMode() { return IsStone(); }
