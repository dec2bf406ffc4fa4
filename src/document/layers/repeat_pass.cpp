/*
 * Ties repeat passes to the layer whose picture or drawing they engrave again. LinkRepeatPass
 * makes the tie: it sets both base slots, copies the paths and shares the buffers, so later calls
 * can find the group by slot. After a change of the base, CopyLyrToRepeatPasses runs TakeBaseData
 * on each pass and adds the parts asked for. LinkRepeatPasses rebuilds the ties of a loaded table
 * from the source paths, and DeleteRepeatPasses removes a base's passes, saving each for undo
 * first.
 */
#include "document/layers/repeat_pass.h"

#include <mutex>
#include <string>

#include "common/options/options_record.h"
#include "common/frame/state_queries.h"
#include "common/texts/string_table.h"
#include "document/layers/layer.h"
#include "document/layers/layer_file_names.h"
#include "document/seams/frame_set_services.h"
#include "document/seams/undo_services.h"
#include "document/seams/view_services.h"
#include "document/previews/layer_preview.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"

namespace {

constexpr int BACKGROUND_NAME = 218;

// The picture buffers become copies of the base's that own no mapping; a copy with a mask link
// applies the mask by the pass's own switches.
void ShareBaseBufs(TLayer& pass, const TLayer& base) {
  TImgBuf* const own[] = {&pass.Img, &pass.WorkImg, &pass.Mask, &pass.CellMask};
  const TImgBuf* const from[] = {&base.Img, &base.WorkImg, &base.Mask, &base.CellMask};
  for (size_t i = 0; i < 4; ++i) {
    own[i]->ShareFrom(*from[i]);
    if (own[i]->MaskBuf) own[i]->MaskOwner = &pass.MaskState;
  }
}

void TakeBaseDrawing(TLayer& pass, const TLayer& base) {
  pass.VecPath = base.VecPath;
  pass.VecX = base.VecX;
  pass.VecY = base.VecY;
  pass.VecW = base.VecW;
  pass.VecH = base.VecH;
  pass.PreviewScale = base.PreviewScale;
}

// The base of a used repeat pass of the table, or null.
TLayer* PassBase(TLayer& pass) {
  if (!gLayers || !pass.IsUsed() || !pass.IsRepeat()) return nullptr;
  const int b = pass.BaseSlot;
  if (b < 0 || b >= MAX_N_LAYERS || b == pass.Slot) return nullptr;
  TLayer& base = gLayers->GetLyr(b);
  return base.IsUsed() ? &base : nullptr;
}

// Only A to Z are folded, by adding 0x20 ('A' 0x41 becomes 'a' 0x61); every other byte, accented
// letters included, must match exactly.
bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 0x20);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 0x20);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

void TLayer::LinkRepeatPass(TLayer& base, const TLayer* materialSrc) {
  if (!Owner) return;
  TLayer* b = &base;
  // A pass given as the base is replaced by its own base, so groups stay one level deep: with slot
  // 5 a pass of slot 2, linking slot 7 to 5 stores 2.
  if (b->IsRepeat() && b->BaseSlot >= 0 && b->BaseSlot < MAX_N_LAYERS && b->BaseSlot != b->Slot)
    b = &Owner->GetLyr(b->BaseSlot);
  if (b == this) return;
  BaseSlot = b->Slot;
  b->BaseSlot = b->Slot;

  SrcPath = b->SrcPath;
  if (Flags & LF_PLACEHOLDER)
    Name = LoadStr(BACKGROUND_NAME);
  else
    MakeNameFromPath(SrcPath, Name);
  TUndoSlot& undo = GetUndoSlot(Slot);
  const TUndoSlot& baseUndo = GetUndoSlot(b->Slot);
  // The undo entry takes the base's file name in place of the one made from the pass's own slot,
  // so both entries name the same saved picture.
  undo.UndoImgPath = baseUndo.UndoImgPath;
  X = b->X;
  Y = b->Y;

  if (IsVector()) {
    TakeBaseDrawing(*this, *b);
  } else {
    WorkImgPath = b->WorkImgPath;
    MaskSrcPath = b->MaskSrcPath;
    MaskPath = b->MaskPath;
    CellMaskPath = b->CellMaskPath;
    undo.UndoMaskPath = baseUndo.UndoMaskPath;
    ShareBaseBufs(*this, *b);
  }

  if (materialSrc) {
    MoveMaterial(Material, materialSrc->Material);
    MaterialIndex = materialSrc->MaterialIndex;
    if (!IsVector()) {
      // Without a mask file in the source the pass keeps its own mask switches.
      if (!materialSrc->MaskSrcPath.empty()) MaskState = materialSrc->MaskState;
      CellMode = materialSrc->CellMode;
      Contrast = materialSrc->Contrast;
    }
  }

  // A vector pass shows the base's preview as it is; a raster pass has its own material, so its
  // preview is dropped and marked changed.
  if (IsVector()) {
    Preview = b->Preview;
  } else {
    Preview.reset();
    Owner->PreviewChangedMask |= 1u << Slot;
  }
  MakeThumbnail();
  Owner->SetDrawKey(Slot, true, -1);
}

// Refreshes a pass after the base's mask or picture was replaced. The pictures are shared first
// and then tied to the base's mask buffers through the pass's own MaskState, so base and pass can
// use one mask with different switches.
void TLayer::ShareBaseMask(TLayer& base) {
  if (!IsRepeat() || &base == this) return;
  SrcPath = base.SrcPath;
  MaskSrcPath = base.MaskSrcPath;
  MaskPath = base.MaskPath;
  CellMaskPath = base.CellMaskPath;
  Mask.ShareFrom(base.Mask);
  CellMask.ShareFrom(base.CellMask);
  // The base's pictures may have been mapped again (an edit gave it a new picture before its
  // mask): the pass reads the new ones, not the mappings that are gone.
  Img.ShareFrom(base.Img);
  WorkImg.ShareFrom(base.WorkImg);
  // The cell method draws its picture through the cell mask.
  const TImgBuf& pictMask = Material.MtMode == MT_COMBINED ? base.CellMask : base.Mask;
  if (Img.IsMapped()) Img.SetMask(&pictMask, &MaskState);
  if (WorkImg.IsMapped()) WorkImg.SetMask(&base.Mask, &MaskState);
}

void TLayer::TakeBaseData() {
  TLayer* b = PassBase(*this);
  if (!b) return;
  SrcPath = b->SrcPath;
  Name = b->Name;
  if (IsVector()) {
    TakeBaseDrawing(*this, *b);
  } else {
    ShareBaseBufs(*this, *b);
    MaskSrcPath = b->MaskSrcPath;
    if (!IsStone() && Owner && Slot == Owner->CurSlot) ViewServices().SetViewBmpHeader(*this);
  }
  RebuildLyrPreview(*this);
}

void CopyLyrToRepeatPasses(TLayer& base, uint32_t what) {
  for (TLayer* p = FindRepeatPass(base.Slot, -1); p; p = FindRepeatPass(base.Slot, p->Slot)) {
    TLayer& pass = *p;
    pass.TakeBaseData();
    {
      std::lock_guard lock(FrameSetServices().Lock());
      // Only an unknown time, -1, is passed on; a known one is not copied, as the pass has its own
      // material and so its own time. The lock is held just for this.
      if (base.WorkTime == -1) pass.WorkTime = -1;
    }
    if (what & REPEAT_COPY_POSITION) {
      pass.X = base.X;
      pass.Y = base.Y;
      GetUndoSlot(pass.Slot).X = GetUndoSlot(base.Slot).X;
      GetUndoSlot(pass.Slot).Y = GetUndoSlot(base.Slot).Y;
      pass.SrcOfsX = base.SrcOfsX;
      pass.SrcOfsY = base.SrcOfsY;
    }
    if (what & REPEAT_COPY_MATERIAL) {
      MoveMaterial(pass.Material, base.Material);
      pass.MaterialIndex = base.MaterialIndex;
    }
    if (what & REPEAT_COPY_STEP) {
      pass.Material.CpStep = base.Material.CpStep;
      pass.Material.NormSpeed(XOptions);
    }
    if (what & REPEAT_COPY_HALFTONE) pass.Material.Halftone = base.Material.Halftone;
    if (what & REPEAT_COPY_SUBMODE) pass.Material.AmpRaster = base.Material.AmpRaster;
    if (what & REPEAT_COPY_PREVIEW) pass.DropPreview(true);
  }
}

int LinkRepeatPasses() {
  TLayers& t = *gLayers;
  int result = 1;
  for (int pos = 0; pos < t.Count;) {
    TLayer* pass = t.GetLyrAt(pos);
    if (!pass || !pass->IsRepeat()) {
      ++pos;
      continue;
    }
    TLayer* base = nullptr;
    // An empty source path never matches, so such a pass is deleted. Otherwise the first match in
    // display order becomes the base.
    for (int i = 0; i < t.Count && !base && !pass->SrcPath.empty(); ++i) {
      TLayer* l = t.GetLyrAt(i);
      if (l && !l->IsRepeat() && EqualNoCase(l->SrcPath, pass->SrcPath)) base = l;
    }
    if (base) {
      pass->LinkRepeatPass(*base, nullptr);
      ++pos;
    } else {
      // The next layer moves into this position: it is examined next.
      if (t.DeleteLyrAt(pos, true) < 0) ++pos;
      result = 0;
    }
  }
  return result;
}

int DeleteRepeatPasses(int slot) {
  TLayers& t = *gLayers;
  if (slot == -1) slot = t.CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return 0;
  const TLayer& base = t.GetLyr(slot);
  if (!base.IsUsed() || base.IsRepeat()) return 0;
  int n = 0;
  // Each deletion takes the found pass out of the table, so the search starts again from the first
  // slot; the breaks prevent an endless loop when a pass cannot be removed.
  while (TLayer* pass = FindRepeatPass(slot, -1)) {
    const int pos = t.GetLyrPos(pass->Slot);
    if (pos < 0) break;
    UndoServices().SaveRemovedLyr(*pass, pos);
    if (t.DeleteLyrAt(pos, true) < 0) break;
    ++n;
  }
  return n;
}
