/*
 * Picks the way of cropping from the region of the current layer's base: no region gives None,
 * picture pixels give Layer, and workpiece units give Layers in a layout.
 */
#include "document/edits/crop_region_rule.h"

#include <optional>

#include "document/edits/layer_edit_steps.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_view_rule.h"

TCropRegionKind GetCropRegionKind() {
  if (!gLayers) return TCropRegionKind::None;
  const std::optional<TLayerRegion> region =
      GetLayerRegion(gLayers->GetLyr(GetBaseLyr(gLayers->CurSlot)));
  if (!region) return TCropRegionKind::None;
  if (!region->WorkUnits) return TCropRegionKind::Layer;
  return IsPictureOutlineMode() ? TCropRegionKind::Layers : TCropRegionKind::None;
}
