#include "document/layers/layout_marks.h"

#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/document_services.h"

void MarkLayoutChanged() {
  if (!gLayers || IsMillMode() || !gLayers->IsLayout || gLayers->LayoutPath.empty()) return;
  const bool allBefore = (gLayers->ModifiedMask & ALL_LAYERS_MASK) == ALL_LAYERS_MASK;
  gLayers->ModifiedMask |= ALL_LAYERS_MASK;
  if (!allBefore) DocumentServices().UpdateTitle();
}
