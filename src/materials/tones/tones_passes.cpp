/*
 * Builds the passes menu from one table of choices and applies a picked item to the panel's layer.
 * TonesPassesItemOf turns a material back into its item; both the check mark and the test for an
 * unchanged choice rest on it, so it must agree with the table. The layer is written under the
 * work lock, and the difference mark, the button and the edited mark follow once the lock is
 * released.
 */
#include "materials/tones/tones_passes.h"

#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_layer.h"
#include "raster/material/material.h"
#include "raster/material/material_marks.h"

namespace {

struct TTonesPassesChoice {
  int Id;
  int NPasses;
  int IsUnidir;
};

constexpr TTonesPassesChoice kTonesPassesChoices[] = {
    {TONES_PASS_ONE, 0, 0},   {TONES_PASS_TWO, 2, 0},    {TONES_PASS_THREE, 3, 0},
    {TONES_PASS_FOUR, 4, 0},  {TONES_PASS_UNIDIR, 0, 1},
};

// The item that stands for the material's passes; one pass of any count below 2 is "single".
int TonesPassesItemOf(const TMaterial& m) {
  // A count n is found in row n - 1, so NPasses 3 reads row 2, TONES_PASS_THREE; reordering the
  // table would break this. A count of 2 to 4 wins over IsUnidir.
  if (m.NPasses >= 2 && m.NPasses <= 4) return kTonesPassesChoices[m.NPasses - 1].Id;
  return m.IsUnidir ? TONES_PASS_UNIDIR : TONES_PASS_ONE;
}

}  // namespace

TTonesMenu PassesMenu(const TMaterial& m) {
  const int current = TonesPassesItemOf(m);
  TTonesMenu menu;
  for (const TTonesPassesChoice& c : kTonesPassesChoices) {
    if (c.Id == TONES_PASS_UNIDIR) menu.push_back({0, {}, false, true});
    menu.push_back({c.Id, LoadStr(c.Id), c.Id == current});
  }
  return menu;
}

bool OnPassesChoice(int id) {
  const TTonesPassesChoice* choice = nullptr;
  for (const TTonesPassesChoice& c : kTonesPassesChoices)
    if (c.Id == id) choice = &c;
  if (!choice) return false;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    TLayer* l = TonesLayer();
    if (!l || TonesPassesItemOf(l->Material) == id) return false;
    l->Material.NPasses = choice->NPasses;
    l->Material.IsUnidir = choice->IsUnidir;
  }
  FollowTonesDiffBits(MTD_PASSES);
  PanelServices().UpdateToolDlgs(PANEL_TONES, TSV_PASSES);
  MaterialTables().SetMtModified(1);
  return true;
}
