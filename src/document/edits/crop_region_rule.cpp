#include "document/edits/crop_region_rule.h"

#include "common/frame/main_frame.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_view_rule.h"
#include "document/layers/work_region_rect.h"

TCropRegionKind GetCropRegionKind() {
  if (!gMainFrame || !gLayers) return TCropRegionKind::None;
  const int owner = gMainFrame->GetSelectionLayer();
  if (owner >= 0 && owner == GetBaseLyr(gLayers->CurSlot)) return TCropRegionKind::Layer;
  if (owner == WORK_REGION_ON_WORKPIECE && IsPictureOutlineMode()) return TCropRegionKind::Layers;
  return TCropRegionKind::None;
}
