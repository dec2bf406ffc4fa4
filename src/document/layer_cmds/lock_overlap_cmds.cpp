// "Lock layer" and "Show layers overlap".

#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "document/layer_cmds/layer_cmds.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/previews/screen_palette.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"

namespace {

constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFF;

}  // namespace

void ToggleLyrLock(int slot) {
  // Locks cannot be changed while any layer is busy, not just the one asked for.
  if (GetBusyLyrSlot() >= 0 || !CanRunLyrCmd()) return;
  TLayers& t = *gLayers;
  if (!t.HasLayers()) return;
  if (slot == -1) slot = t.CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS || !t.GetLyr(slot).IsUsed()) return;
  // LockedMask holds one bit per slot: with mask 4, slot 2 reads as locked and is unlocked, while
  // slot 1 reads as unlocked and is locked.
  const bool locked = (t.LockedMask >> slot) & 1u;
  SetLyrLocked(t.GetLyr(slot), !locked);
  LayersPanelServices().RepaintLyrRow(-1);
  MarkLayoutChanged();
}

void OnShowLyrsOverlap() {
  const bool on = XOptions.IsShowLyrOverlap == 0;
  XOptions.IsShowLyrOverlap = on ? 1 : 0;
  // Overlaps are shown through palette entry 255, which is plain white while the display is off.
  gScreenPalette[255] = on ? OVERLAP_COLOR : OPAQUE_WHITE;
  PanelServices().UpdateToolDlgs(PANEL_LAYERS, PANEL_ALL_AND_ENABLE);
  // The previews were drawn with the old palette entry, so all layers are marked changed before
  // the view refreshes. gLayers is tested because this command does not pass CanRunLyrCmd.
  if (gLayers) gLayers->PreviewChangedMask |= ALL_LAYERS_MASK;
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
}
