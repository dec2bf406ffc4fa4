/*
 * Sets, drops, shrinks and rescales the selection in gSelection and keeps the view, the tool
 * panels and the document in step with it. SetSelectionRect puts a new rectangle through clipping,
 * the proportion lock and a size check before storing it; DropSelection empties it, and
 * CommitSelection copies it to the document first. GetLayerSelRect gives the part of one layer
 * that the selection covers. The rectangle's unit depends on gSelection.Layer, so the layer must
 * be right before the rectangle is set or read.
 */
#include "views/selection/selection_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/frame/main_frame.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/layers/view_layer.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/document_services.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"
#include "raster/material/comb_layer.h"
#include "trace/thread/trace_work_rect.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"
#include "work/frame/work_frame.h"

namespace {

constexpr uint32_t RELOAD_FROM_DOC = 1u << 31;

const TLayer* CurrentLayer() {
  if (!gLayers) return nullptr;
  const TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  return l.IsUsed() ? &l : nullptr;
}

// The size text follows when the current layer has its source picture.
void UpdateSizeTextIfSource() {
  const TLayer* l = CurrentLayer();
  if (l && !l->SrcPath.empty()) ViewServices().UpdateSizeText();
}

void InvalidateMainView() {
  if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
}

// A single layer that is not the empty placeholder, or more than one.
bool HasWorkLayers() { return gLayers && gLayers->HasLayers(); }

TRect WholeWorkpiece() {
  const TStoneInfo stone = gDoc ? gDoc->Stone : TStoneInfo();
  return TRect{0, 0, stone.Width, stone.Height};
}

// The work units one picture pixel of the layer covers.
int64_t PixelPitch(const TLayer& l) {
  // Comes out as 0 when UsesCombLayer answers 0, and LayoutContent skips such a layer. The 64-bit
  // type keeps pixel index times pitch from overflowing.
  return static_cast<int64_t>(l.Material.CpStep) * UsesCombLayer(l.Material);
}

void Unite(TRect& acc, bool& any, const TRect& r) {
  if (IsRectEmpty(r)) return;
  // The first rectangle that is not empty replaces acc, so that the initial one does not stretch
  // the union.
  if (!any) {
    acc = r;
    any = true;
    return;
  }
  acc = TRect{std::min(acc.left, r.left), std::min(acc.top, r.top), std::max(acc.right, r.right),
              std::max(acc.bottom, r.bottom)};
}

int32_t ToI32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The content of every used visible layer in work units, within the selection when there is one.
TRect LayoutContent(const TRect* within) {
  TRect acc;
  bool any = false;
  for (int pos = 0; pos < gLayers->Count; ++pos) {
    const TLayer* l = gLayers->GetLyrAt(pos);
    if (!l || !l->IsVisible() || (l->Flags & LF_PLACEHOLDER)) continue;
    if (l->IsVector()) {
      // A VecW of 1000 spans 16000 work units, which is 1 mm.
      const TRect extent{l->X, l->Y, ToI32(l->X + std::llround(l->VecW * 16.0)),
                         ToI32(l->Y + std::llround(l->VecH * 16.0))};
      Unite(acc, any, within ? IntersectRect(extent, *within) : extent);
      continue;
    }
    const int64_t pitch = PixelPitch(*l);
    if (!l->Img.Pixels || pitch <= 0) continue;
    TRect px{0, 0, l->Img.Width, l->Img.Height};
    // Cutting before the search keeps content outside the selection from counting.
    if (within) px = IntersectRect(px, ConvertSelRect(*within, *l, true));
    ShrinkRectToContent(px, l->Img);
    if (IsRectEmpty(px)) continue;
    TRect wu{ToI32(l->X + px.left * pitch), ToI32(l->Y + px.top * pitch),
             ToI32(l->X + px.right * pitch), ToI32(l->Y + px.bottom * pitch)};
    // Cut once more in work units, so that the result stays inside the selection however the
    // conversion to pixels rounded.
    Unite(acc, any, within ? IntersectRect(wu, *within) : wu);
  }
  return acc;
}

}  // namespace

void SetSelectionRect(const TRect& rect, int layer, bool redraw) {
  TRect r = rect;
  // The drag direction has to be read from the raw rectangle, as it is lost once the edges are put
  // in order; the proportion lock needs it below.
  const bool movesLeft = rect.left > rect.right, movesTop = rect.top > rect.bottom;
  NormalizeRect(r);
  // The layer argument serves the clipping alone. Whether the rectangle is in work units, and how
  // small it may be, follows from gSelection.Layer, which the caller sets beforehand as SelectAll
  // does.
  ClipSelRect(r, layer, false, gSelection.Layer == SEL_WORK_UNITS);
  if (gSelection.IsPropLock && !IsRectEmpty(r))
    ApplyProportionLock(r, gSelection.LockH / gSelection.LockW, movesLeft, movesTop);
  if (IsSelRectTooSmall(r, gSelection.Layer)) {
    DropSelection(false, redraw);
    return;
  }
  if (r != gSelection.Rect) {
    gSelection.Rect = r;
    if (redraw) ViewServices().UpdateView(0);
  }
  if (redraw) {
    UpdateSizeTextIfSource();
    WorkFrame().UpdateToolDlgs(-1, 0);
  }
}

void ClearSelectionRect(bool redraw) {
  gSelection.Rect = TRect{};
  gSelection.IsFromScanArea = false;
  if (redraw) InvalidateMainView();
}

// Answers true when there was nothing to drop; then no panel is updated and the undo record stays
// untouched.
bool DropSelection(bool undo, bool redraw) {
  TRect r = gSelection.Rect;
  NormalizeRect(r);
  if (IsRectEmpty(r)) return true;
  ClearSelectionRect(redraw);
  UpdateSizeTextIfSource();
  WorkFrame().UpdateToolDlgs(-1, 0);
  if (undo) gUndo.SelRect = TRect{};
  return false;
}

void CommitSelection() {
  if (gDoc) {
    // Must come before DropSelection, which empties the rectangle. Without a selection the
    // document receives an empty one.
    gDoc->Rect = gSelection.Rect;
    gDoc->RectLayer = gSelection.Layer;
  }
  DropSelection(true, true);
  MarkLayoutChanged();
  if (gLayers) gLayers->InvalidateLyrFrames(nullptr);
  InvalidateMainView();
}

// Flag 1 falls back to the whole picture, even when the selection belongs to another layer. Flag 4
// passes over the selection and asks for the whole picture, but without flag 1 a selection on
// another layer still gives an empty result. Flag 2 is handed on to ConvertSelRect.
TRect GetLayerSelRect(const TLayer& layer, int flags) {
  const int index = GetBaseLyr(layer.Slot);
  const TSelection& s = gSelection;
  const bool counts = s.Layer == SEL_WORK_UNITS || s.Layer == index;
  if (!counts && !(flags & 1)) return {};
  const int viewLayer = GetViewLyrIndex();
  if (counts && !IsRectEmpty(s.Rect) && !(flags & 4) &&
      (viewLayer == SEL_WORK_UNITS || s.Layer == SEL_WORK_UNITS || viewLayer == s.Layer)) {
    // A selection that counts and is not in work units lies on this very layer, so it is already
    // in its pixels.
    if (s.Layer != SEL_WORK_UNITS) return s.Rect;
    return ConvertSelRect(s.Rect, layer, (flags & 2) != 0);
  }
  if ((flags & (1 | 4)) && layer.Img.Pixels) return TRect{0, 0, layer.Img.Width, layer.Img.Height};
  return {};
}

void SelectAll() {
  if (!gLayers || (!gSelection.IsLayoutEditMode && !HasWorkLayers())) return;
  // Runs while gSelection.Layer still names the old selection's layer, so the document gets a
  // matching pair.
  CommitSelection();
  const int view = GetViewLyrIndex();
  SetViewLyr(view);
  gSelection.Layer = view;
  if (view == SEL_WORK_UNITS) {
    SetSelectionRect(WholeWorkpiece(), view, true);
  } else if (view >= 0 && view < MAX_N_LAYERS && gLayers->GetLyr(view).Img.Pixels) {
    const TLayer& l = gLayers->GetLyr(view);
    SetSelectionRect(TRect{0, 0, l.Img.Width, l.Img.Height}, view, true);
  }
  MarkLayoutChanged();
  gLayers->InvalidateLyrFrames(nullptr);
  WorkFrame().UpdateToolDlgs(PANEL_LAYERS, RELOAD_FROM_DOC);
}

void ShrinkBlackBackground() {
  if (!HasWorkLayers() || !DocFrameServices().ApplyPendingTransform()) return;
  if (gSelection.IsLayoutEditMode && IsStone()) {
    TRect sel = gSelection.Rect;
    NormalizeRect(sel);
    const bool within = gSelection.Layer == SEL_WORK_UNITS && !IsRectEmpty(sel);
    const TRect content = LayoutContent(within ? &sel : nullptr);
    // 16000 units are 1 mm: content narrower or lower than that, or none at all, ends in no
    // selection.
    if (content.right - content.left < 16000 || content.bottom - content.top < 16000) {
      CommitSelection();
    } else {
      // The content has its own proportions, so the lock is released.
      gSelection.IsPropLock = false;
      SetSelectionLayer(SEL_WORK_UNITS);
      gSelection.Rect = content;
      ViewServices().UpdateView(0);
      UpdateSizeTextIfSource();
      WorkFrame().UpdateToolDlgs(-1, 0);
    }
  } else {
    const TLayer* cur = CurrentLayer();
    const int base = cur ? GetBaseLyr(cur->Slot) : -1;
    if (base >= 0 && gLayers->GetLyr(base).Img.Pixels) {
      const TLayer& l = gLayers->GetLyr(base);
      // Has to be read before gSelection.Layer changes, or a rectangle in work units or another
      // layer's pixels would pass for this layer's. With no usable selection, flag 1 gives the
      // whole picture to shrink.
      TRect r = GetLayerSelRect(l, 1);
      gSelection.Layer = base;
      ShrinkRectToContent(r, l.Img);
      if (IsSelRectTooSmall(r, base))
        gSelection.Rect = TRect{};
      else
        gSelection.Rect = r;
      ViewServices().UpdateView(0);
      UpdateSizeTextIfSource();
      WorkFrame().UpdateToolDlgs(-1, 0);
    }
  }
  if (!IsMillMode()) {
    MarkLayoutChanged();
    gLayers->InvalidateLyrFrames(nullptr);
    WorkFrame().UpdateToolDlgs(PANEL_LAYERS, RELOAD_FROM_DOC);
  }
}

void SetLayoutEditMode(bool on) {
  if (!IsEngraveMode() || !IsStone() || gSelection.IsLayoutEditMode == on) return;
  // The mouse either draws the work region or sets the zero point.
  if (on && gMainFrame->IsZeroPointMode()) gMainFrame->ToggleZeroPointMode();
  gSelection.IsLayoutEditMode = on;
  ViewServices().CheckImgFrameMasks();
  WorkFrame().UpdateToolDlgs(-1, 0);
  InvalidateMainView();
}

// Expects the layer's picture to have its new size already; the old size is passed in with its
// divisors. Answers 1 when the rectangle was scaled, otherwise 0.
int RescaleSelection(int layer, int divX, int divY, int oldWidth, int oldHeight) {
  if (gSelection.Layer != layer || layer < 0 || layer >= MAX_N_LAYERS || !gLayers) return 0;
  TRect r = gSelection.Rect;
  NormalizeRect(r);
  if (IsRectEmpty(r)) return 0;
  const TLayer& l = gLayers->GetLyr(layer);
  const int ow = oldWidth / std::max(divX, 1), oh = oldHeight / std::max(divY, 1);
  const int w = l.Img.Width, h = l.Img.Height;
  if ((ow == w && oh == h) || w <= 0 || h <= 0) return 0;
  // One factor, from the longer side, serves both axes. An old 2000 x 1000 with divisors of 2
  // counts as 1000 x 500; a new picture of 500 x 250 gives 500 / 1000, halving the rectangle.
  const int num = w >= h ? w : h, den = w >= h ? ow : oh;
  if (den <= 0) return 0;
  gSelection.Rect = ScaleRectRounded(gSelection.Rect, num, den);
  return 1;
}
