/*
 * Builds the rectangle around the layers that move together, and places, scales and records them
 * through it. SetImgFrameLyrs collects the members, lets AddAdjLyrsToImgFrame extend the list,
 * then stores each member's offset from the frame origin. Both PlaceImgFrame forms change the
 * origin and end in PlaceImgFrameLyrs, which turns origin plus offset back into layer positions,
 * so the offsets have to be built before the frame is moved. The frame fields of the layer table
 * are the shared state, reached through gLayers in the free functions.
 */
#include "document/layers/image_frame.h"

#include <algorithm>

#include "common/log/log.h"
#include "common/frame/ready_prompt.h"
#include "common/math/rounding.h"
#include "common/frame/state_queries.h"
#include "common/units/units.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/undo_services.h"
#include "document/seams/view_services.h"
#include "document/seams/work_thread_services.h"
#include "document/layers/layer_table.h"
#include "document/layers/undo_slot.h"
#include "common/frame/panel_rules.h"

namespace {

// How far the image frame may stand from the workpiece zero either way, 1/16000 mm.
constexpr int64_t WORK_FIELD_LIMIT = 40000000;

// Down to a multiple of g (g > 0), also below zero, so the frame holds a member left of zero.
int32_t RoundDownTo(int32_t v, int32_t g) {
  // Integer division cuts toward zero, so a negative v lands above itself and needs one more step
  // down: v = -5 with g = 4 gives -4, then -8.
  const int64_t toZero = static_cast<int64_t>(v) / g * g;
  return ClampToInt(toZero > v ? toZero - g : toZero);
}

// Up to the next multiple of g (g > 0) unless v is one already.
int32_t RoundUpTo(int32_t v, int32_t g) {
  const int64_t toZero = static_cast<int64_t>(v) / g * g;
  return ClampToInt(toZero < v ? toZero + g : toZero);
}

bool IsMember(const TLayers& t, int slot) {
  for (int i = 0; i < t.FrameCount; ++i)
    if (t.FrameSlots[static_cast<size_t>(i)] == slot) return true;
  return false;
}

}  // namespace

TRect GetLyrRect(const TLayer& layer) {
  TRect r{layer.X, layer.Y, layer.X, layer.Y};
  if (layer.IsVector()) {
    // Micrometres times 16 are 1/16000 mm, so 1000 micrometres become 16000. The sum is taken in
    // 64 bits and clamped, since position plus size may pass the int32_t range.
    r.right = ClampToInt(static_cast<int64_t>(layer.X) + RoundToInt(layer.VecW * 16.0));
    r.bottom = ClampToInt(static_cast<int64_t>(layer.Y) + RoundToInt(layer.VecH * 16.0));
    return r;
  }
  int64_t w = 0, h = 0;
  if (layer.IsUsed() && layer.IsRaster()) {
    const TImgBuf& pict = layer.WorkImg.IsMapped() ? layer.WorkImg : layer.Img;
    w = pict.Width;
    h = pict.Height;
  }
  const int64_t step = layer.Material.CpStep;
  r.right = ClampToInt(layer.X + step * w);
  r.bottom = ClampToInt(layer.Y + step * h);
  return r;
}

void GetLyrSize(const TLayer& layer, int32_t& width, int32_t& height) {
  const TLayers& t = *gLayers;
  // Only frame members scale, and only in transform mode; the slot's range is checked before the
  // shift that tests its mask bit.
  const bool scaled = t.IsTransform && layer.Slot >= 0 && layer.Slot < MAX_N_LAYERS &&
                      (t.FrameMask & (1u << layer.Slot));
  const double k = scaled ? t.TransformScale : 1.0;
  if (layer.IsVector()) {
    width = RoundToInt(layer.VecW * 16.0 * k);
    height = RoundToInt(layer.VecH * 16.0 * k);
    return;
  }
  const TRect r = GetLyrRect(layer);
  const int64_t step = layer.Material.CpStep;
  if (step <= 0) {
    width = height = 0;
    return;
  }
  const double cellsW = static_cast<double>((int64_t{r.right} - r.left) / step);
  const double cellsH = static_cast<double>((int64_t{r.bottom} - r.top) / step);
  // Scales whole cells, not the length: 100 cells of step 160 at scale 0.333 round to 33 cells,
  // 5280, where the bare length would give 5328.
  width = ClampToInt(int64_t{RoundToInt(cellsW * k)} * step);
  height = ClampToInt(int64_t{RoundToInt(cellsH * k)} * step);
}

void TLayers::SetImgFrameLyrs() {
  if (HasLayers()) {
    FrameCount = 0;
    // The current layer goes first and the loop below skips it, so it is listed once even when it
    // is selected too.
    if (GetLyr(CurSlot).IsUsed()) FrameSlots[static_cast<size_t>(FrameCount++)] = CurSlot;
    for (int pos = 0; pos < Count && pos < MAX_N_LAYERS; ++pos) {
      const int slot = Order[static_cast<size_t>(pos)];
      if (IsLyrSelected(pos) && slot != CurSlot && GetLyr(slot).IsUsed())
        FrameSlots[static_cast<size_t>(FrameCount++)] = slot;
    }
    AddAdjLyrsToImgFrame();
    // The rectangle takes in every member, the added groups too.
    TRect frame{};
    for (int i = 0; i < FrameCount; ++i) {
      const TRect r = GetLyrRect(GetLyr(FrameSlots[static_cast<size_t>(i)]));
      if (i == 0) {
        frame = r;
        continue;
      }
      frame.left = std::min(frame.left, r.left);
      frame.top = std::min(frame.top, r.top);
      frame.right = std::max(frame.right, r.right);
      frame.bottom = std::max(frame.bottom, r.bottom);
    }
    const int32_t g = gVecEditStep;
    if (g > 0) {
      frame.left = RoundDownTo(frame.left, g);
      frame.top = RoundDownTo(frame.top, g);
      frame.right = RoundUpTo(frame.right, g);
      frame.bottom = RoundUpTo(frame.bottom, g);
    }
    FrameLeft = frame.left;
    FrameTop = frame.top;
    FrameRight = frame.right;
    FrameBottom = frame.bottom;
    FrameX = frame.left;
    FrameY = frame.top;
    for (int i = 0; i < FrameCount; ++i) {
      TLayer& l = GetLyr(FrameSlots[static_cast<size_t>(i)]);
      // Offsets count from the rounded origin, so PlaceImgFrameLyrs gives back the present X and Y
      // until the origin moves.
      l.FrameOfsX = l.X - FrameX;
      l.FrameOfsY = l.Y - FrameY;
      PreviewChangedMask |= 1u << l.Slot;
    }
    PanelServices().UpdateToolDlgs(PANEL_STONE, PANEL_FRAME_VALUES);
  } else {
    FrameLeft = FrameTop = FrameRight = FrameBottom = 0;
    FrameCount = 0;
    FrameMask = 0;
  }
  ViewServices().CheckImgFrameMasks();
}

int AddAdjLyrsToImgFrame() {
  TLayers& t = *gLayers;
  t.FrameMask = 0;
  int result = 1;
  // FrameCount grows while this loop runs, so added layers are visited as well; they share a base
  // already seen and are passed over by the check below.
  for (int i = 0; i < t.FrameCount; ++i) {
    const int base = t.GetLyr(t.FrameSlots[static_cast<size_t>(i)]).BaseSlot;
    if (base == -1) continue;
    bool seen = false;
    for (int j = 0; j < i && !seen; ++j)
      seen = t.GetLyr(t.FrameSlots[static_cast<size_t>(j)]).BaseSlot == base;
    if (seen) continue;
    for (int pos = 0; pos < t.Count && pos < MAX_N_LAYERS; ++pos) {
      const int slot = t.Order[static_cast<size_t>(pos)];
      if (slot < 0 || slot >= MAX_N_LAYERS || t.GetLyr(slot).BaseSlot != base || IsMember(t, slot))
        continue;
      // A full list ends this group only; the outer loop goes on, and the members found so far are
      // still ordered and entered in the mask.
      if (t.FrameCount >= MAX_N_LAYERS) {
        result = 0;
        WorkThreadServices().LogUi("AddAdjLyrsToImgFrame() error: (isz >= MAX_N_LAYERS)\n");
        break;
      }
      t.FrameSlots[static_cast<size_t>(t.FrameCount++)] = slot;
    }
  }
  OrderAttachedLayers(t.FrameSlots.data(), t.FrameCount);
  for (int i = 0; i < t.FrameCount; ++i) {
    const int slot = t.FrameSlots[static_cast<size_t>(i)];
    if (slot >= 0 && slot < MAX_N_LAYERS) t.FrameMask |= 1u << slot;
  }
  return result;
}

// Layers that are not passes keep their relative order, but passes may not: passes A and B before
// layer C become C, B, A. Slots outside the table count as not being passes.
void OrderAttachedLayers(int32_t* list, int count) {
  const auto isRepeat = [](int32_t slot) {
    return slot >= 0 && slot < MAX_N_LAYERS && gLayers->GetLyr(slot).IsRepeat();
  };
  for (int i = 0; i < count; ++i) {
    if (!isRepeat(list[i])) continue;
    int j = i + 1;
    while (j < count && isRepeat(list[j])) ++j;
    if (j >= count) break;
    std::swap(list[i], list[j]);
  }
}

void PlaceImgFrameLyrs() {
  TLayers& t = *gLayers;
  for (int i = 0; i < t.FrameCount; ++i) {
    TLayer& l = t.GetLyr(t.FrameSlots[static_cast<size_t>(i)]);
    l.X = t.FrameX + l.FrameOfsX;
    l.Y = t.FrameY + l.FrameOfsY;
  }
}

void PlaceImgFrame(int32_t x, int32_t y) {
  TLayers& t = *gLayers;
  const int64_t w = int64_t{t.FrameRight} - t.FrameLeft;
  const int64_t h = int64_t{t.FrameBottom} - t.FrameTop;
  const auto place = [](int64_t v, int64_t size) {
    // The upper bound leaves room for the size: a frame 160000 wide asked to 39990000 stops at
    // 39840000, which a step of 1600 leaves alone as 24900 whole steps. std::clamp needs size to
    // be at most 80000000.
    v = std::clamp<int64_t>(v, -WORK_FIELD_LIMIT, WORK_FIELD_LIMIT - size);
    const int64_t g = gVecEditStep;
    if (g > 0) v = int64_t{RoundToInt(static_cast<double>(v) / static_cast<double>(g))} * g;
    return ClampToInt(v);
  };
  t.FrameX = t.FrameLeft = place(x, w);
  t.FrameY = t.FrameTop = place(y, h);
  t.FrameRight = ClampToInt(t.FrameLeft + w);
  t.FrameBottom = ClampToInt(t.FrameTop + h);
  PlaceImgFrameLyrs();
}

void PlaceImgFrame(int32_t x, int32_t y, int32_t width, int32_t height, bool widthLeads) {
  TLayers& t = *gLayers;
  const int64_t w = int64_t{t.FrameRight} - t.FrameLeft;
  const int64_t h = int64_t{t.FrameBottom} - t.FrameTop;
  // Zero or negative sizes count as not given, and a frame side that is not positive could not
  // serve as a divisor. TransformScale stays as it was in this case.
  if ((width <= 0 && height <= 0) || w <= 0 || h <= 0) {
    PlaceImgFrame(x, y);
    return;
  }
  const int64_t g = gVecEditStep > 0 ? gVecEditStep : 1;
  const bool byWidth = height <= 0 || (widthLeads && width > 0);
  // The scale is relative to the unscaled frame, not to the last scale: at w = 160000 a width of
  // 320000 gives 2, and 480000 asked next gives 3, because the edges stored below keep the size w
  // by h.
  double s = byWidth ? static_cast<double>(width) / static_cast<double>(w)
                     : static_cast<double>(height) / static_cast<double>(h);
  // Neither side below 1 mm nor beyond the work field, in whole grid steps.
  const double minSide = static_cast<double>(CeilDiv(FINE_PER_MM, g) * g);
  const double maxSide = static_cast<double>(WORK_FIELD_LIMIT / g * g);
  // The shorter side decides the lower bound and the longer one the upper; the upper bound comes
  // last and wins when the proportions are too extreme for both.
  s = std::max(s, minSide / static_cast<double>(std::min(w, h)));
  s = std::min(s, maxSide / static_cast<double>(std::max(w, h)));
  t.TransformScale = s;
  const int64_t sw = RoundToInt(static_cast<double>(w) * s);
  const int64_t sh = RoundToInt(static_cast<double>(h) * s);
  const auto place = [g](int64_t v, int64_t size) {
    v = std::clamp<int64_t>(v, -WORK_FIELD_LIMIT, WORK_FIELD_LIMIT - size);
    return ClampToInt(int64_t{RoundToInt(static_cast<double>(v) / static_cast<double>(g))} * g);
  };
  t.FrameX = t.FrameLeft = place(x, sw);
  t.FrameY = t.FrameTop = place(y, sh);
  t.FrameRight = ClampToInt(t.FrameLeft + w);
  t.FrameBottom = ClampToInt(t.FrameTop + h);
  PlaceImgFrameLyrs();
}

void SaveLyrUndoInfo(TLayer& layer) {
  TUndoSlot& u = GetUndoSlot(layer.Slot);
  // The place comes from the frame origin and the offset, not from X and Y, so the layer's offset
  // must belong to the present frame.
  u.X = gLayers->FrameX + layer.FrameOfsX;
  u.Y = gLayers->FrameY + layer.FrameOfsY;
  if (!layer.Mask.IsMapped())
    u.MaskState = MASK_UNDO_NONE;
  else if (!layer.MaskState.IsMaskOn)
    u.MaskState = MASK_UNDO_OFF;
  else
    u.MaskState = layer.MaskState.MaskMode == 1 ? MASK_UNDO_INVERTED : MASK_UNDO_ON;
  if (!layer.IsVector()) return;
  if (!IsStone()) layer.SaveVecView(0);
  u.ListTop = layer.VecView.Top;
  u.ListCursor = layer.VecView.Cursor;
  u.SelFirst = layer.VecView.SelBegin;
  u.SelLast = layer.VecView.SelEnd;
  if (MillViewServices().IsSplitView()) u.Camera = layer.VecView.Camera;
  u.Color = layer.Color;
}

void TLayers::SetTransformMode(bool on) {
  if ((IsTransform != 0) == on) return;
  // Set before the panels and the view are refreshed, since GetLyrSize reads it to decide on
  // scaling.
  IsTransform = on ? 1 : 0;
  if (on) {
    FrameX = FrameLeft;
    FrameY = FrameTop;
    UndoServices().ClearUndo();
    ViewServices().SetLayoutEditMode(0);
  } else {
    // Back to 1 on leaving, as entering does not reset it and would otherwise start with the last
    // scale.
    TransformScale = 1.0;
  }
  IPanelServices& s = PanelServices();
  s.UpdateToolDlgs(PANEL_STONE, PANEL_ALL);
  s.UpdateToolDlgs(ALL_PANELS, PANEL_ENABLE);
  ShowReadyPrompt();
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
}
