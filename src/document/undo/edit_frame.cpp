#include "document/undo/edit_frame.h"

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/seams/document_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"
#include "document/undo/undo_redo.h"
#include "document/working_picture/load_layer_image.h"

namespace {

constexpr int MSG_PROCESSING_ERROR = 739;

std::string DocWorkFileName(const char* name) {
  std::string n = name;
  MakeCfgFileName(n);
  return GetDataPath(n);
}

// The mask file undo exchanges: the combined method's cell mask, else the mask.
const std::string& ExchangedMaskFile(const TLayer& l) {
  return l.Material.MtMode == MT_COMBINED ? l.CellMaskPath : l.MaskPath;
}

uint8_t MaskUndoStateOf(const TLayer& l) {
  if (!l.Mask.IsMapped()) return MASK_UNDO_NONE;
  if (!l.MaskState.IsMaskOn) return MASK_UNDO_OFF;
  return l.MaskState.MaskMode == 1 ? MASK_UNDO_INVERTED : MASK_UNDO_ON;
}

bool TakeFile(const std::string& from, const std::string& to, bool keep) {
  return keep ? CopyLyrFile(from, to) : MoveLyrFile(from, to);
}

// The picture file changes places with the undo copy; the new file (or a copy of the old one)
// takes the layer's name. A failed step puts the old picture back.
bool ExchangePicture(TLayer& l, TUndoSlot& e, const std::string& picture, bool keep) {
  DeleteLyrFile(e.UndoImgPath);
  if (picture.empty()) return CopyUndoFile(l.ImgPath, e.UndoImgPath);
  if (!MoveLyrFile(l.ImgPath, e.UndoImgPath)) return false;
  if (TakeFile(picture, l.ImgPath, keep)) return true;
  MoveLyrFile(e.UndoImgPath, l.ImgPath);
  return false;
}

int CommitRaster(TLayer& l, const std::string& picture, const std::string& mask, bool keep) {
  TUndoSlot& e = GetUndoSlot(l.Slot);
  LoadLayerImage(l.Slot, false, nullptr, 0);
  ViewServices().ReleaseLayerImage(l.Slot);
  l.Img.AttachFile(nullptr);
  e.X = l.X;
  e.Y = l.Y;
  e.MaskState = MaskUndoStateOf(l);
  const bool exchanged = ExchangePicture(l, e, picture, keep);
  const bool mapped = MapLyrFile(l.Img, l.ImgPath);
  if (exchanged && !mapped && !picture.empty()) {
    // A new picture that cannot be mapped gives way to the old one.
    DeleteLyrFile(l.ImgPath);
    MoveLyrFile(e.UndoImgPath, l.ImgPath);
    MapLyrFile(l.Img, l.ImgPath);
  }
  bool maskOk = true;
  if (exchanged && mapped) {
    gUndo.TouchedMask |= 1u << l.Slot;
    const bool maskFits = l.Mask.Width == l.Img.Width && l.Mask.Height == l.Img.Height;
    if (mask.empty() && e.MaskState != MASK_UNDO_NONE && !maskFits) {
      // A mask of the old size cannot mask the new picture: it goes into the undo slot and
      // comes back with the old picture.
      maskOk = ReloadLyrImages(l.Slot, std::string(), false, false, false) != 0;
    } else if (mask.empty()) {
      // The mask stays; undo exchanges it with its undo copy, which must hold the same.
      if (e.MaskState != MASK_UNDO_NONE)
        maskOk = CopyUndoFile(ExchangedMaskFile(l), e.UndoMaskPath);
    } else {
      // The mask is taken through a name of the document's own, so that the caller's file is
      // kept or moved as asked and the mask exchange may move it.
      const std::string swap = DocWorkFileName("imgxm.kwv");
      maskOk =
          TakeFile(mask, swap, keep) && ReloadLyrImages(l.Slot, swap, false, false, false) != 0;
    }
  }
  l.DropPreview(true);
  gLayers->PreviewChangedMask |= 1u << l.Slot;
  if (l.Img.IsMapped()) LoadLayerImage(l.Slot, true, nullptr, LYR_IMAGE_KEEP_PREVIEW);
  return exchanged && mapped && maskOk ? 1 : 0;
}

}  // namespace

std::string UndoScratchFile() { return DocWorkFileName("imgxu.kwv"); }

void BeginUndoableOp(int opId) {
  gUndo.Clear();
  gUndo.Begin(opId);
  TraceServices().StopTraceCalc();
  StonePreviewServices().StopStonePreview();
  const std::string prompt = LoadStr(opId);
  if (!prompt.empty()) Ui().SetStatusText(prompt);
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
}

int CommitLayerEdit(TLayer& l, const std::string& picture, const std::string& mask, bool keep) {
  if (!l.IsUsed() || l.IsRepeat()) return 0;
  int ok = 0;
  if (l.IsRaster()) {
    ok = CommitRaster(l, picture, mask, keep);
  } else if (l.IsVector()) {
    TUndoSlot& e = GetUndoSlot(l.Slot);
    DeleteLyrFile(e.UndoImgPath);
    e.X = l.X;
    e.Y = l.Y;
    ok = MoveLyrFile(UndoScratchFile(), e.UndoImgPath) ? 1 : 0;
    if (ok) gUndo.TouchedMask |= 1u << l.Slot;
  }
  if (!ok) {
    ErrorWinId(MSG_PROCESSING_ERROR, STR_CAPTION_ERROR);
    return 0;
  }
  gLayers->SetModified(-l.Slot, true, true, true);
  return 1;
}

void EndEditMode(bool ok) {
  if (!ok)
    UndoRedo(false, true);
  else
    PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
  DocumentServices().UpdateTitle();
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  if (gLayers && gLayers->HasLayers() && !IsStone()) {
    TraceServices().CheckIfBmpTraceExists(1, -1);
    StonePreviewServices().SetStonePreviewDirty(2);
  }
}
