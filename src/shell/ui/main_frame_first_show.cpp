// The main frame's chores once it is first shown, on the first idle pass: the window's size,
// the legend's field of the engraving kind, the panels, the screen mode, the machine search,
// the placement record, the menu, the title, a layout view the last run left on, full screen,
// the saved work and the splash.

#include "common/config/config_file_names.h"
#include "common/config/ini_state.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_queries.h"
#include "link/worklist/work_log_file.h"
#include "link/worklist/work_log_trim.h"
#include "materials/legend/legend_state.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/splash_wnd.h"
#include "shell/ui/tool_panels.h"
#include "shell/ui/window_placement.h"
#include "work/resume/first_show_resume.h"

void CMainFrame::OnFirstShow() {
  // A window left minimised, and the first start of a configuration, come up maximised.
  if (isMinimized() || !CfgExisted)
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  // The legend's active field is the curve of the engraving kind: power for the laser,
  // amplitude for impact.
  gLegend.Active = XOptions.IsLaserEngrave ? LEG_PMAX : LEG_AMAX;
  // The panels of work of their own start closed; the others come back where they were, or in
  // the default stack when one of them has no place yet. A window closed before its first idle
  // pass (a session that ended at a start-up question) opens none.
  for (int i : {PANEL_FRAMES, PANEL_REMOTE, PANEL_INPUT_CONTOUR}) ToolPanels->ClearShown(i);
  if (!Destroyed && !IsLayoutView()) ToolPanels->ArrangeToolDlgs();
  // Without a document's layers the view comes back as the last run left it.
  if (!Destroyed && (!gLayers || !gLayers->HasLayers()))
    SetVectorScreenMode(IniFrame.VectorScreenMode);
  // A numbered configuration met for the first time looks for its machines.
  if (!Destroyed && !CfgExisted && GetRunningCfgNumber() != 0) OnScanMachines();
  TrimWorkLog(WorkListFilePath());
  // The placement the window came up with is kept at once: the state file written before the
  // window closes (a new zero point) carries it.
  IniFrame.Placement = GetFramePlacement(*this);
  gIniState.Values[INI_WIN_PLACEMENT] = FormatWinPlacement(IniFrame.Placement);
  if (!Destroyed) SetModeMenu(XOptions.Mode);
  // What an earlier run left behind of the document's temporary files goes.
  if (gDoc) gDoc->DeleteTmpFiles();
  UpdateWindowTitle();
  UpdateRecentMenu();
  // The layout view the last run ended in comes back.
  if (!Destroyed && IniFrame.LayoutView) SetLayoutView(true);
  // A full screen kept from the last run comes back.
  if (!Destroyed && XOptions.IsFullScreen) SetFullScreen(true, true);
  ResumeAtFirstShow();
  // The splash greets a known configuration, not a first start nor a resumed job.
  if (CfgExisted && !IsContinueActive()) CSplashWnd::ShowSplash(false, this, DpiY);
}
