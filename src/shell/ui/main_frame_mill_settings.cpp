// The milling pane's "Tool settings" and "View settings" commands.

#include "common/options/options_record.h"
#include "common/ui/dialog_texts.h"
#include "shell/ui/main_frame.h"
#include "views/settings/mill_view_opts.h"
#include "views/ui/mill_view_dlg.h"
#include "views/ui/pane_camera.h"
#include "views/ui/tool_opt_dlg.h"
#include "views/ui/view3d_pane.h"

bool CMainFrame::EditToolSettings() {
  const TOptions before = XOptions;
  CDlgToolOpt dlg(this, XOptions.Mode == MD_ENGRAVE);
  PlaceDialogOnFrame(&dlg, this);
  if (dlg.exec() != QDialog::Accepted || !ToolValuesDiffer(before, XOptions)) return false;
  // The scene box grows or shrinks with the tool's height.
  if (Pane3D) Pane3D->Camera().Reset(true, nullptr);
  return true;
}

void CMainFrame::ShowMillViewSettings() {
  if (XOptions.Mode != MD_MILL) return;
  if (!MillViewDlg) {
    MillViewDlg = new CDlgMillViewOpt([this] {
      if (Pane3D) Pane3D->Camera().Redraw();
    });
    PlaceDialogOnFrame(MillViewDlg, this);
  }
  MillViewDlg->show();
  MillViewDlg->raise();
  MillViewDlg->activateWindow();
}
