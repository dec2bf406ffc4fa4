// What the main frame does around the options dialog: the Remote panel is closed while the
// dialog runs and comes back after it, and the window follows the options the dialog left in
// force: the engraving submode, the material file of the laser kind, the amplitude scale of the
// power source, the milling time, the vector layers' colours and the relief's filter. And the
// two services the dialog calls while it applies its values: the display unit and the steps.

#include <mutex>

#include "common/options/options_record.h"
#include "common/units/units.h"
#include "document/layers/layer_colors.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "materials/material_options_fit.h"
#include "materials/material_tables.h"
#include "materials/ui/tones_dlg.h"
#include "options/ui/dlg_options.h"
#include "shell/options_follow.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "surface/relief/relief.h"
#include "work/monitor/mill_work_time.h"

void CMainFrame::RunOptionsDlg(int page) {
  const bool remoteWasOpen = ToolPanels->IsOpen(PANEL_REMOTE);
  if (remoteWasOpen) {
    ToolPanels->ClearShown(PANEL_REMOTE);
    ToolPanels->ShowToolDlg(PANEL_REMOTE, false);
  }
  const TOptionsNote before = NoteOptions(XOptions);
  RunOptionsDialog(page);
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Results.SetDifWords.fill(0);
  }
  FollowOptions(before);
  FindMillWorkTime(false);
  UpdateVecLyrColors();
  // A scan writes the heights the filter would rewrite; a filter the user switched off stays off.
  if (XOptions.Mode == MD_SURF && gRelief.IsOpen() && gRelief.FilterState != 0 && !IsWorkRunning(true))
    gRelief.SetFilterState(true, true);
  if (remoteWasOpen && !ToolPanels->IsOpen(PANEL_REMOTE)) {
    ToolPanels->MarkShown(PANEL_REMOTE);
    ToolPanels->ShowToolDlg(PANEL_REMOTE, true);
  }
}

void CMainFrame::RunOptionsDialog(int flags) {
  TOptions opening;
  if (::RunOptionsDialog(this, flags, &opening)) FollowAcceptedOptions(opening);
}

void CMainFrame::FollowOptions(const TOptionsNote& before) {
  switch (OptionsFollow(before, XOptions, gAmpScale.IsLaser != 0)) {
    case TOptionsFollow::Submode: {
      const bool laser = XOptions.IsLaserEngrave != 0;
      // The options already hold the new kind: the switch is forced. The machine's setup was
      // the dialog's to write.
      if (!SetEngraveSubmode(laser, true, false, XOptions.Mode == MD_ENGRAVE))
        XOptions.IsLaserEngrave = before.Laser ? 1 : 0;
      return;
    }
    case TOptionsFollow::LaserKind: {
      const bool tonesOpen = ToolPanels->IsOpen(PANEL_TONES);
      const bool vecOpen = ToolPanels->IsOpen(PANEL_TONES_VEC);
      ToolPanels->ShowToolDlg(PANEL_TONES, false);
      ToolPanels->ShowToolDlg(PANEL_TONES_VEC, false);
      EnsureMaterialNamed();
      // The old kind's tables go to their file; the new kind's come from theirs.
      MaterialTables().FollowMachineKind();
      if (tonesOpen) ToolPanels->ShowToolDlg(PANEL_TONES, true);
      if (vecOpen) ToolPanels->ShowToolDlg(PANEL_TONES_VEC, true);
      return;
    }
    case TOptionsFollow::ImpactScale:
      SetAmpScale(false);
      if (auto* tones = dynamic_cast<CTonesDlg*>(ToolPanels->Panel(PANEL_TONES))) tones->FollowAmpScale();
      return;
    case TOptionsFollow::Nothing:
      return;
  }
}

void CMainFrame::SetInchUnits(bool inch) {
  if ((XOptions.IsInches != 0) == inch) return;
  gVecEditStep = inch ? VEC_EDIT_STEP_INCH : VEC_EDIT_STEP_MM;
  XOptions.IsInches = inch ? 1 : 0;
  XOptions.IsStepDpi = inch ? 1 : 0;
  // The new information bar fills its zoom box afresh.
  RebuildPanels();
}

void CMainFrame::UpdateStepsFromOptions(const TOptions& o) {
  if (auto* tones = dynamic_cast<CTonesDlg*>(ToolPanels->Panel(PANEL_TONES)))
    tones->SetStepIncrement(OptionsYStep(o) / static_cast<double>(FINE_PER_MM));
  FitCurMaterialToOptions(o);
}
