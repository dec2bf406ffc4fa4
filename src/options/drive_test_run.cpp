/*
 * Applies the test axis's velocity to the current layer's material and sends the drive settings to
 * the controller. Both functions work on the global options record.
 */
#include "options/drive_test_run.h"

#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "document/seams/material_table_services.h"
#include "document/seams/panel_services.h"
#include "link/modal/modal_mcmd.h"
#include "link/ports/mx_port_check.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "materials/material_options_fit.h"
#include "options/drive_test_file.h"

namespace {

constexpr int kVecFullOverride = 100;

}  // namespace

void ApplyDriveTestMaterial() {
  if (!gLayers) return;
  TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  if (!layer.IsUsed()) return;
  // Feed and override are set before the lookup, which has to search for the material as changed.
  layer.Material.VecFeed = DriveTestMaxVelocity(XOptions, XOptions.MillTestCurCh);
  layer.Material.VecOverride = kVecFullOverride;
  MaterialTableServices().FindLayerMaterial(layer.Slot);
  PanelServices().SetCurMaterialIndex(1);
  EnsureMaterialNamed();
}

int WriteDriveTestSetup() {
  // The block is loaded before the port check, so the worker has the new settings even when
  // nothing is sent.
  gWorkThread.LoadSetupFromOptions(XOptions);
  if (!CheckMxPort(false)) return 0;
  return DoModalMCmd(MCMD_WRSETUP, MODAL_SHOW_ERROR, MX_PORT_OF_OPTIONS, -1);
}
