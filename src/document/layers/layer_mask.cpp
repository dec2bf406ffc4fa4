#include "document/layers/layer_mask.h"

#include <cstdio>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/file_info.h"
#include "common/pictures/image_strips.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ready_prompt.h"
#include "common/frame/state_queries.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/frame/ui_services.h"
#include "document/layers/layer_file_names.h"
#include "document/layers/layer_pictures.h"
#include "document/previews/layer_preview.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"

namespace {

constexpr int MSG_SIZE_DIFFERS = 168;
constexpr int MSG_NO_TEMP_MASK = 439;
constexpr int MSG_NOT_A_BITMAP = 442;
constexpr int MSG_MASK_IS_IMAGE = 444;
constexpr int MSG_CANT_OPEN_MASK = 659;
constexpr int TEXT_CREATING_MASK = 446;
constexpr int QUESTION_CLOSE_PASS_MASKS = 422;
constexpr int TEXT_BMP_EXT = 138;
constexpr int TEXT_BMP_FILTER = 140;
constexpr int MSG_COPY_FAILED = 505;
constexpr int TEXT_MASK_COPIED = 506;
// A mask file must hold an 8-bit header, its palette and at least one pixel.
constexpr int64_t MIN_MASK_FILE_SIZE = 1078;

TLayer* RasterBaseOf(TLayer& l) {
  if (!l.IsRepeat()) return &l;
  if (l.BaseSlot < 0 || l.BaseSlot >= MAX_N_LAYERS) return nullptr;
  TLayer& b = gLayers->GetLyr(l.BaseSlot);
  return b.IsUsed() && b.IsRaster() ? &b : nullptr;
}

bool IsCellMethod(const TLayer& l) { return l.Material.MtMode == MT_COMBINED; }

int CellSizeOf(const TLayer& l) { return l.Material.CombM > 1 ? l.Material.CombM : 1; }

bool SameSize(const TImgBuf& a, const TImgBuf& b) {
  return a.Width == b.Width && a.Height == b.Height;
}

// The mask file (or cell mask file for the combined method) that undo exchanges.
const std::string& UndoneMaskFile(const TLayer& l) {
  return IsCellMethod(l) ? l.CellMaskPath : l.MaskPath;
}

// Unmaps both mask buffers and removes the pictures' links to them; the files stay.
void UnmapMaskBufs(TLayer& l) {
  l.Img.SetMask(nullptr, nullptr);
  l.WorkImg.SetMask(nullptr, nullptr);
  l.Mask.AttachFile(nullptr);
  l.CellMask.AttachFile(nullptr);
}

// Writes the mask file at w × h resampled from the mapped cell mask. False when the file
// cannot be written or Escape cancelled (cancelled set).
bool BuildMaskFromCellMask(TLayer& l, int w, int h, bool& cancelled) {
  l.Mask.AttachFile(nullptr);
  auto file = TImgFile::Create(l.MaskPath);
  if (!file || !WriteBmpHeader8(*file, w, h, nullptr)) return false;
  std::FILE* out = file->AppendStream();
  if (!out) return false;
  std::vector<uint8_t> unused;
  const bool ok = ReadImageStrips(l.CellMask.Width, l.CellMask.Height, w, h, out, &cancelled,
                                  l.CellMask, STRIPS_STORED_ORDER, unused);
  return std::fclose(out) == 0 && ok;
}

// The combined method's mask size: the working picture's when it is mapped, else the picture's
// enlarged by the cell size.
void CellMaskTargetSize(const TLayer& l, bool fromWorkImg, int& w, int& h) {
  if (fromWorkImg && l.WorkImg.IsMapped()) {
    w = l.WorkImg.Width;
    h = l.WorkImg.Height;
    return;
  }
  const int64_t n = CellSizeOf(l);
  const int64_t ww = l.Img.Width * n, hh = l.Img.Height * n;
  w = ww > BMP_MAX_SIDE ? BMP_MAX_SIDE + 1 : static_cast<int>(ww);
  h = hh > BMP_MAX_SIDE ? BMP_MAX_SIDE + 1 : static_cast<int>(hh);
}

// Maps the cell mask file and builds the mask from it. 0 or the message id.
int MapCellMaskAndBuild(TLayer& b, bool fromWorkImg, bool& cancelled) {
  int err = 0;
  if (!MapLyrMaskFile(b.CellMask, b.CellMaskPath, &err)) return err ? err : MSG_CANT_OPEN_MASK;
  // The picture reads its mask through the cell mask, cell for cell.
  if (!SameSize(b.CellMask, b.Img)) return MSG_SIZE_DIFFERS;
  int w = 0, h = 0;
  CellMaskTargetSize(b, fromWorkImg, w, h);
  if (!BuildMaskFromCellMask(b, w, h, cancelled)) return cancelled ? 0 : MSG_CANT_OPEN_MASK;
  return 0;
}

// Maps the mask file, checks it against the picture and thins it. 0 or the message id.
int MapMaskAndDither(TLayer& b, bool& cancelled) {
  if (GetFileSize64(b.MaskPath) < MIN_MASK_FILE_SIZE) return MSG_NOT_A_BITMAP;
  int err = 0;
  if (!MapLyrMaskFile(b.Mask, b.MaskPath, &err)) return err ? err : MSG_NO_TEMP_MASK;
  const TImgBuf* picture = GetLyrImgBuf(b.Slot);
  if (!picture || !SameSize(*picture, b.Mask)) return MSG_SIZE_DIFFERS;
  if (!DitherLyrMask(*picture, b.Mask, &cancelled)) return cancelled ? 0 : MSG_NO_TEMP_MASK;
  return 0;
}

// Builds the base's mask from the chosen file; the path where the mask now lives goes to
// maskSrc. In a layout that is the layer file's own mask name, which takes the chosen file only
// once the mask has opened, so a refused file never replaces the layout's mask. 0 or the
// message id (0 too when cancelled).
int BuildMask(TLayer& b, const std::string& chosen, std::string& maskSrc, bool& cancelled) {
  if (IsSameFile(chosen, b.SrcPath)) return MSG_MASK_IS_IMAGE;
  maskSrc = chosen;
  const bool inLayout = gLayers->IsLayout && !b.SrcPath.empty();
  if (inLayout) {
    MakeMaskFileName(maskSrc, b.SrcPath);
    // A layer file that is itself named as a mask would be overwritten by its own mask.
    if (IsSameFile(maskSrc, b.SrcPath)) return MSG_MASK_IS_IMAGE;
  }
  if (IsCellMethod(b)) {
    if (!CopyWorkingFile(chosen, b.CellMaskPath)) return MSG_CANT_OPEN_MASK;
    if (const int msg = MapCellMaskAndBuild(b, false, cancelled); msg || cancelled) return msg;
  } else if (!CopyWorkingFile(chosen, b.MaskPath)) {
    return MSG_CANT_OPEN_MASK;
  }
  if (const int msg = MapMaskAndDither(b, cancelled); msg || cancelled) return msg;
  if (inLayout && !CopyLyrFile(chosen, maskSrc)) return MSG_CANT_OPEN_MASK;
  return 0;
}

// The mask's undo state: 0 none, 1 open and off, 2 on, 3 on and inverted.
uint8_t MaskUndoState(const TLayer& l) {
  if (!l.Mask.IsMapped()) return MASK_UNDO_NONE;
  if (!l.MaskState.IsMaskOn) return MASK_UNDO_OFF;
  return l.MaskState.MaskMode == 1 ? MASK_UNDO_INVERTED : MASK_UNDO_ON;
}

void SetMaskSwitches(TLayer& l, uint8_t state) {
  l.MaskState.IsMaskOn = state == MASK_UNDO_ON || state == MASK_UNDO_INVERTED ? 1 : 0;
  l.MaskState.MaskMode = state == MASK_UNDO_INVERTED ? 1 : 0;
}

void ShareWithPasses(TLayer& b) {
  for (TLayer* p = FindRepeatPass(b.Slot, -1); p; p = FindRepeatPass(b.Slot, p->Slot)) {
    p->ShareBaseMask(b);
    p->DropPreview(true);
  }
}

}  // namespace

void LinkLyrMask(TLayer& l) {
  const TImgBuf& forPicture = IsCellMethod(l) ? l.CellMask : l.Mask;
  const bool pictureFits = l.Img.IsMapped() && SameSize(l.Img, forPicture);
  l.Img.SetMask(pictureFits ? &forPicture : nullptr, &l.MaskState);
  const bool workFits = l.WorkImg.IsMapped() && SameSize(l.WorkImg, l.Mask);
  l.WorkImg.SetMask(workFits ? &l.Mask : nullptr, &l.MaskState);
}

void TLayer::CloseMaskBufs(bool deleteSource) {
  UnmapMaskBufs(*this);
  if (!IsRepeat()) {
    DeleteLyrFile(MaskPath);
    DeleteLyrFile(CellMaskPath);
    if (deleteSource && !MaskSrcPath.empty()) {
      // Only the mask file the layer keeps beside its own file, never a file it was read from.
      std::string own;
      MakeMaskFileName(own, SrcPath);
      if (own == MaskSrcPath && !IsSameFile(own, SrcPath)) DeleteLyrFile(MaskSrcPath);
    }
  }
  MaskSrcPath.clear();
}

int CloseLyrMask(int slot, bool ask, bool deleteSource, bool refresh) {
  if (!gLayers) return 0;
  if (slot == -1) slot = gLayers->CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return 0;
  TLayer& l = gLayers->GetLyr(slot);
  if (!l.IsRaster()) return 0;
  TLayer* b = RasterBaseOf(l);
  if (!b) return 0;
  if (ask && l.Mask.IsMapped() && FindRepeatPass(b->Slot, -1) &&
      YesNoDialogId(QUESTION_CLOSE_PASS_MASKS, STR_CAPTION_WARNING,
                    MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) == IDCANCEL)
    return 0;
  // The stone preview may read through the mask that goes: it is stopped first, and the mask
  // stays while it cannot be.
  if (b->Mask.IsMapped() && !StonePreviewServices().StopStonePreview()) return 0;
  b->CloseMaskBufs(deleteSource);
  b->DropPreview(refresh);
  for (TLayer* p = FindRepeatPass(b->Slot, -1); p; p = FindRepeatPass(b->Slot, p->Slot)) {
    p->CloseMaskBufs(deleteSource);
    p->DropPreview(refresh);
  }
  gLayers->SetDrawKey(b->Slot, false, -1);
  return 1;
}

int OpenLyrMask(int slot, unsigned flags, const std::string& path, int* messageId,
                bool* cancelled) {
  if (messageId) *messageId = 0;
  if (cancelled) *cancelled = false;
  TLayer* l = GetRasterLyr(slot);
  if (!l || !l->Img.IsMapped()) return 0;
  TLayer* b = RasterBaseOf(*l);
  if (!b) return 0;
  const bool closing = (flags & MASK_CLOSE) != 0;
  if (!CloseLyrMask(l->Slot, !(flags & MASK_NO_ASK), gLayers->IsLayout && closing, true)) {
    if (cancelled) *cancelled = true;
    return 0;
  }
  if (closing) {
    b->MaskState = {};
    l->MaskState = {};
    return 1;
  }

  std::string chosen = path;
  if (chosen.empty()) {
    TFileDialogRequest req;
    req.DefaultExt = LoadStr(TEXT_BMP_EXT);
    req.Filter = LoadStr(TEXT_BMP_FILTER);
    if (!Ui().FileDialog(req) || req.FileName.empty()) {
      if (cancelled) *cancelled = true;
      return 0;
    }
    chosen = req.FileName;
  }

  IViewServices& s = ViewServices();
  s.SetWaitCursor(true);
  Ui().SetStatusText(LoadStr(TEXT_CREATING_MASK));
  const int32_t wasOn = b->MaskState.IsMaskOn;
  b->MaskState.IsMaskOn = 1;
  bool wasCancelled = false;
  std::string maskSrc;
  const int msg = BuildMask(*b, chosen, maskSrc, wasCancelled);
  const bool ok = msg == 0 && !wasCancelled;
  Ui().SetProgress(0);
  ShowReadyPrompt();
  s.SetWaitCursor(false);

  if (ok) {
    b->MaskState.IsMaskOn = wasOn;
    b->MaskSrcPath = maskSrc;
    LinkLyrMask(*b);
    b->DropPreview(true);
    ShareWithPasses(*b);
  } else {
    if ((flags & MASK_SHOW_ERROR) && msg)
      ErrorWinStr(LoadStr(msg) + ";\n(" + l->SrcPath + ")", STR_CAPTION_ERROR);
    b->CloseMaskBufs(false);
    b->MaskState = {};
  }
  gLayers->SetDrawKey(b->Slot, false, -1);
  if (flags & MASK_REFRESH) OnLyrMaskChanged(b->Slot);
  if (messageId) *messageId = msg;
  if (cancelled) *cancelled = wasCancelled;
  return ok ? 1 : 0;
}

int ReloadLyrImages(int slot, const std::string& newMaskPath, bool undo, bool toOpenFile,
                    bool keepState) {
  TLayer* l = GetRasterLyr(slot);
  if (!l || l->IsRepeat()) return 0;
  TUndoSlot& entry = GetUndoSlot(l->Slot);
  const uint8_t state = MaskUndoState(*l);
  UnmapMaskBufs(*l);
  const std::string& maskFile = UndoneMaskFile(*l);

  if (!undo) {
    if (!keepState) {
      entry.MaskState = state;
      if (state != MASK_UNDO_NONE)
        MoveLyrFile(maskFile, entry.UndoMaskPath);
      else
        DeleteLyrFile(entry.UndoMaskPath);
    }
    if (!newMaskPath.empty() && !IsSameFile(newMaskPath, maskFile)) {
      DeleteLyrFile(maskFile);
      MoveLyrFile(newMaskPath, maskFile);
    }
  } else if (toOpenFile) {
    const std::string openCopy = GetCfgDataPath("imgusm.kwv");
    if (FileExists(openCopy)) CopyLyrFile(openCopy, maskFile);
    DeleteLyrFile(entry.UndoMaskPath);
  } else {
    const std::string swap = GetCfgDataPath("imgxm.kwv");
    const bool hadUndo = FileExists(entry.UndoMaskPath);
    DeleteLyrFile(swap);
    if (FileExists(maskFile)) MoveLyrFile(maskFile, swap);
    if (hadUndo) MoveLyrFile(entry.UndoMaskPath, maskFile);
    if (FileExists(swap)) MoveLyrFile(swap, entry.UndoMaskPath);
    SetMaskSwitches(*l, entry.MaskState);
    // Redo must bring back the state undo replaced.
    entry.MaskState = state;
    if (!hadUndo) {
      ShareWithPasses(*l);
      return 1;
    }
  }

  if (!FileExists(maskFile)) {
    l->MaskState = {};
    ShareWithPasses(*l);
    return 1;
  }
  bool cancelled = false;
  int msg = IsCellMethod(*l) ? MapCellMaskAndBuild(*l, true, cancelled) : 0;
  if (msg == 0 && !cancelled) msg = MapMaskAndDither(*l, cancelled);
  const bool ok = msg == 0 && !cancelled;
  if (ok) {
    LinkLyrMask(*l);
  } else {
    UnmapMaskBufs(*l);
    l->MaskState = {};
  }
  ShareWithPasses(*l);
  return ok ? 1 : 0;
}

void OnLyrMaskChanged(int slot) {
  TLayer* l = GetRasterLyr(slot);
  if (!l) return;
  IPictContourServices& s = PictContourServices();
  if (l->Slot == gLayers->CurSlot) {
    StonePreviewServices().StopStonePreview();
    if (IsStone()) {
      s.UpdatePictContour(PICT_CONTOUR_REBUILD);
    } else {
      TraceServices().CheckIfBmpTraceExists(1, -1);
      StonePreviewServices().SetStonePreviewDirty(2);  // a full rebuild
    }
  }
  RebuildLyrPreview(*l);
  ViewServices().UpdateView(4);
}

void SaveLyrMask(int slot) {
  TLayer* l = GetRasterLyr(slot);
  if (!l || !l->Mask.IsMapped()) return;
  TFileDialogRequest req;
  req.Save = true;
  req.DefaultExt = LoadStr(TEXT_BMP_EXT);
  req.Filter = LoadStr(TEXT_BMP_FILTER);
  req.FileName = l->MaskSrcPath;
  if (!Ui().FileDialog(req) || req.FileName.empty()) return;
  const std::string path = req.FileName;
  if (IsSameFile(path, l->MaskSrcPath)) return;
  if (!CopyLyrFile(l->MaskSrcPath, path)) {
    ErrorWinId(MSG_COPY_FAILED, STR_CAPTION_ERROR);
    return;
  }
  // A failure has shown its own message.
  if (OpenLyrMask(l->Slot, MASK_SHOW_ERROR | MASK_NO_ASK, path, nullptr, nullptr))
    Ui().SetStatusText(FormatPathText(TEXT_MASK_COPIED, path));
}
