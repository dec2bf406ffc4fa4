#include "document/undo/undo_redo.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <utility>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/file_info.h"
#include "common/files/regular_file.h"
#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/motion/timer_periods.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/layers/undo_slot.h"
#include "document/previews/layer_preview.h"
#include "document/seams/document_services.h"
#include "document/seams/material_table_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"
#include "document/vectors/kvx_file.h"
#include "document/working_picture/load_layer_image.h"

namespace {

void ExchangePos(TLayer& l, TUndoSlot& e) {
  std::swap(l.X, e.X);
  std::swap(l.Y, e.Y);
}

void MarkModified(TLayer& l) {
  const uint32_t bit = 1u << l.Slot;
  gLayers->ModifiedMask |= bit;
  gLayers->SaveMask |= bit;
}

// The selection rectangle belonged to this layer (or to the whole layout): the view takes the
// recorded one back and the record keeps the one shown before the exchange.
void ExchangeSelection(TUndo& u, int slot, bool toOpenFile, const TRect& kept) {
  if (u.SelLayer != slot && u.SelLayer != -2) return;
  // The removed selection kept for Reselect belonged to the state undone.
  if (gDoc) gDoc->Rect = {};
  IViewServices& v = ViewServices();
  v.ClearSelectionRect();
  if (toOpenFile)
    u.SelRect = {};
  else
    v.SetSelectionRect(u.SelRect, u.SelLayer);
  u.SelRect = kept;
}

bool ReadPathFile(std::shared_ptr<TVecPath>& holder, const std::string& file) {
  const int fd = OpenRegularFile(file, false);
  if (fd < 0) return false;
  const bool ok = ReadVecPath(holder, fd) != 0;
  close(fd);
  return ok;
}

void ExchangeVector(TLayer& l, TUndoSlot& e, const std::string& file, bool toOpenFile) {
  // The third name through which the drawing changes places with its undo copy.
  const std::string swap = GetCfgDataPath("imgxu.kwv");
  DeleteLyrFile(swap);
  if (MoveLyrFile(file, swap)) {
    if (toOpenFile)
      DeleteLyrFile(e.UndoImgPath);
    else
      SaveVecPath(l.VecPath.get(), e.UndoImgPath);
    std::shared_ptr<TVecPath> path;
    if (ReadPathFile(path, swap)) {
      l.VecPath = path;
      const TRectF b = GetVecPathBounds(*path);
      l.VecX = b.x;
      l.VecY = b.y;
      l.VecW = b.width;
      l.VecH = b.height;
    }
  }
  DeleteLyrFile(swap);
  RebuildLyrPreview(l);
  if (toOpenFile) {
    l.X = l.Y = 0;
    e.X = e.Y = 0;
    l.ResetVecView();
  } else {
    ExchangePos(l, e);
    if (!IsStone()) l.SaveVecView(0);
    TVecView& v = l.VecView;
    std::swap(v.Top, e.ListTop);
    std::swap(v.Cursor, e.ListCursor);
    std::swap(v.SelBegin, e.SelFirst);
    std::swap(v.SelEnd, e.SelLast);
    std::swap(v.Camera, e.Camera);
    const uint32_t colour = e.Color;
    e.Color = l.Color;
    l.SetColor(colour);
  }
  MarkModified(l);
  CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION);
}

// Picture -> swap name, undo copy -> picture, swap name -> undo copy; a step that fails puts
// the files back, so that the layer keeps its picture. False then.
bool RotatePictureFiles(const std::string& picture, const std::string& undo) {
  // The third name through which the drawing changes places with its undo copy.
  const std::string swap = GetCfgDataPath("imgxu.kwv");
  DeleteLyrFile(swap);
  if (!MoveLyrFile(picture, swap)) return false;
  if (!MoveLyrFile(undo, picture)) {
    MoveLyrFile(swap, picture);
    return false;
  }
  if (!MoveLyrFile(swap, undo)) {
    MoveLyrFile(picture, undo);
    MoveLyrFile(swap, picture);
    return false;
  }
  return true;
}

// "Change image step" exchanged the material's step and frequency; the feed follows them, and
// the material is compared with its table entry again and marked edited.
void ExchangeStep(TUndo& u, TLayer& l) {
  TMaterial& m = l.Material;
  if (m.CpStep == u.SavedStep) return;
  std::swap(m.CpStep, u.SavedStep);
  std::swap(m.F, u.SavedFreq);
  m.V = FreqToFeed(m.F, m.CpStep);
  MaterialTableServices().FindLayerMaterial(l.Slot);
  PanelServices().SetCurMaterialIndex(1);
}

void ExchangeRaster(TUndo& u, TLayer& l, TUndoSlot& e, bool toOpenFile) {
  TLayers& t = *gLayers;
  // The working picture goes before its source changes places and is built from the one that
  // comes back.
  LoadLayerImage(l.Slot, false, nullptr, 0);
  ViewServices().ReleaseLayerImage(l.Slot);
  l.Img.AttachFile(nullptr);
  bool exchanged = true;
  if (toOpenFile) {
    exchanged = CopyLyrFile(u.OpenFileCopy, l.ImgPath);
    if (exchanged) DeleteLyrFile(e.UndoImgPath);
  } else {
    exchanged = RotatePictureFiles(l.ImgPath, e.UndoImgPath);
  }
  if (exchanged) MarkModified(l);
  const bool step = u.OpId == UNDO_OP_CHANGE_STEP;
  const bool swapped = MapLyrFile(l.Img, l.ImgPath) && exchanged;
  if (swapped) {
    if (!IsStone() && l.Slot == t.CurSlot) ViewServices().SetViewBmpHeader(l);
    if (toOpenFile) {
      l.X = l.Y = 0;
      e.X = e.Y = 0;
    } else {
      ExchangePos(l, e);
    }
    if (step) ExchangeStep(u, l);
  }
  // Whichever picture the layer holds now, exchanged or kept, gets its working picture back,
  // before the mask that comes back with an exchanged picture: that mask is thinned against the
  // working picture and, for the combined method, made at its size.
  if (l.Img.IsMapped())
    LoadLayerImage(l.Slot, true, nullptr,
                   LYR_IMAGE_KEEP_PREVIEW | (swapped ? LYR_IMAGE_MASK_REPLACED : 0));
  if (swapped) {
    ReloadLyrImages(l.Slot, std::string(), true, toOpenFile, false);
    l.DropPreview(true);
    t.PreviewChangedMask |= 1u << l.Slot;
  }
  CopyLyrToRepeatPasses(l, step ? REPEAT_COPY_POSITION | REPEAT_COPY_STEP : REPEAT_COPY_POSITION);
}

void ExchangeTouched(TUndo& u, uint32_t touched, bool toOpenFile, const TRect& kept) {
  TLayers& t = *gLayers;
  if (toOpenFile) ViewServices().ClearSelectionRect();
  for (int s = 0; s < MAX_N_LAYERS; ++s) {
    if (!(touched & (1u << s))) continue;
    TLayer& l = t.GetLyr(s);
    TUndoSlot& e = GetUndoSlot(s);
    t.InvalidateLyrFrames(&l);
    if (u.OpId == UNDO_OP_MOVE) {
      ExchangePos(l, e);
    } else if (!l.IsRepeat()) {
      const std::string& file = toOpenFile ? u.OpenFileCopy : e.UndoImgPath;
      if (!FileExists(file)) {
        ExchangePos(l, e);
        CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION);
      } else if (l.IsVector())
        ExchangeVector(l, e, file, toOpenFile);
      else
        ExchangeRaster(u, l, e, toOpenFile);
    }
    ExchangeSelection(u, s, toOpenFile, kept);
  }
}

// Re-creates a list's snapshots from the last to the first, each at its display position.
void Recreate(TUndo& u, int list, bool toOpenFile, const TRect& kept) {
  for (int i = u.Lists[static_cast<size_t>(list)].Count - 1; i >= 0; --i) {
    const int slot = u.RestoreLyr(i, list);
    if (slot >= 0) ExchangeSelection(u, slot, toOpenFile, kept);
  }
  LinkRepeatPasses();
}

// Deletes the layer at each of a list's display positions, from the first to the last.
void Remove(const TUndo& u, int list) {
  const TUndoList& l = u.Lists[static_cast<size_t>(list)];
  for (int i = 0; i < l.Count; ++i)
    gLayers->DeleteLyrAt(l.Lyrs[static_cast<size_t>(i)].Rec.InsertPos, true);
}

// The record's current layer and selection become the table's; the record keeps the table's.
void RestoreCurrentAndSelection(TUndo& u, uint32_t keptMask) {
  TLayers& t = *gLayers;
  const int slot = u.Slot == -1 ? t.CurSlot : u.Slot;
  if (slot >= 0 && slot < MAX_N_LAYERS && t.GetLyr(slot).IsUsed())
    t.SetCurLyr(t.GetLyrPos(slot), true);
  else
    t.SetCurLyr(0, true);
  if (t.HasLayers()) {
    t.SelMask = 0;
    t.SetImgFrameLyrs();
    const uint32_t existing = t.Count >= 32 ? ALL_LAYERS_MASK : (1u << t.Count) - 1;
    if (u.SelMask & existing) {
      t.SelectLyrs(u.SelMask & existing, true, false);
      t.SetImgFrameLyrs();
    }
  }
  u.SelMask = keptMask;
}

}  // namespace

void UndoRedo(bool toOpenFile, bool clearAfter) {
  TUndo& u = gUndo;
  if (!u.HasRecord()) return;
  // The trace and stone preview threads read the layers' pictures: while one cannot be stopped
  // (its message has been shown), nothing is exchanged and the record stays for a later try.
  if (!TraceServices().StopTraceCalc() || !StonePreviewServices().StopStonePreview()) return;
  TLayers& t = *gLayers;
  const TRect keptRect = gMainFrame->GetSelectionRect();
  const uint32_t keptMask = t.SelMask;

  if (t.IsLayout) {
    if (u.IsRedo == 0)
      Recreate(u, UNDO_REMOVED, toOpenFile, keptRect);
    else
      Remove(u, UNDO_REMOVED);
    if (u.IsRedo == 0)
      Remove(u, UNDO_ADDED);
    else
      Recreate(u, UNDO_ADDED, toOpenFile, keptRect);
  }

  uint32_t touched = 0;
  for (int s = 0; s < MAX_N_LAYERS; ++s)
    if ((u.TouchedMask & (1u << s)) && t.GetLyr(s).IsUsed()) touched |= 1u << s;
  if (touched) ExchangeTouched(u, touched, toOpenFile, keptRect);

  if (clearAfter) {
    u.Clear();
    u.IsRedo = 0;
    PlaceImgFrameLyrs();
    return;
  }
  RestoreCurrentAndSelection(u, keptMask);
  if (IsStone()) {
    PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD);
    t.SetImgFrameLyrs();
  } else {
    TraceServices().CheckIfBmpTraceExists(1, -1);
    StonePreviewServices().SetStonePreviewDirty(2);
  }
  u.IsRedo = toOpenFile ? 0 : (u.IsRedo ^ 1);
  DocumentServices().UpdateTitle();
  // The layers come back, go or change their masks: each slot is keyed again from what it holds
  // now, since the layout view draws only keyed layers.
  t.ResetDrawKeys();
  for (int s = 0; s < MAX_N_LAYERS; ++s) t.SetDrawKey(s, s == MAX_N_LAYERS - 1, -1);
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL_AND_ENABLE);
}
