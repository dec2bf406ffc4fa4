#include "shell/ui/kwelt_app.h"

#include <QApplication>
#include <QDialog>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/data_folder_check.h"
#include "common/config/ini_state.h"
#include "document/layouts/recent_layouts.h"
#include "raster/pictures/pixel_offset_table.h"
#include "shell/command_line.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/instance_guard.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/session_end.h"
#include "shell/ui/window_placement.h"

namespace {

constexpr int kDialogCloserMs = 20;

}  // namespace

CKweltApp::CKweltApp() {
  DialogCloser.setInterval(kDialogCloserMs);
  connect(&DialogCloser, &QTimer::timeout, this, &CKweltApp::CloseStartupDialog);
}

CKweltApp::~CKweltApp() = default;

bool CKweltApp::InitInstance(const std::vector<std::string>& args) {
  // From the first moment on, the session's end and Ctrl-C close the program in order.
  SessionEnd = std::make_unique<CSessionEnd>();
  connect(SessionEnd.get(), &CSessionEnd::EndRequested, this, &CKweltApp::OnEndRequested);

  InitPixelOffsetTable();
  // The state file is read before the command line chooses the configuration: all
  // configurations share the one of configuration 1.
  ResetCfgFileName();
  ReadIniFile();
  LoadRecentDocs();

  const TCommandLine line = ParseCommandLine(args);
  std::vector<std::string> switches;
  for (const std::string& arg : args) {
    if (IsCommandLineSwitch(arg)) switches.push_back(arg);
  }
  ChooseConfiguration(switches);

  Guard = std::make_unique<CInstanceGuard>(MakeWindowTitle(true, true), GetDataPath(""));
  if (!Guard->Acquire(line.Document)) return false;

  gSplashEnabled = line.Splash;
  Document = line.Document;
  const std::optional<TWinPlacement> placement =
      ParseWinPlacement(gIniState.Values[INI_WIN_PLACEMENT]);

  MainFrame = std::make_unique<CMainFrame>();
  MainFrame->OnCreate();
  connect(Guard.get(), &CInstanceGuard::ShowRequested, MainFrame.get(), &CMainFrame::BringToFront);
  // The program ends with its window, even while another window of it still shows (a closing
  // session may leave a message box behind): the last-window rule would wait for that one.
  connect(MainFrame.get(), &CMainFrame::Closed, qApp, &QCoreApplication::quit,
          Qt::QueuedConnection);
  // Queued: the open may ask questions, which must not run inside the socket's read.
  connect(Guard.get(), &CInstanceGuard::OpenRequested, MainFrame.get(),
          &CMainFrame::OpenHandedDocument, Qt::QueuedConnection);
  Idle = std::make_unique<CIdleHook>([this] {
    if (MainFrame) MainFrame->OnIdleStep();
  });

  if (placement) {
    ShowWithPlacement(*MainFrame, *placement);
  } else {
    MainFrame->show();
  }
  // Over the window: what cannot be saved, when the data folder takes no files.
  ReportDataFolderFault();
  // The document the command line named opens once the window is up, as the framework's open.
  if (!Document.empty()) {
    QMetaObject::invokeMethod(
        MainFrame.get(), [frame = MainFrame.get(), path = Document] { frame->OpenStartDocument(path); },
        Qt::QueuedConnection);
  }
  Started = true;
  DialogCloser.stop();
  if (EndPending) {
    QMetaObject::invokeMethod(MainFrame.get(), &CMainFrame::EndSession, Qt::QueuedConnection);
  }
  return true;
}

int CKweltApp::ExitInstance(int exitCode) {
  Idle.reset();
  MainFrame.reset();
  WriteStateWithRecentDocs();
  Guard.reset();
  // Only now: a Ctrl-C during the last writes does not cut them short.
  SessionEnd.reset();
  return exitCode;
}

void CKweltApp::OnEndRequested() {
  if (Started) {
    if (MainFrame) {
      QMetaObject::invokeMethod(MainFrame.get(), &CMainFrame::EndSession, Qt::QueuedConnection);
    }
    return;
  }
  EndPending = true;
  CloseStartupDialog();
  DialogCloser.start();
}

void CKweltApp::CloseStartupDialog() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->done(QDialog::Rejected);
  } else {
    modal->close();
  }
}
