/*
 * Holds the one undo record and fills it. An operation starts it with Begin or BeginMove, and
 * SaveLyr then adds snapshots to the removed or the added list. The state is split: operation,
 * selection and lists are in the record, while positions, view state and file names are in entries
 * found by the layer's slot, so a snapshot's files are reached through that slot and not through
 * its place in the list.
 */
#include "document/undo/undo_record.h"

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/layouts/layout_layer_record.h"
#include "document/vectors/kvx_file.h"

TUndo gUndo;

namespace {

// The string item of the type among the record's strings, or empty.
std::string FindString(const TLayoutStrings& strings, int32_t type) {
  for (const TLayoutString& s : strings)
    if (s.Type == type) return s.Text;
  return {};
}

constexpr int32_t STRING_SOURCE = 20;
constexpr int32_t STRING_MASK = 21;

}  // namespace

void TUndo::InitNames(bool names) {
  OpId = 0;
  Slot = -1;
  SelLayer = 0;
  SelMask = 0;
  SelRect = {};
  // The count alone empties a list here; old snapshots stay in the array, out of reach because
  // readers stop at Count.
  Lists[UNDO_REMOVED].Count = 0;
  Lists[UNDO_ADDED].Count = 0;
  IsRedo = 0;
  TouchedMask = 0;
  SavedStep = SavedFreq = 0;
  if (!names) return;
  InitUndoSlotNames();
  OpenFileCopy = GetCfgDataPath("imgus.kwv");
  OpenMaskCopy = GetCfgDataPath("imgusm.kwv");
}

// Deletes the slots' undo files too, so it has to run before an operation puts its own copies
// there.
void TUndo::Clear() {
  OpId = 0;
  Slot = -1;
  SelMask = 0;
  IsRedo = 0;
  TouchedMask = 0;
  for (TUndoList& list : Lists) {
    list.Lyrs.fill(TUndoLyr{});
    list.Count = 0;
  }
  for (int s = 0; s < MAX_N_LAYERS; ++s) {
    TUndoSlot& e = GetUndoSlot(s);
    e.X = e.Y = 0;
    e.MaskState = MASK_UNDO_NONE;
    e.ListTop = e.ListCursor = 0;
    e.SelFirst = e.SelLast = -1;
    e.Camera = TCamera3D{};
    DeleteLyrFile(e.UndoImgPath);
    DeleteLyrFile(e.UndoMaskPath);
  }
}

void TUndo::Begin(int opId) {
  Clear();
  OpId = opId;
  Slot = gLayers->CurSlot;
  SelMask = gLayers->SelMask;
}

void TUndo::BeginMove(int refX, int refY) {
  if (OpId == UNDO_OP_MOVE && IsRedo == 0) return;
  TLayers& t = *gLayers;
  if (t.FrameCount <= 0) return;
  Clear();
  OpId = UNDO_OP_MOVE;
  Slot = t.CurSlot;
  SelMask = t.SelMask;
  TouchedMask = 0;
  for (int i = 0; i < t.FrameCount && i < MAX_N_LAYERS; ++i) {
    const int slot = t.FrameSlots[static_cast<size_t>(i)];
    if (slot < 0 || slot >= MAX_N_LAYERS) continue;
    const TLayer& l = t.GetLyr(slot);
    TUndoSlot& e = GetUndoSlot(slot);
    // With refX 100 a layer at X 130 is kept as 30.
    e.X = l.X - refX;
    e.Y = l.Y - refY;
    TouchedMask |= 1u << slot;
  }
}

int TUndo::SaveLyr(TLayer* layer, int pos, int list) {
  if (!layer || list < UNDO_REMOVED || list > UNDO_ADDED || pos < 0) return 0;
  TUndoList& l = Lists[static_cast<size_t>(list)];
  if (l.Count >= MAX_N_LAYERS) return 0;
  const TUndoSlot& e = GetUndoSlot(layer->Slot);
  // A repeat pass has only its record kept, as it is linked to its base layer again after a
  // restore.
  if (!layer->IsRepeat()) {
    if (layer->IsVector()) {
      if (layer->VecPath && !SaveVecPath(layer->VecPath.get(), e.UndoImgPath)) return 0;
    } else {
      if (!CopyUndoFile(layer->ImgPath, e.UndoImgPath)) return 0;
      if (layer->Mask.IsMapped() && !CopyUndoFile(layer->MaskPath, e.UndoMaskPath)) {
        // Without its mask the snapshot would be half kept, so the picture copy goes as well.
        DeleteLyrFile(e.UndoImgPath);
        return 0;
      }
    }
  }
  TUndoLyr& snap = l.Lyrs[static_cast<size_t>(l.Count)];
  TLayoutStrings strings;
  LyrToLayoutRecord(snap.Rec, *layer, &strings, pos, false);
  snap.SrcPath = FindString(strings, STRING_SOURCE);
  snap.MaskPath = FindString(strings, STRING_MASK);
  snap.Material = layer->Material;
  SaveLyrUndoInfo(*layer);
  // Counted last: a file that failed above has already returned, leaving the list as it was.
  ++l.Count;
  return 1;
}

bool TUndo::HasRecord() const {
  return TouchedMask != 0 || Lists[UNDO_REMOVED].Count > 0 || Lists[UNDO_ADDED].Count > 0;
}

void ResetUndo() {
  gUndo.InitNames(false);
  for (TUndoList& list : gUndo.Lists) list.Lyrs.fill(TUndoLyr{});
  gUndo.OpenFileCopy.clear();
  gUndo.OpenMaskCopy.clear();
}
