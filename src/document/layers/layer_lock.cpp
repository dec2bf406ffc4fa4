/*
 * Holds locks as one bit per slot in LockedMask. Locking writes the bits of a whole repeat-pass
 * group, so the check can test single slots without looking up their base. Both functions need
 * gLayers to exist.
 */
#include "document/layers/layer_lock.h"

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "document/seams/panel_services.h"
#include "document/layers/layer_table.h"

namespace {

constexpr int LOCKED_MSG = 427;

}  // namespace

void SetLyrLocked(const TLayer& layer, bool lock) {
  TLayers& t = *gLayers;
  const int key = layer.BaseSlot == -1 ? layer.Slot : layer.BaseSlot;
  if (key < 0 || key >= MAX_N_LAYERS) return;
  // A base in slot 2 with passes in slots 5 and 7 gives 0xA4, whichever of the three was passed
  // in.
  uint32_t bits = 1u << key;
  for (int pos = 0; pos < t.Count && pos < MAX_N_LAYERS; ++pos) {
    const int slot = t.Order[static_cast<size_t>(pos)];
    if (slot >= 0 && slot < MAX_N_LAYERS && t.GetLyr(slot).BaseSlot == key) bits |= 1u << slot;
  }
  if (lock)
    t.LockedMask |= bits;
  else
    t.LockedMask &= ~bits;
}

int CheckLyrsUnlocked(int controlId, bool curOnly) {
  const TLayers& t = *gLayers;
  uint32_t locked = t.LockedMask & t.FrameMask;
  // Without a valid current slot the mask becomes 0, which counts as unlocked.
  if (curOnly) locked &= t.CurSlot >= 0 && t.CurSlot < MAX_N_LAYERS ? 1u << t.CurSlot : 0u;
  if (!locked) return 1;
  IPanelServices& s = PanelServices();
  if (controlId > 0) s.SetWorkpiecePanelBusy(true);
  YesNoDialogId(LOCKED_MSG, STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
  if (controlId > 0) {
    s.SetWorkpiecePanelBusy(false);
    s.FocusControl(controlId);
  }
  return 0;
}
