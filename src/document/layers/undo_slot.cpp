/*
 * Holds the undo entries in one array of its own, indexed by layer slot; the working file names
 * start out empty and are filled by InitUndoSlotNames.
 */
#include "document/layers/undo_slot.h"

#include "document/layers/layer.h"

namespace {

std::array<TUndoSlot, MAX_N_LAYERS> gUndoSlots;

}  // namespace

TUndoSlot& GetUndoSlot(int slot) { return gUndoSlots[static_cast<size_t>(slot)]; }

void InitUndoSlotNames() {
  for (int s = 0; s < MAX_N_LAYERS; ++s) {
    TUndoSlot& e = gUndoSlots[static_cast<size_t>(s)];
    e.UndoImgPath = MakeLyrWorkFileName("imgu%02dl.kwv", s);
    e.UndoMaskPath = MakeLyrWorkFileName("imgum%02dl.kwv", s);
    e.X = e.Y = 0;
    e.MaskState = MASK_UNDO_NONE;
  }
}

void ResetUndoSlots() { gUndoSlots.fill(TUndoSlot{}); }
