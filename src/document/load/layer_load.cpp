#include "document/load/layer_load.h"

#include "common/frame/panel_rules.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/layouts/layout_records.h"
#include "document/load/ask_layer_file.h"
#include "document/load/layer_load_steps.h"
#include "document/load/lyr_record_material.h"
#include "document/previews/layer_preview.h"
#include "document/seams/material_table_services.h"
#include "document/seams/panel_services.h"
#include "document/working_picture/load_layer_image.h"
#include "raster/pictures/img_file.h"

bool TLayerLoad::IsLayoutMember() const { return (Flags & LOAD_LAYOUT) != 0; }

bool TLayerLoad::IsRestore() const { return (Flags & LOAD_RESTORE) != 0; }

std::string TLayerLoad::SourcePath() const { return Picture ? *Picture : File->Path(); }

bool TakeRecordMaterial(TLayerLoad& load, uint32_t kind) {
  if (load.Flags & LOAD_NO_MATERIAL) {
    load.Layer->TakeCurMaterial((kind & LF_VECTOR) ? 1 : 0);
    return true;
  }
  return ReadLyrRecordMaterial(*load.Layer, *load.Rec, kind);
}

namespace {

// A layout's repeat pass shares its base's picture or drawing: only the record is taken, no
// file is read. The pass is linked to its base once the whole layout is loaded.
bool TakeRepeatRecord(TLayerLoad& load, uint32_t kind) {
  TLayer& l = *load.Layer;
  const TLayoutLayer& r = *load.Rec;
  l.SrcPath = load.Picture ? *load.Picture : std::string();
  l.SetNameFromPath(l.SrcPath, true);
  if (kind & LF_VECTOR) {
    l.VecView.Top = r.ListTop;
    l.VecView.Cursor = r.ListCursor;
    l.VecView.SelBegin = r.SelFirst;
    l.VecView.SelEnd = r.SelLast;
    l.VecView.Camera = r.Camera;
    l.SetColor(r.Color);
  } else {
    if (load.Mask) {
      l.MaskSrcPath = *load.Mask;
      l.MaskState.IsMaskOn = r.MaskOn;
      l.MaskState.MaskMode = r.MaskInverted;
    }
    l.CellMode = r.CellMode;
    l.Contrast = r.Contrast;
    l.ViewScrollX = l.ViewScrollY = 0;
    l.ViewZoom = 100;
  }
  if (r.Flags & LF_VISIBLE) l.Flags |= LF_VISIBLE;
  if (!TakeRecordMaterial(load, kind)) {
    load.ErrorId = MSG_LOAD_RECORD;
    return false;
  }
  return true;
}

// An undo snapshot's mask comes back exactly as it was kept: its undo file becomes the mask's
// working file again, without being read and thinned anew as a chosen mask would be.
void RestoreMask(TLayerLoad& load) {
  TLayer& l = *load.Layer;
  if (!CopyWorkingFile(GetUndoSlot(l.Slot).UndoMaskPath, l.MaskPath) ||
      !MapLyrMaskFile(l.Mask, l.MaskPath))
    return;
  l.MaskSrcPath = *load.Mask;
  l.MaskState.IsMaskOn = load.Rec->MaskOn;
  l.MaskState.MaskMode = load.Rec->MaskInverted;
  LinkLyrMask(l);
}

// The working dot picture and the mask of a loaded picture layer. False when the dot picture
// cannot be built (261, or 0 when the user stopped it). Escape is polled only for a caller that
// asks whether the user cancelled.
bool BuildWorkingPictures(TLayerLoad& load, bool* cancelled) {
  TLayer& l = *load.Layer;
  int stopped = 0;
  if (!LoadLayerImage(l.Slot, true, cancelled ? &stopped : nullptr, LYR_IMAGE_KEEP_PREVIEW)) {
    if (stopped && cancelled) *cancelled = true;
    load.ErrorId = stopped ? 0 : MSG_LOAD_DOT_IMAGE;
    return false;
  }
  if (!load.Mask) return true;
  if (load.IsRestore()) {
    RestoreMask(load);
  } else {
    int maskError = 0;
    OpenLyrMask(l.Slot, MASK_SHOW_ERROR, *load.Mask, &maskError, nullptr);
  }
  return true;
}

}  // namespace

int CKweltDoc::LoadLayer(int flags, int slot, std::unique_ptr<TImgFile>& file,
                         const TLayoutLayer* rec, const std::string* picture,
                         const std::string* mask, int& errorId, bool* cancelled) {
  return LoadLyrFile(flags, slot, file, rec, picture, mask, errorId, cancelled);
}

int LoadLyrFile(int flags, int slot, std::unique_ptr<TImgFile>& file, const TLayoutLayer* rec,
                const std::string* picture, const std::string* mask, int& errorId,
                bool* cancelled) {
  TLayers& t = *gLayers;
  IMaterialTableServices& tables = MaterialTableServices();
  errorId = 0;
  if (cancelled) *cancelled = false;
  const bool wasVectorTable = tables.IsVectorMaterialSet();

  TLayerLoad load;
  load.Flags = flags;
  load.Rec = rec;
  load.Picture = picture && !picture->empty() ? picture : nullptr;
  load.Mask = mask && !mask->empty() ? mask : nullptr;
  int insertPos = -1;
  if (load.IsRestore()) {
    insertPos = slot;
    slot = rec ? rec->Slot : -1;
  }
  // The slot must be free to join the display order, or already listed to be loaded again.
  const bool add = (flags & LOAD_ADD) != 0;
  if (slot < 0 || slot >= MAX_N_LAYERS || add == t.GetLyr(slot).IsUsed() ||
      (load.IsRestore() && !add)) {
    errorId = MSG_LOAD_NEW_LAYER;
    return -1;
  }
  TLayer& l = t.GetLyr(slot);
  load.Layer = &l;
  const bool wasUsed = l.IsUsed();
  l.Flags = (l.Flags & ~LF_PLACEHOLDER) | LF_LOADING;
  uint32_t kind = (flags & LOAD_VECTOR) ? LF_VECTOR : LF_RASTER;
  bool added = false;
  bool openedHere = false;

  const auto finish = [&](bool ok) {
    if (ok) {
      l.Flags &= ~LF_LOADING;
      RebuildLyrPreview(l);
      t.SetDrawKey(slot, true, -1);
      PanelServices().UpdateToolDlgs(PANEL_LAYERS, PANEL_ALL);
    } else if (added) {
      t.DeleteLyrAt(t.GetLyrPos(slot), false);
    } else if (!wasUsed) {
      l.Reset(true);
    } else {
      l.Flags &= ~LF_LOADING;
    }
    if (!ok) {
      const TLayer* cur = t.Count > 0 ? &t.GetLyr(t.CurSlot) : nullptr;
      if (!cur || !tables.SelectMaterialSet(cur)) tables.SetActiveMaterialSet(wasVectorTable);
    }
    if (openedHere) file.reset();
    return ok ? slot : -1;
  };

  const bool repeatRec = rec && (rec->Flags & LF_REPEAT);
  if (repeatRec && load.IsLayoutMember()) {
    if (!TakeRepeatRecord(load, kind)) {
      errorId = load.ErrorId;
      return finish(false);
    }
    if (add && !AddLyrSlot(l, insertPos, true, kind)) {
      errorId = MSG_LOAD_NEW_LAYER;
      return finish(false);
    }
    added = add;
  } else if (!rec && !add && l.IsRepeat() && l.BaseSlot >= 0 && l.BaseSlot != slot) {
    // A pass just linked to its base shares the base's picture or drawing: nothing to read.
  } else {
    // A repeat pass outside a layout is taken as an ordinary record, its refusal noted.
    if (repeatRec) load.ErrorId = MSG_LOAD_RECORD;
    if (!file) {
      TLayerFileChoice choice;
      if (!AskLayerFile(choice, load.IsLayoutMember())) {
        if (cancelled) *cancelled = choice.Cancelled;
        errorId = choice.Cancelled ? 0 : choice.ErrorId;
        return finish(false);
      }
      file = TImgFile::Open(choice.Path, false);
      if (!file) {
        errorId = MSG_LOAD_CANT_OPEN;
        return finish(false);
      }
      openedHere = true;
      kind = choice.Kind & (LF_RASTER | LF_VECTOR);
      l.Flags = (l.Flags & ~(LF_RASTER | LF_VECTOR)) | kind;
      if (choice.Kind & LYR_FILE_CONVERTED) l.Flags |= LF_CONVERTED;
    }
    if (add) {
      if (!AddLyrSlot(l, insertPos, false, kind)) {
        errorId = MSG_LOAD_NEW_LAYER;
        return finish(false);
      }
      added = true;
    }
    load.File = file.get();
    const bool loaded = (kind & LF_VECTOR) ? LoadVectorLyr(load) : LoadPictureLyr(load);
    // A single document ignores a record that does not fit it.
    if (load.ErrorId == MSG_LOAD_RECORD && !load.IsLayoutMember()) load.ErrorId = 0;
    if (!loaded || load.ErrorId) {
      errorId = load.ErrorId;
      return finish(false);
    }
  }

  tables.SelectMaterialSet(&l);
  if (l.MaterialIndex == -1) l.TakeCurMaterial(-1);
  if (l.IsRaster() && !l.IsRepeat() && !BuildWorkingPictures(load, cancelled)) {
    errorId = load.ErrorId;
    return finish(false);
  }
  return finish(true);
}
