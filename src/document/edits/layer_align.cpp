/*
 * Copies the current layer's position to the other base layers of the image frame, then carries
 * each new position on to that layer's repeat passes. The undo record is opened first and each old
 * position is stored before it is overwritten. The frame is rebuilt only after the last layer has
 * moved.
 */
#include "document/edits/layer_align.h"

#include "common/frame/panel_rules.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/layers/layout_view_rule.h"
#include "document/layers/repeat_pass.h"
#include "document/layers/undo_slot.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"

namespace {

constexpr int OP_ALIGN = 33269;

}  // namespace

void AlignSelectedLyrs() {
  if (!IsEngraveLayoutView()) return;
  TLayers& t = *gLayers;
  // A 32-bit value must not be shifted by 32, so a full table takes the ready mask. Three layers
  // give binary 111.
  const uint32_t inUse = t.Count >= 32 ? ALL_LAYERS_MASK : (1u << t.Count) - 1;
  if ((t.SelMask & ~(1u << t.CurPos) & inUse) == 0 || t.FrameCount < 1) return;
  gUndo.Clear();
  gUndo.Begin(OP_ALIGN);
  const TLayer& cur = t.GetLyr(t.CurSlot);
  for (int i = 0; i < t.FrameCount && i < MAX_N_LAYERS; ++i) {
    const int slot = t.FrameSlots[static_cast<size_t>(i)];
    if (slot < 0 || slot >= MAX_N_LAYERS || slot == t.CurSlot) continue;
    TLayer& l = t.GetLyr(slot);
    // Repeat passes are skipped here because they receive the position from their base below.
    if (!l.IsUsed() || l.IsRepeat()) continue;
    SaveLyrUndoInfo(l);
    TUndoSlot& e = GetUndoSlot(slot);
    e.X = l.X;
    e.Y = l.Y;
    gUndo.TouchedMask |= 1u << slot;
    l.X = cur.X;
    l.Y = cur.Y;
    CopyLyrToRepeatPasses(l, REPEAT_COPY_POSITION);
  }
  t.SetImgFrameLyrs();
  MarkLayoutChanged();
  PanelServices().UpdateToolDlgs(PANEL_STONE, PANEL_FRAME_VALUES);
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
}
