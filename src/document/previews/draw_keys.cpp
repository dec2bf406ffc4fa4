// Draw keys: a repeat-pass group shows one picture in the layout view, drawn by the one member
// whose key has bit 24. Bits 0..7 hold the slot, 8..15 the group, 16..17 the mask use (1 on,
// 2 on and inverted, 3 none; 0 for a hidden layer) and bit 25 asks for the picture without
// its mask.

#include "document/seams/view_services.h"
#include "document/layers/layer_table.h"

namespace {

constexpr int NO_GROUP = 0xff00;

int MaskUse(const int32_t key) { return key >> 16 & 3; }

}  // namespace

void TLayers::ResetDrawKeys() {
  DrawKeys.fill(-1);
  MaxKeyedSlot = 0;
}

void TLayers::SetDrawKey(int slot, bool refresh, int group) {
  if (slot == -1) slot = CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return;
  TLayer& l = GetLyr(slot);
  int32_t& key = DrawKeys[static_cast<size_t>(slot)];
  if (!l.IsUsed() || (l.Flags & (LF_PLACEHOLDER | LF_LOADING))) {
    key = -1;
    if (group < 0) group = NO_GROUP;
    if (slot == MaxKeyedSlot) {
      int s = slot - 1;
      while (s >= 0 && DrawKeys[static_cast<size_t>(s)] == -1) --s;
      MaxKeyedSlot = s < 0 ? 0 : s;
    }
  } else {
    if (MaxKeyedSlot < slot) MaxKeyedSlot = slot;
    group = l.IsRepeat() && l.BaseSlot >= 0 && l.BaseSlot < MAX_N_LAYERS ? l.BaseSlot : slot;
    key = slot | group << 8;
    if (l.IsVisible()) {
      // A repeat pass works through its base's mask picture with its own switches.
      const TLayer& owner = l.IsRepeat() ? GetLyr(group) : l;
      const bool open = owner.Mask.Pixels != nullptr && owner.Mask.Height != 0;
      int use = 3;
      if (open && l.MaskState.IsMaskOn) use = l.MaskState.MaskMode == 1 ? 2 : 1;
      key |= use << 16;
    }
  }
  if (group != NO_GROUP && group >= 0 && group < MAX_N_LAYERS) {
    int plain = -1, masked = -1, inverted = -1;
    for (int s = 0; s <= MaxKeyedSlot; ++s) {
      int32_t& k = DrawKeys[static_cast<size_t>(s)];
      if (k == -1 || (k >> 8 & 0xff) != group) continue;
      k &= 0x00ffffff;
      switch (MaskUse(k)) {
        case 3: plain = s; break;
        case 1: masked = s; break;
        case 2: inverted = s; break;
        default: break;
      }
    }
    if (plain >= 0)
      DrawKeys[static_cast<size_t>(plain)] |= TLayers::KEY_DRAWS;
    else if (masked >= 0)
      DrawKeys[static_cast<size_t>(masked)] |= TLayers::KEY_DRAWS | (inverted >= 0 ? TLayers::KEY_UNMASKED : 0);
    else if (inverted >= 0)
      DrawKeys[static_cast<size_t>(inverted)] |= TLayers::KEY_DRAWS;
  }
  if (refresh) ViewServices().CheckImgFrameMasks();
}
