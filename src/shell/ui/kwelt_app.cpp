#include "shell/ui/kwelt_app.h"

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/config/ini_state.h"
#include "raster/pictures/pixel_offset_table.h"
#include "shell/command_line.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/instance_guard.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/session_end.h"
#include "shell/ui/window_placement.h"

CKweltApp::CKweltApp() = default;

CKweltApp::~CKweltApp() = default;

bool CKweltApp::InitInstance(const std::vector<std::string>& args) {
  InitPixelOffsetTable();
  // The state file is read before the command line chooses the configuration: all
  // configurations share the one of configuration 1.
  ResetCfgFileName();
  ReadIniFile();

  const TCommandLine line = ParseCommandLine(args);
  std::vector<std::string> switches;
  for (const std::string& arg : args) {
    if (IsCommandLineSwitch(arg)) switches.push_back(arg);
  }
  ChooseConfiguration(switches);

  Guard = std::make_unique<CInstanceGuard>(MakeWindowTitle(true, true), GetDataPath(""));
  if (!Guard->Acquire()) return false;

  gSplashEnabled = line.Splash;
  Document = line.Document;
  const std::optional<TWinPlacement> placement =
      ParseWinPlacement(gIniState.Values[INI_WIN_PLACEMENT]);

  MainFrame = std::make_unique<CMainFrame>();
  MainFrame->OnCreate();
  connect(Guard.get(), &CInstanceGuard::ShowRequested, MainFrame.get(), &CMainFrame::BringToFront);
  SessionEnd = std::make_unique<CSessionEnd>();
  connect(SessionEnd.get(), &CSessionEnd::EndRequested, MainFrame.get(), &CMainFrame::EndSession,
          Qt::QueuedConnection);
  Idle = std::make_unique<CIdleHook>([this] {
    if (MainFrame) MainFrame->OnIdleStep();
  });

  if (placement) {
    ShowWithPlacement(*MainFrame, *placement);
  } else {
    MainFrame->show();
  }
  return true;
}

int CKweltApp::ExitInstance(int exitCode) {
  Idle.reset();
  SessionEnd.reset();
  MainFrame.reset();
  WriteIniFile();
  Guard.reset();
  return exitCode;
}
