/*
 * Carries the raster and element-size buttons from the click to the rebuilt picture. A menu id is
 * read by the layer's method, as an amplitude raster or as a halftone preset, and is applied to
 * the base layer of a repeat pass. The amplitude raster and the tile size are written under the
 * work lock, which is released before the picture is built again. Repeat passes, marks and buttons
 * are brought up to date after that.
 */
#include "materials/tones/tones_raster.h"

#include <cstdio>
#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/layers/repeat_pass_confirm.h"
#include "document/seams/panel_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "document/working_picture/load_layer_image.h"
#include "link/worker/work_thread.h"
#include "materials/material_dialogs.h"
#include "materials/material_tables.h"
#include "materials/tones/layer_halftone.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_layer.h"
#include "raster/material/material.h"
#include "raster/material/material_marks.h"

namespace {

// The amplitude rasters' names, by AmpRaster.
constexpr int kTonesAmpRasterNames[] = {450, 451, 453};
constexpr int kTonesPresetsOffered = 5;

std::string TonesRasterItemText(int number, int nameId) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%d. ", number);
  return prefix + LoadStr(nameId);
}

// After a raster change the trace is checked again and the stone preview marked, unless the
// layout view shows the workpiece.
void TonesRasterRestartTrace() {
  if (IsStone()) return;
  TraceServices().CheckIfBmpTraceExists(1, -1);
  StonePreviewServices().SetStonePreviewDirty(1);
}

void TonesRefreshRasterButton(const TLayer& layer) {
  PanelServices().UpdateToolDlgs(MaterialsPanelFor(layer.IsVector()), TSV_RASTER);
}

void TonesApplyAmpRaster(TLayer& layer, int choice) {
  // A refusal leaves the material untouched, yet the button is still refreshed so that it shows
  // the raster in force.
  if (ConfirmRepeatPassChange(layer.Slot) != 1) {
    TonesRefreshRasterButton(layer);
    return;
  }
  int old = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    old = layer.Material.AmpRaster;
    layer.Material.AmpRaster = choice;
  }
  // Stays true for choices 0 and 1 whatever their reload returns; only the amp-dot raster depends
  // on a successful load.
  bool rest = true;
  if (choice == 2) {
    rest = LayerHasImage(layer.Slot) && LoadLayerImage(layer.Slot, true, nullptr, 0) == 1;
    // The new raster is already in the material while the picture loads, so a failed load has to
    // put the old one back, again under the lock.
    if (!rest && LayerHasImage(layer.Slot)) {
      std::lock_guard lock(gWorkThread.WorkLock);
      layer.Material.AmpRaster = old;
    }
  } else if (LayerHasImage(layer.Slot)) {
    LoadLayerImage(layer.Slot, true, nullptr, 0);
  }
  if (rest) {
    CopyLyrToRepeatPasses(layer, REPEAT_COPY_SUBMODE);
    FollowTonesDiffBits(MTD_RASTER);
    MaterialTables().SetMtModified(1);
    TonesRasterRestartTrace();
  }
  // Reached after a failed load too, so the rows and the button show the raster that was put back.
  RefreshTonesLayerRows();
  TonesRefreshRasterButton(layer);
}

}  // namespace

TTonesMenu RasterMenu(const TMaterial& m) {
  TTonesMenu menu;
  if (m.MtMode == MT_AMPLITUDE) {
    for (int i = 0; i < 3; ++i)
      menu.push_back({i, TonesRasterItemText(i + 1, kTonesAmpRasterNames[i]), m.AmpRaster == i});
    return menu;
  }
  for (int p = 0; p < kTonesPresetsOffered; ++p)
    menu.push_back({p, TonesRasterItemText(p + 1, PresetNameId(p)), m.Halftone.Preset == p});
  return menu;
}

void OnRasterMethod(bool ctrl, const TTonesMenuChooser& choose) {
  TMaterial m;
  if (!CopyTonesMaterial(m)) return;
  if (m.MtMode == MT_AMPLITUDE && ctrl && m.AmpRaster == 2) {
    OnAmpDotOptions();
    return;
  }
  const int id = choose(RasterMenu(m));
  // A negative id from the chooser means that nothing was picked; 0 is a real choice, the first
  // raster or preset.
  if (id >= 0) OnRasterChoice(id);
}

void OnRasterChoice(int id) {
  TLayer* cur = TonesLayer();
  if (!cur) return;
  TLayer& layer = TonesBaseLayer(*cur);
  // The same id means different things by method: 2 is the amp-dot raster here but the third
  // preset below. The method is therefore read from the base layer, and an id out of range or
  // already in force ends before the user is asked to confirm.
  if (layer.Material.MtMode == MT_AMPLITUDE) {
    if (id >= 0 && id < 3 && id != layer.Material.AmpRaster) TonesApplyAmpRaster(layer, id);
    return;
  }
  if (id < 0 || id >= kTonesPresetsOffered || id == layer.Material.Halftone.Preset) return;
  if (ConfirmRepeatPassChange(layer.Slot) != 1) return;
  SetLayerHalftoneType(layer, id);
  MaterialTables().SetMtModified(1);
}

void OnAmpDotOptions() {
  TLayer* cur = TonesLayer();
  if (!cur) return;
  TLayer& layer = TonesBaseLayer(*cur);
  // The dialog works on local copies, so leaving it without OK keeps the options as they were. The
  // values belong to the options, not to the layer, and stay stored even when the picture cannot
  // be loaded.
  int brightness = XOptions.AmpDotCxC0, limit = XOptions.AmpDotCxLim;
  if (!MaterialDialogs().RunAmpDotOptions(brightness, limit)) return;
  XOptions.AmpDotCxC0 = brightness;
  XOptions.AmpDotCxLim = limit;
  if (LayerHasImage(layer.Slot) && LoadLayerImage(layer.Slot, true, nullptr, 0) == 1) {
    CopyLyrToRepeatPasses(layer, REPEAT_COPY_HALFTONE);
    gLayers->SetImgFrameLyrs();
    TonesRasterRestartTrace();
  }
  TonesRefreshRasterButton(layer);
}

void OnRasterElementSize() {
  TLayer* cur = TonesLayer();
  if (!cur) return;
  TLayer& layer = TonesBaseLayer(*cur);
  int size = layer.Material.Halftone.MaskSize;
  if (!MaterialDialogs().RunRasterElementSize(size) || size == layer.Material.Halftone.MaskSize)
    return;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    layer.Material.Halftone.MaskSize = size;
  }
  // The size is stored first because this call builds the picture again; -1 lies outside the
  // preset ids 0..4 and keeps the preset in force.
  SetLayerHalftoneType(layer, -1);
  MaterialTables().SetMtModified(1);
}
