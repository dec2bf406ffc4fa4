// Whether the image frame draws through a mask: read from its members' draw keys.

#include "common/frame/panel_rules.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"

namespace {

// The draw key's mask use (bits 16..17): 1 the mask on, 2 on and inverted.
bool DrawsThroughMask(int32_t key) {
  if (key == -1 || !(key & TLayers::KEY_DRAWS) || (key & TLayers::KEY_UNMASKED)) return false;
  const int use = key >> 16 & 3;
  return use == 1 || use == 2;
}

}  // namespace

bool TLayers::CheckImgFrameMasks(bool layoutEditMode) {
  const int32_t before = IsFrameMasked;
  IsFrameMasked = 0;
  if (!layoutEditMode)
    for (int i = 0; i < FrameCount && i < MAX_N_LAYERS; ++i) {
      const int32_t slot = FrameSlots[static_cast<size_t>(i)];
      if (slot >= 0 && slot < MAX_N_LAYERS &&
          DrawsThroughMask(DrawKeys[static_cast<size_t>(slot)])) {
        IsFrameMasked = 1;
        break;
      }
    }
  if (IsFrameMasked == before) return false;
  // Bit 31 alone: the panel takes its values from the document again.
  PanelServices().UpdateToolDlgs(PANEL_STONE, PANEL_ENABLE);
  return true;
}
