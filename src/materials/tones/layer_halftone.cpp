/*
 * Changes a layer's halftone preset as one step that can be taken back. The old settings are kept,
 * the new ones are set under the work lock, and the working picture is rebuilt from them where it
 * depends on them. If that fails, the old settings return; otherwise the repeat passes, the edited
 * mark and the difference bits follow.
 */
#include "materials/tones/layer_halftone.h"

#include <mutex>

#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/seams/panel_services.h"
#include "document/working_picture/load_layer_image.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_marks.h"
#include "raster/material/material_marks.h"

namespace {

// The working picture of the method is made from the halftone settings.
bool HalftoneShapesPicture(const TMaterial& m) {
  return m.MtMode == MT_DOT || m.MtMode == MT_COMBINED ||
         (m.MtMode == MT_AMPLITUDE && m.AmpRaster == 2);
}

}  // namespace

bool SetLayerHalftoneType(TLayer& layer, int preset) {
  // A repeat pass with a valid base slot hands the change to its base layer; otherwise the given
  // layer is used itself.
  TLayer& target =
      layer.IsRepeat() && gLayers && layer.BaseSlot >= 0 && layer.BaseSlot < MAX_N_LAYERS
          ? gLayers->GetLyr(layer.BaseSlot)
          : layer;
  const THtScreen kept = target.Material.Halftone;
  if (preset >= 0) {
    std::lock_guard lock(gWorkThread.WorkLock);
    target.Material.Halftone.Init(preset);
  }
  // The tests run left to right, so the picture is loaded just when it is mapped, engraving is on
  // and the method uses the halftone.
  if (target.Img.IsMapped() && IsEngraveMode() && HalftoneShapesPicture(target.Material) &&
      !LoadLayerImage(target.Slot, true, nullptr, 0)) {
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      target.Material.Halftone = kept;
    }
    ShowTonesValues(TSV_RASTER);
    return false;
  }
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    // Repeat passes get the settings after the rebuild has succeeded, so a failure has nothing to
    // undo in them.
    CopyLyrToRepeatPasses(target, REPEAT_COPY_HALFTONE);
  }
  if (gLayers) gLayers->SetImgFrameLyrs();
  TMaterialTables& tables = MaterialTables();
  tables.SetMtModified(1);
  // Without a table entry there is nothing to compare with, and the bits stay. Otherwise the
  // raster bit alone changes.
  if (const TMaterial* entry = TonesTableEntry(target.MaterialIndex)) {
    if (target.Material.Halftone.Differs(entry->Halftone))
      tables.MtDiffMask |= MTD_RASTER;
    else
      tables.MtDiffMask &= ~MTD_RASTER;
    PanelServices().UpdateToolDlgs(PANEL_LAYERS, TONES_LAYERS_PANEL_BITS);
  }
  ShowTonesValues(TSV_RASTER);
  return true;
}
