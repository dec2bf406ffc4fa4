// The main frame's work modes: the Modes menu's commands, the switch between engraving, relief
// scanning and milling, the engraving submode agreed with the machine, and the language of the
// menus, bars and panels while the program runs.

#include <QLabel>
#include <string>
#include <utility>
#include <vector>

#include "common/config/recent_docs.h"
#include "common/config/recent_menu.h"
#include "common/config/recent_open.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/ui_language.h"
#include "common/ui/widget_language.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "document/working_picture/layer_screen_tile.h"
#include "materials/legend/legend_state.h"
#include "materials/material_name_flow.h"
#include "materials/material_tables.h"
#include "materials/ui/tones_vec_dlg.h"
#include "raster/halftone/screen_tile.h"
#include "shell/command_ids.h"
#include "shell/doc_commands.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "shell/work_mode_switch.h"
#include "views/selection/selection.h"
#include "views/ui/info_bar.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/view_zoom.h"
#include "work/start/laser_option_questions.h"

namespace {

// The current material's unsaved edits are saved or given up; false when the user cancelled.
bool AskToSaveMaterial() {
  if (!PanelServices().GetMaterialState()) return true;
  return PanelServices().AskMaterialName(MTN_RESTORE) != IDCANCEL;
}

// The read-outs of the information bar (its numbered labels) that show a value.
std::vector<std::pair<int, std::string>> ShownReadOuts(const QWidget* bar) {
  std::vector<std::pair<int, std::string>> shown;
  if (!bar) return shown;
  for (const QLabel* label : bar->findChildren<QLabel*>()) {
    bool numbered = false;
    const int id = label->objectName().toInt(&numbered);
    if (numbered && !label->text().isEmpty()) shown.emplace_back(id, label->text().toStdString());
  }
  return shown;
}

}  // namespace

void CMainFrame::OnModeCommand(int id) {
  const TModeCommandPlan plan = PlanModeCommand(id, XOptions.Mode, XOptions.IsLaserEngrave != 0);
  if (plan.Step == TModeStep::Nothing) return;
  if (!NewDocIfUnchanged()) return;
  if (plan.Step == TModeStep::SwitchMode) {
    SetWorkMode(plan.Mode, plan.Laser, plan.WriteSetup);
    return;
  }
  if (plan.AskLaserDefaults && !AskLaserDefaultOptions()) return;
  SetEngraveSubmode(plan.Laser, false, plan.WriteSetup, true);
}

bool CMainFrame::NewDocIfUnchanged() {
  if (!gDoc) return true;
  const bool heldData = gLayers && gLayers->HasLayers();
  if (gDoc->SaveModified()) gDoc->OnNewDocument();
  UpdateWindowTitle();
  return !heldData || !(gLayers && gLayers->HasLayers());
}

int CMainFrame::SetWorkMode(int mode, bool laser, bool writeSetup) {
  const int oldMode = XOptions.Mode;
  if (mode == oldMode) return 1;
  if (oldMode == MD_ENGRAVE && !AskToSaveMaterial()) return 0;
  const bool remoteWasOpen = ToolPanels->IsOpen(PANEL_REMOTE);
  if (remoteWasOpen) ToolPanels->ShowToolDlg(PANEL_REMOTE, false);
  StoreSplitterPaneSize();
  XOptions.Mode = mode;
  if (mode == MD_SURF || mode == MD_MILL) {
    if (XOptions.IsFullScreen) SetFullScreen(false, false);
    ResetSelection();
  }
  ShowWorkMode(mode);
  if (mode == MD_ENGRAVE) SetEngraveSubmode(laser, true, writeSetup, false);
  if (oldMode == MD_ENGRAVE) gScreenTile.Release();
  if (ClampZeroPointForMode(WZero, mode)) WriteWpz();
  DropOldModeWork();
  if (remoteWasOpen && !ToolPanels->IsOpen(PANEL_REMOTE)) ToolPanels->ShowToolDlg(PANEL_REMOTE, true);
  return 1;
}

void CMainFrame::ShowWorkMode(int mode) {
  SetModeMenu(mode);
  CreateDlgBar();
  SetModeViews(mode);
  FitFullScreenToMode();
  UpdateWindowTitle();
  RedrawMainView(VIEW_EVERYTHING);
  ToolPanels->ArrangeToolDlgs();
}

int CMainFrame::SetEngraveSubmode(bool laser, bool force, bool writeSetup, bool saveMaterials) {
  const bool engraving = XOptions.Mode == MD_ENGRAVE;
  bool hadLayers = false;
  if (engraving) {
    if (!AskToSaveMaterial()) return 0;
    // The document goes before the materials change: a Cancel here leaves both as they were.
    hadLayers = gLayers && gLayers->HasLayers();
    if (hadLayers) {
      if (!gDoc || !gDoc->SaveModified()) return 0;
      gDoc->OnNewDocument();
    }
    if (saveMaterials) {
      TMaterialTables& tables = MaterialTables();
      tables.WriteMaterials(tables.MaterialFile(), true);
    }
  }
  if ((XOptions.IsLaserEngrave != 0) == laser && !force) return 0;
  ApplySubmodeOptions(laser);
  if (engraving) {
    gLegend.Active = laser ? LEG_PMAX : LEG_AMAX;
    const bool tonesOpen = ToolPanels->IsOpen(PANEL_TONES);
    const bool vecOpen = ToolPanels->IsOpen(PANEL_TONES_VEC);
    ToolPanels->ShowToolDlg(PANEL_TONES, false);
    ToolPanels->ShowToolDlg(PANEL_TONES_VEC, false);
    // The tables of the old kind go to their file, those of the new kind come from theirs.
    MaterialTables().FollowMachineKind();
    if (tonesOpen) ToolPanels->ShowToolDlg(PANEL_TONES, true);
    if (vecOpen) ToolPanels->ShowToolDlg(PANEL_TONES_VEC, true);
    ApplySubmodeContAccel(laser);
    if (CToolDlg* vec = ToolPanels->Panel(PANEL_TONES_VEC)) {
      if (auto* label = vec->findChild<QLabel*>(QString::number(IDC_VEC_AP_LABEL)))
        label->setText(laser ? "P =" : "A =");
    }
    if (hadLayers) {
      OpenRecentLayout(gRecentDocs, RECENT_CMD_FIRST,
                       MakeRecentOpenSteps(FirstIdleDone, [this] { UpdateRecentMenu(); }));
      UpdateRecentMenu();
    }
    UpdateWindowTitle();
    RedrawMainView(VIEW_EVERYTHING);
  }
  if (writeSetup) return ExchangeSubmodeSetup(laser);
  return 1;
}

bool CMainFrame::ApplyUiLanguage(int index) {
  if (!::ApplyUiLanguage(index)) return false;
  // The new information bar shows the values the old one showed; the size speaks anew.
  const std::vector<std::pair<int, std::string>> shown = ShownReadOuts(InfoBar);
  SetModeMenu(XOptions.Mode);
  UpdateRecentMenu();
  RebuildPanels();
  for (const auto& [id, text] : shown) InfoBar->SetInfoText(id, text);
  ViewServices().UpdateSizeText();
  // What was made with words of the old language (the views, the status bar, open dialogs).
  SpeakUiLanguageEverywhere();
  return true;
}

void CMainFrame::RebuildPanels() {
  if (!InfoBar) return;
  ToolPanels->RebuildPanels();
  UpdateWindowTitle();
  CreateDlgBar();
}
