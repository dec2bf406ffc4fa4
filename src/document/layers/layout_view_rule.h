#pragma once
// Whether the layer commands that act on the workpiece layout (merging, aligning, showing all
// layers) may run: in the engraving work mode with the layout view on.

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"

// While the layout view is not built, an engraving document with layers counts as shown in it,
// as it does for the panels (docs/stand-ins.md).
inline bool IsEngraveLayoutView() {
  return IsEngraveMode() && gMainFrame && gLayers &&
         (gMainFrame->IsLayoutView() || gLayers->HasLayers());
}

// Whether the picture operations (flips, turns, crops, sizes) act on the workpiece layout: the
// layout view is shown or, while it is not built, the document is an engraving layout, whose
// layers then turn and mirror as one group (docs/stand-ins.md). A single picture is edited as
// the view shows it, on its own.
inline bool IsPictureOutlineMode() {
  return IsStone() || (IsEngraveMode() && gLayers && gLayers->IsLayout);
}
