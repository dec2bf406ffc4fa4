// The main frame's machine search command.

#include <QMetaObject>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "link/ui/dlg_find_hard.h"
#include "shell/ui/instance_guard.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"

namespace {
constexpr int STR_OTHER_COPIES = 872;
}  // namespace

void CMainFrame::OnScanMachines() {
  const std::string prefix = GetAppTitle(true) + " ";
  // The question comes up only when another copy is counted; any answer but Yes ends the command
  // before the Remote panel is touched.
  if (CInstanceGuard::CountOtherCopies(GetDataPath(""), prefix) > 0 &&
      YesNoDialogId(STR_OTHER_COPIES, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  // Its thread must not talk to a machine while the search does.
  if (ToolPanels->IsOpen(PANEL_REMOTE)) ToolPanels->ShowToolDlg(PANEL_REMOTE, false);
  CDlgFindHard wizard(this);
  wizard.exec();
  if (!wizard.ExitChosen()) return;
  SetCloseWithoutSaving(true);
  // Queued, the close runs from the event loop after this method has returned, when the wizard, a
  // stack object with this frame as parent, is already destroyed. The flag above is set first so
  // that it is in force by then.
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}
