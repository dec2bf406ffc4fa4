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
