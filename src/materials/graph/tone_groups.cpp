/*
 * Reads and changes the selection bits of four-level tone groups, spread over two 32-bit words.
 * PaintToneGroup tests the bit with IsToneGroupSet and touches nothing if it already matches.
 */
#include "materials/graph/tone_groups.h"

#include <mutex>

#include "common/frame/main_frame.h"
#include "document/layers/layer_table.h"
#include "document/seams/view_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"

bool IsToneGroupSet(int level, uint32_t selTones0, uint32_t selTones1) {
  if (level < 0 || level > 255) return false;
  const int group = level / 4;
  // Level 130 is in group 32, which is bit 0 of the second word.
  return group < 32 ? (selTones0 >> group & 1u) != 0 : (selTones1 >> (group - 32) & 1u) != 0;
}

bool PaintToneGroup(int level, bool value) {
  if (!gLayers || level < 0 || level > 255) return false;
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  if (!l.IsUsed() || l.IsVector()) return false;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    TMaterial& m = l.Material;
    // Test and change share one lock; an early return here also skips the modified mark and the
    // redraw.
    if (IsToneGroupSet(level, m.SelTones0, m.SelTones1) == value) return false;
    const int group = level / 4;
    uint32_t& word = group < 32 ? m.SelTones0 : m.SelTones1;
    const uint32_t bit = 1u << (group % 32);
    word = value ? word | bit : word & ~bit;
  }
  MaterialTables().SetMtModified(1);
  if (l.Img.Height != 0 && l.Img.IsMapped()) ViewServices().UpdateView(REDRAW_PICTURE_CHANGED);
  return true;
}
