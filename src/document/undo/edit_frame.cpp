#include "document/undo/edit_frame.h"

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/ready_prompt.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "document/layers/view_layer.h"
#include "document/seams/document_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"
#include "document/undo/undo_redo.h"
#include "document/working_picture/load_layer_image.h"
#include "raster/pictures/img_file.h"

namespace {

constexpr int MSG_PROCESSING_ERROR = 739;

// The mask file undo exchanges: the combined method's cell mask, else the mask.
const std::string& ExchangedMaskFile(const TLayer& l) {
  return l.Material.MtMode == MT_COMBINED ? l.CellMaskPath : l.MaskPath;
}

// The mask of the picture's own size: the combined method's cell mask (its mask has the
// enlarged working picture's size), else the mask.
const TImgBuf& PictureSizedMask(const TLayer& l) {
  return l.Material.MtMode == MT_COMBINED ? l.CellMask : l.Mask;
}

uint8_t MaskUndoStateOf(const TLayer& l) {
  if (!l.Mask.IsMapped()) return MASK_UNDO_NONE;
  if (!l.MaskState.IsMaskOn) return MASK_UNDO_OFF;
  return l.MaskState.MaskMode == 1 ? MASK_UNDO_INVERTED : MASK_UNDO_ON;
}

bool TakeFile(const std::string& from, const std::string& to, bool keep) {
  if (IsSameFile(from, to)) return true;
  return keep ? CopyLyrFile(from, to) : MoveLyrFile(from, to);
}

// A committed picture is a whole number of 4-byte words long, as the program's pictures are.
bool PadPictureFile(const std::string& path) {
  std::unique_ptr<TImgFile> file = TImgFile::Open(path, true);
  return file && PadFileTo4(*file);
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

// The layer's mask after its picture changed: a new one installed, the old one kept or, when
// it no longer fits the picture, put into the undo slot to come back with the old picture.
bool CommitMask(TLayer& l, TUndoSlot& e, const std::string& mask, bool keep) {
  const TImgBuf& kept = PictureSizedMask(l);
  const bool maskFits = kept.Width == l.Img.Width && kept.Height == l.Img.Height;
  if (mask.empty() && e.MaskState != MASK_UNDO_NONE && !maskFits)
    return ReloadLyrImages(l.Slot, std::string(), false, false, false) != 0;
  if (mask.empty()) {
    // The mask stays; undo exchanges it with its undo copy, which must hold the same.
    return e.MaskState == MASK_UNDO_NONE || CopyUndoFile(ExchangedMaskFile(l), e.UndoMaskPath);
  }
  // The mask is taken through a name of the document's own, so that the caller's file is kept
  // or moved as asked and the mask exchange may move it.
  const std::string swap = EditMaskFile();
  return PadPictureFile(mask) && TakeFile(mask, swap, keep) &&
         ReloadLyrImages(l.Slot, swap, false, false, false) != 0;
}

int CommitRaster(TLayer& l, const std::string& picture, const std::string& mask, bool keep) {
  TUndoSlot& e = GetUndoSlot(l.Slot);
  if (!picture.empty() && !PadPictureFile(picture)) return 0;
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
  const bool ok = exchanged && mapped;
  if (ok) {
    gUndo.TouchedMask |= 1u << l.Slot;
    // A paste rectangle remembered for the old picture says nothing about the new one.
    if (!picture.empty()) l.SrcOfsX = l.SrcOfsY = -1;
    if (!IsStone() && l.Slot == gLayers->CurSlot) ViewServices().SetViewBmpHeader(l);
  }
  // A mask is thinned against the working picture, and the combined method's is made at its
  // size: the working picture is built from the new picture before the mask comes in.
  const int newMask = ok && !mask.empty() ? LYR_IMAGE_MASK_REPLACED : 0;
  if (l.Img.IsMapped()) LoadLayerImage(l.Slot, true, nullptr, LYR_IMAGE_KEEP_PREVIEW | newMask);
  const bool maskOk = ok && CommitMask(l, e, mask, keep);
  l.DropPreview(true);
  gLayers->PreviewChangedMask |= 1u << l.Slot;
  return ok && maskOk ? 1 : 0;
}

int CommitVector(TLayer& l) {
  TUndoSlot& e = GetUndoSlot(l.Slot);
  DeleteLyrFile(e.UndoImgPath);
  e.X = l.X;
  e.Y = l.Y;
  if (!MoveLyrFile(UndoScratchFile(), e.UndoImgPath)) return 0;
  gUndo.TouchedMask |= 1u << l.Slot;
  return 1;
}

// The slot the trace and the stone preview work on: the layer of a running job, else the
// current layer.
int TracedSlot() {
  const int busy = GetBusyLyrSlot();
  return busy >= 0 ? busy : gLayers->CurSlot;
}

}  // namespace

std::string EditPictureFile() { return GetCfgDataPath("imgx.kwv"); }

std::string EditMaskFile() { return GetCfgDataPath("imgxm.kwv"); }

std::string UndoScratchFile() { return GetCfgDataPath("imgxu.kwv"); }

bool BeginUndoableOp(int opId, const TLayer* layer) {
  const bool stop = !layer || layer->Slot == TracedSlot();
  if (stop && !TraceServices().StopTraceCalc()) return false;
  if (stop && !StonePreviewServices().StopStonePreview()) return false;
  gUndo.Begin(opId);
  const std::string prompt = LoadStr(opId);
  if (!prompt.empty()) Ui().SetStatusText(prompt);
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  return true;
}

int CommitLayerEdit(TLayer& l, const std::string& picture, const std::string& mask, bool keep,
                    const TRect* area) {
  if (!l.IsUsed() || l.IsRepeat()) return 0;
  int ok = 0;
  if (l.IsRaster())
    ok = CommitRaster(l, picture, mask, keep);
  else if (l.IsVector())
    ok = CommitVector(l);
  if (ok) {
    RedrawLyrArea(l.Slot, area, false);
    gLayers->SetModified(-l.Slot, true, true, true);
  } else if (l.IsRaster()) {
    ErrorWinId(MSG_PROCESSING_ERROR, STR_CAPTION_ERROR);
  }
  gLayers->InvalidateLyrFrames(&l);
  return ok;
}

void EndEditMode(bool ok) {
  if (!ok)
    UndoRedo(false, true);
  else
    PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
  gUndo.IsRedo = 0;
  Ui().SetProgress(0);
  ShowReadyPrompt();
  DocumentServices().UpdateTitle();
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
  if (!gLayers || IsStone() || !gLayers->HasLayers()) return;
  TraceServices().CheckIfBmpTraceExists(1, -1);
  StonePreviewServices().SetStonePreviewDirty(2);
  const TLayer* cur = gLayers->GetLyrAt(-1);
  if (!gLayers->IsLayout && cur && (cur->X > 0 || cur->Y > 0) && gMainFrame)
    gMainFrame->SetStoneOfsChanged();
}
