/*
 * Runs the machine configuration page on the edit copy and refills the main page from it
 * afterwards, whether the page was confirmed or not.
 */
#include "common/options/options_record.h"
#include "options/cfg_check.h"
#include "options/machine_models.h"
#include "options/ui/dlg_options.h"
#include "options/ui/opt_config_dlg.h"

bool CDlgOptions::RunConfigPage() {
  // The page starts from what the main page shows; a refused field stops nothing here.
  GatherOptions(false, OG_GROUPS | OG_NEVER_FAILS);
  const int modelBefore = gMachineModel;
  COptConfigDlg page(*this, XOptionsEdit, ConfigPageMark, SelectedPort());
  const bool confirmed = page.exec() == QDialog::Accepted;
  if (confirmed) {
    TCfgMarks marks{};
    CheckMachineCfg(XOptionsEdit, OG_GROUPS | OG_REPORT, marks);
    ReportCorrections(marks);
  } else {
    // CheckMachineCfg runs just for a confirmed page; a cancelled one puts the global model back,
    // as UpdateButtonTexts reads it.
    gMachineModel = modelBefore;
    if (StartFlags & OPTDLG_CONFIG_PAGE) {
      StartFlags &= ~OPTDLG_ASK_SEND;
      reject();
    }
  }
  FillControls(false);
  return confirmed;
}
