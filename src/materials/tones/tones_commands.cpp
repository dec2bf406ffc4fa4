/*
 * Carries out the panel's turbo, curve editing, save and list buttons. OnTurbo changes the current
 * layer's material under the work lock and then brings marks and panel up to date, while
 * OnEditCurve only flips the shared NodeEditing state and syncs the curve nodes to it. OnSave and
 * OnList both end curve editing before their dialog or list opens.
 */
#include "materials/tones/tones_commands.h"

#include <mutex>
#include <string>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/frame/warn_questions.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "document/working_picture/load_layer_image.h"
#include "link/worker/work_thread.h"
#include "materials/graph/curve_points.h"
#include "materials/list/material_list_flow.h"
#include "materials/material_change.h"
#include "materials/material_name_flow.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_layer.h"
#include "materials/tones/tones_state.h"
#include "raster/material/material.h"
#include "raster/material/material_marks.h"

namespace {

constexpr int kTonesTurboWarning = 720;  // "Frequency F can be increased up to %d Hz in Turbo mode..."
constexpr int kTonesTurboWarningHz = 800;
constexpr int kTonesTurboClearance = 350;
// What the panel shows again once curve editing ended before a save or the list.
constexpr uint32_t kTonesCurveBits = TSV_LEVEL | TSV_A | TSV_P;
// The 2D view's update code after a layer's working picture was built again.
constexpr int kTonesSaveRedrawRebuilt = 5;

// Asked only while the option is on; its box can switch it off.
bool TonesConfirmTurbo() {
  const std::string text = FormatF(LoadStr(kTonesTurboWarning).c_str(), kTonesTurboWarningHz);
  return AskSwitchableWarning(text, XOptions.IsShowWarnTurbo) == IDYES;
}

}  // namespace

bool OnTurbo() {
  TLayer* l = TonesLayer();
  if (!l || IsLaserEngrave() || l->Material.MtMode != MT_DOT) return false;
  // Only switching on asks. The question comes before the lock is taken, so the work thread does
  // not wait on an open message box.
  if (!l->Material.IsTurbo && !TonesConfirmTurbo()) return false;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    TMaterial& m = l->Material;
    m.IsTurbo = m.IsTurbo ? 0 : 1;
    m.ZClrnce = kTonesTurboClearance;
    // Switching turbo off leaves the number of passes as it is, whereas the clearance is set both
    // ways.
    if (m.IsTurbo) m.NPasses = 2;
    // Speeds are normalised last, when the new turbo flag, clearance and passes are in place.
    m.NormSpeed(XOptions);
  }
  FollowTonesDiffBits(MTD_F);
  PanelServices().UpdateToolDlgs(PANEL_TONES, TSV_ALL);
  MaterialTables().SetMtModified(1);
  return true;
}

void OnEditCurve() {
  if (IsFramePanelActive()) return;
  gTonesState.NodeEditing = !gTonesState.NodeEditing;
  SyncCurveNodes(gTonesState.NodeEditing);
}

void OnSave() {
  EndCurveEditing(kTonesCurveBits);
  // This copy has to be taken before the name dialog, as it is what the material is compared with
  // afterwards to decide on a rebuild.
  TMaterial before;
  if (!CopyTonesMaterial(before)) return;
  AskMaterialName(MTN_RESTORE | MTN_REFRESH_VIEW | MTN_RESTORE_BUTTON);
  // The layer is looked up again after the dialog. The dialog's result is not consulted: the
  // comparison of the two materials decides whether the picture is loaded again.
  TLayer* l = TonesLayer();
  if (l && LayerHasImage(l->Slot)) {
    ViewServices().UpdateSizeText();
    if (DiffersInPicture(before, l->Material)) {
      LoadLayerImage(l->Slot, true, nullptr, LYR_IMAGE_REOPEN_MASK);
      if (gMainFrame) gMainFrame->RedrawMainView(kTonesSaveRedrawRebuilt);
    }
  }
  RefreshTonesLayerRows();
}

void OnList() {
  EndCurveEditing(kTonesCurveBits);
  OnMaterialList();
}
