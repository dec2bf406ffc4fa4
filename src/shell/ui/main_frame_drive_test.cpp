// The drive test run from the Service menu.

#include <QDialog>
#include <cstdio>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "options/drive_test_fields.h"
#include "options/drive_test_file.h"
#include "options/drive_test_run.h"
#include "options/ui/dlg_mill_drives_test.h"
#include "shell/ui/main_frame.h"
#include "views/ui/info_bar.h"
#include "work/frame/work_frame.h"
#include "work/start/work_start.h"

namespace {

constexpr int kAskRunDriveTest = 1041;
// The test program opens without the save question: the command asked it already.
constexpr int kOpenWithoutQuestion = 2;
constexpr int kFullOverride = 100;

}  // namespace

// Ends early, with no test file written, when the save question or the dialog is cancelled. The
// job starts only after RunDrivesTest succeeds and the operator answers yes.
void CMainFrame::OnDriveTest() {
  if (!gDoc) return;
  if (CommandState().ToolpathLoaded) {
    if (!gDoc->SaveModified()) return;
    gDoc->OnNewDocument();
  }
  // Copied before the dialog runs, so that the options in force afterwards can be compared with it
  // for the chosen axis.
  const TOptions before = XOptions;
  CDlgMillDrivesTest dlg(this);
  if (dlg.exec() != QDialog::Accepted) return;
  if (WorkFrame().IsRemotePanelOpen()) WorkFrame().CloseRemotePanel();
  const int axis = XOptions.MillTestCurCh;
  const bool changed = DriveTestSettingsChanged(before, XOptions, axis);
  if (!RunDrivesTest(changed)) return;
  const char letter = DriveTestAxisLetter(axis);
  char text[512];
  // The loaded text serves as the format string, so every translation must take exactly two
  // characters, both the axis letter; snprintf cuts the result at 511 characters.
  std::snprintf(text, sizeof text, LoadStr(kAskRunDriveTest).c_str(), letter, letter);
  if (YesNoDialog(text, STR_CAPTION_INFO, MB_YESNO | MB_ICONQUESTION) == IDYES) OnWorkStart();
}

// Returns 0 when the test file cannot be written or opened, otherwise 1 or, with writeSetup, the
// result of WriteDriveTestSetup.
int CMainFrame::RunDrivesTest(bool writeSetup) {
  const std::string path = WriteDriveTestFile(XOptions);
  if (path.empty()) return 0;
  if (XOptions.Mode == MD_MILL) {
    // This stays at 100 even if opening the file then fails.
    XOptions.MillVOvrPercent = kFullOverride;
    if (InfoBar) InfoBar->SetFeedOverride(kFullOverride, 0);
  }
  if (!gDoc || !gDoc->OpenFile(path, kOpenWithoutQuestion)) return 0;
  if (XOptions.Mode == MD_ENGRAVE) ApplyDriveTestMaterial();
  return writeSetup ? WriteDriveTestSetup() : 1;
}
