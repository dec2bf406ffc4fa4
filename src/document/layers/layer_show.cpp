/*
 * Changes which layers are visible, all at once or one alone. Both commands switch layers through
 * TLayers::ShowLyr and then mark the layout and the frames once for the whole batch.
 */
#include "document/layers/layer_show.h"

#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/layers/layout_view_rule.h"

namespace {

// Every slot's frames changed; their work times stay.
constexpr int ALL_SLOTS = 30;

void AfterVisibilityChange() {
  MarkLayoutChanged();
  gLayers->SetLyrFramesDirty(ALL_SLOTS, -2, -1);
}

}  // namespace

void ShowAllLyrs() {
  if (!IsEngraveLayoutView()) return;
  TLayers& t = *gLayers;
  bool hidden = false;
  for (int pos = 0; pos < t.Count; ++pos) {
    const TLayer* l = t.GetLyrAt(pos);
    if (!l || l->IsVisible()) continue;
    hidden = true;
    t.ShowLyr(pos, true, false);
  }
  if (hidden) AfterVisibilityChange();
}

void ToggleSoloLyr(int slot) {
  if (!gLayers) return;
  TLayers& t = *gLayers;
  const int solo = t.GetLyrPos(slot);
  if (solo < 0) return;
  uint32_t visible = 0;
  int shown = 0;
  for (int pos = 0; pos < t.Count; ++pos) {
    const TLayer* l = t.GetLyrAt(pos);
    if (!l || !l->IsVisible()) continue;
    visible |= 1u << pos;
    ++shown;
  }
  // Restoring needs the same solo position and that layer as the only visible one. With positions
  // 0 and 2 visible (mask 5), soloing 2 saves 5 and shows 4; the next call finds 4 and brings 5
  // back.
  const bool restore = solo == t.SoloPos && shown == 1 && visible == 1u << solo;
  const uint32_t wanted = restore ? t.SavedVisMask : 1u << solo;
  t.SavedVisMask = visible;
  for (int pos = 0; pos < t.Count; ++pos) t.ShowLyr(pos, (wanted >> pos & 1u) != 0, false);
  AfterVisibilityChange();
  // Set last, because ShowLyr resets SoloPos to -1 whenever it changes a layer.
  t.SoloPos = solo;
}
