#pragma once
// The single-level undo record of the engraving mode: what the last operation on the layers
// changed, so that one command can exchange the state before and after it - layers changed in
// place (through their undo slot entries and files), layers it removed or added (kept as layer
// records), a move of the image-frame group, and the selection.

#include <array>
#include <cstdint>
#include <string>

#include "common/math/rect.h"
#include "document/layers/layer_flags.h"
#include "document/layouts/layout_records.h"
#include "raster/material/material.h"

class TLayer;

// The operation id of a move of the image-frame group.
constexpr int UNDO_OP_MOVE = 100001;
// The operation id of "Change image step".
constexpr int UNDO_OP_CHANGE_STEP = 33171;
// The two snapshot lists.
constexpr int UNDO_REMOVED = 0;
constexpr int UNDO_ADDED = 1;

// One layer the operation removed or added: its layer record (the insert position holds the
// display position it stood at), its source path and its mask path (empty for none). The
// material is also kept whole, so that the layer gets back exactly the material it had, without
// the checks a material read from a file must pass.
struct TUndoLyr {
  TLayoutLayer Rec;
  TMaterial Material;
  std::string SrcPath;
  std::string MaskPath;
};

struct TUndoList {
  std::array<TUndoLyr, MAX_N_LAYERS> Lyrs;
  int32_t Count = 0;
};

class TUndo {
 public:
  int32_t OpId = 0;      // 0 none
  int32_t Slot = -1;     // the current slot when the record began
  int32_t SelLayer = 0;  // the slot the selection rectangle belonged to, -2 the whole layout
  uint32_t SelMask = 0;  // the layer table's selection (by display position) to restore
  TRect SelRect;
  int32_t IsRedo = 0;  // the next exchange redoes
  std::array<TUndoList, 2> Lists;  // UNDO_REMOVED, UNDO_ADDED
  uint32_t TouchedMask = 0;        // by slot: changed in place
  std::string OpenFileCopy;        // "imgus.kwv": the document's file as it was opened
  std::string OpenMaskCopy;        // "imgusm.kwv"
  int32_t SavedStep = 0, SavedFreq = 0;

  // Resets the record; with names also names every slot's undo files and the open-file copies.
  void InitNames(bool names);
  // Forgets the record and deletes the slots' undo files; the selection layer and rectangle stay.
  void Clear();
  // Starts a record of the operation for the current layer and selection.
  void Begin(int opId);
  // Starts a move record of the image-frame group with its members' positions relative to the
  // reference point, unless a move is recorded and not undone yet (then the record stays, so
  // that undo goes back before the first of the moves).
  void BeginMove(int refX = 0, int refY = 0);
  // Keeps the layer at the display position in the list: its files in the slot's undo files,
  // then its layer record. 0 (nothing kept) without a layer, with a full list, a negative
  // position or when a file cannot be kept.
  int SaveLyr(TLayer* layer, int pos, int list);
  // Makes the layer of the snapshot again at its display position; its slot, or -1.
  int RestoreLyr(int index, int list);
  // Something can be undone or redone.
  bool HasRecord() const;
};

extern TUndo gUndo;
// The record as at the program's start, its files untouched and nothing named. Tests call it so
// that none sees what another left in the record.
void ResetUndo();
