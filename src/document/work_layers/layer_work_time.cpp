/*
 * Keeps each layer's work time and the mask of layers whose frames changed, and brings both to the
 * screen. SetLyrFramesDirty and InvalidateLyrFrames set bits and times under the frame set's lock.
 * FlushLyrFramesDirty later takes the mask, repaints the rows concerned and renews the total. A
 * time of -1 means unknown.
 */
#include "document/work_layers/layer_work_time.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <mutex>

#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/bar_services.h"
#include "document/seams/frame_set_services.h"
#include "document/seams/layers_panel_services.h"

// Leftover whole seconds round up to the next minute: 3541000 ms is 59 min 1 s, so m reaches 60,
// carries into the hour and gives ": 01:00". Zero or an unknown time gives an empty text.
std::string FormatWorkTimeText(int64_t totalMs) {
  if (totalMs <= 0) return {};
  const int64_t s = totalMs / 1000 % 60;
  int64_t m = totalMs / 60000 % 60;
  int64_t h = totalMs / 60000 / 60;
  if (s > 0 && ++m == 60) {
    m = 0;
    ++h;
  }
  char text[64];
  std::snprintf(text, sizeof text, ": %02" PRId64 ":%02" PRId64, h, m);
  return text;
}

void TLayers::SetLyrFramesDirty(int slot, int32_t low, int32_t high) {
  if (slot == -1) slot = CurSlot;
  if (slot < 0 || slot > MAX_N_LAYERS) return;
  std::lock_guard lock(FrameSetServices().Lock());
  if (slot == MAX_N_LAYERS) {
    FramesDirtyMask = ALL_LAYERS_MASK;
    return;
  }
  FramesDirtyMask |= 1u << slot;
  // A pair such as -2, -1 marks the layer dirty but keeps its time. Low is made unsigned before
  // joining, so that its sign bit cannot spill into the high half; -1, -1 joins to -1.
  if (high >= 0 || (low == -1 && high == -1))
    GetLyr(slot).WorkTime = static_cast<int64_t>(
        static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | static_cast<uint32_t>(low));
}

void TLayers::InvalidateLyrFrames(TLayer* layer) {
  if (layer) {
    SetLyrFramesDirty(layer->Slot, -1, -1);
    return;
  }
  for (TLayer& l : Layers) {
    std::lock_guard lock(FrameSetServices().Lock());
    // A time already unknown is skipped, so its dirty bit is not set again.
    if (l.WorkTime == -1) continue;
    l.WorkTime = -1;
    FramesDirtyMask |= 1u << l.Slot;
  }
}

int64_t TLayers::GetTotalWorkTime() {
  if (!HasLayers()) return -1;
  std::lock_guard lock(FrameSetServices().Lock());
  int64_t total = 0;
  for (int i = 0; i < Count && i < MAX_N_LAYERS; ++i) {
    const TLayer* l = GetLyrAt(i);
    if (!l || !l->IsVisible()) continue;
    // One visible layer without a known time makes the whole total unknown instead of too small.
    if (l->WorkTime < 0) return -1;
    total += l->WorkTime;
  }
  return total;
}

void TLayers::FormatWorkTime() {
  if (!IsEngraveMode()) return;
  BarServices().SetWorkTimeLabel(FormatWorkTimeText(GetTotalWorkTime()));
}

// Takes and clears the mask in one locked step, then paints without the lock; a bit set meanwhile
// waits for the next flush. One used layer repaints its own row, several repaint with -1.
void FlushLyrFramesDirty() {
  TLayers& t = *gLayers;
  uint32_t mask = 0;
  int64_t curTime = -1;
  {
    std::lock_guard lock(FrameSetServices().Lock());
    mask = t.FramesDirtyMask;
    t.FramesDirtyMask = 0;
    if (t.CurSlot >= 0 && t.CurSlot < MAX_N_LAYERS) curTime = t.GetLyr(t.CurSlot).WorkTime;
  }
  if (!mask) return;
  if (t.HasLayers()) {
    uint32_t used = 0;
    for (int slot = 0; slot < MAX_N_LAYERS; ++slot)
      if ((mask >> slot & 1u) && t.GetLyr(slot).IsUsed()) used |= 1u << slot;
    if (std::has_single_bit(used))
      LayersPanelServices().RepaintLyrRow(t.GetLyrPos(std::countr_zero(used)));
    else if (used)
      LayersPanelServices().RepaintLyrRow(-1);
    if (t.CurSlot >= 0 && t.CurSlot < MAX_N_LAYERS && (used >> t.CurSlot & 1u))
      BarServices().ShowWorkTime(curTime < 0 ? 0 : curTime);
  }
  t.FormatWorkTime();
}
