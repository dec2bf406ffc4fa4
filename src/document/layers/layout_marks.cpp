/*
 * Records which layer slots changed, for a whole named layout or for chosen slots, and has the
 * title updated only when a mask really gains or loses a bit.
 */
#include "document/layers/layout_marks.h"

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/document_services.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/panel_services.h"

void MarkLayoutChanged() {
  if (!gLayers || IsMillMode() || !gLayers->IsLayout || gLayers->LayoutPath.empty()) return;
  const bool allBefore = (gLayers->ModifiedMask & ALL_LAYERS_MASK) == ALL_LAYERS_MASK;
  gLayers->ModifiedMask |= ALL_LAYERS_MASK;
  if (!allBefore) DocumentServices().UpdateTitle();
}

void TLayers::SetModified(int which, bool set, bool withSave, bool refresh) {
  if (IsMillMode()) return;
  // Outside a layout the document's name is the current layer's source path, whichever slot is
  // being marked.
  if (IsLayout ? LayoutPath.empty() : GetLyr(CurSlot).SrcPath.empty()) return;
  if (!IsLayout && !withSave) return;
  const bool one = which <= 0;
  if (one && -which >= MAX_N_LAYERS) return;
  // Zero counts as slot 0, not as an empty mask: 0 gives bit 1 and -3 gives 8, while 5 means slots
  // 0 and 2.
  const uint32_t bits = one ? 1u << -which : static_cast<uint32_t>(which) & ALL_LAYERS_MASK;
  const uint32_t modified = set ? ModifiedMask | bits : ModifiedMask & ~bits;
  const uint32_t saved = !withSave ? SaveMask : set ? SaveMask | bits : SaveMask & ~bits;
  const bool saveChanged = saved != SaveMask;
  const bool changed = saveChanged || modified != ModifiedMask;
  ModifiedMask = modified;
  SaveMask = saved;
  if (changed) DocumentServices().UpdateTitle();
  if (!saveChanged || !refresh) return;
  if (one)
    LayersPanelServices().RepaintLyrRow(GetLyrPos(-which));
  else
    PanelServices().UpdateToolDlgs(PANEL_LAYERS, PANEL_ALL);
}
