/*
 * Offers the raster steps that suit the combined method as a menu and applies the chosen one to
 * the current layer. OnCombStep builds the menu from a copy of the material and hands the chosen
 * id to OnCombStepChoice, which fetches the step table and the layer afresh. The material is
 * changed first under the work lock; marks, picture, step and panel follow from it.
 */
#include "materials/tones/tones_comb_step.h"

#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/units/raster_step_text.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "document/working_picture/load_layer_image.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_apply.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_layer.h"
#include "raster/material/material.h"
#include "raster/material/material_marks.h"
#include "raster/material/material_step.h"

namespace {

// The 2D view's update code after a layer's working picture was built again.
constexpr int kCombStepRedrawRebuilt = 5;

bool TonesCombElementFits(int mult, int element) {
  if (mult == 2) return element >= 3120 && element <= 6640;
  return element >= 3520 && element <= 6160;
}

std::vector<TRasterStep> TonesCombStepTable() {
  return gMainFrame ? gMainFrame->GetRasterSteps() : std::vector<TRasterStep>{};
}

}  // namespace

TTonesMenu AppendCombStepItems(const std::vector<TRasterStep>& steps, const std::string& current) {
  TTonesMenu menu;
  for (int mult = 2; mult <= 4; ++mult) {
    // The separator waits for a group's first fitting entry, so an empty group leaves no line and
    // the menu never starts with one.
    bool separated = menu.empty();
    for (size_t i = 0; i < steps.size(); ++i) {
      const TRasterStep& s = steps[i];
      if (s.Multiplier != mult || !TonesCombElementFits(mult, s.Steps * s.Multiplier)) continue;
      if (!separated) menu.push_back({0, {}, false, true});
      separated = true;
      const std::string text = FormatStepText(s.Steps, s.Multiplier);
      // The id carries the index in the unfiltered table, so entry 5 is 9005 however many entries
      // were left out before it.
      menu.push_back({TONES_COMB_STEP_ID0 + static_cast<int>(i), text, text == current});
    }
  }
  return menu;
}

void OnCombStep(const TTonesMenuChooser& choose) {
  TMaterial m;
  if (!CopyTonesMaterial(m) || m.MtMode != MT_COMBINED) return;
  const int id = choose(AppendCombStepItems(TonesCombStepTable(), FormatStepText(m.CpStep, m.CombM)));
  if (id >= 0) OnCombStepChoice(id);
}

void OnCombStepChoice(int id) {
  const std::vector<TRasterStep> steps = TonesCombStepTable();
  const int index = id - TONES_COMB_STEP_ID0;
  if (index < 0 || index >= static_cast<int>(steps.size())) return;
  const TRasterStep e = steps[static_cast<size_t>(index)];
  TLayer* l = TonesLayer();
  if (!l || l->Material.MtMode != MT_COMBINED) return;
  // SetCombMode runs on a copy first because it may derive further fields; if none of the four
  // compared fields differs, the picture is not rebuilt and nothing is marked.
  TMaterial wanted;
  CopyMaterial(wanted, l->Material);
  SetCombMode(wanted, e.Multiplier, e.Steps, XOptions);
  const TMaterial& m = l->Material;
  if (wanted.CombC == m.CombC && wanted.CombM == m.CombM && wanted.CpStep == m.CpStep &&
      wanted.Halftone == m.Halftone)
    return;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    SetCombMode(l->Material, e.Multiplier, e.Steps, XOptions);
  }
  FollowTonesDiffBits(MTD_ELEMENT);
  MaterialTables().SetMtModified(1);
  if (LayerHasImage(l->Slot)) {
    LoadLayerImage(l->Slot, true, nullptr, LYR_IMAGE_REOPEN_MASK);
    ViewServices().UpdateSizeText();
    if (gMainFrame) gMainFrame->RedrawMainView(kCombStepRedrawRebuilt);
  }
  // The step goes over without its magnification: 2400 becomes 0.15 mm.
  ApplyToLayer(TC_STEP, 1, 0, e.Steps / 16000.0);
  PanelServices().UpdateToolDlgs(PANEL_TONES, TSV_ALL);
}
