#pragma once
// What the window tests of the touch-sensor surface scan share beside the machine's: the grid
// file in the data folder, Ctrl-U run with Start pressed in its dialog, and the grid closed and
// its file removed at the end.

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread_wait.h"
#include "shell/command_ids.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/machine_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/ui/run_loop.h"
#include "surface/grid/scan_grid.h"

class TScanWindowTest : public TMachineWindowTest {
 protected:
  void TearDown() override {
    TMachineWindowTest::TearDown();
    gScanGrid.Close(true);
  }

  // The grid file of the configuration in the data folder.
  static void UseGridFile() {
    gScanGrid.Path = GetDataPath("imgg.kwv");
    MakeCfgFileName(gScanGrid.Path);
  }

  // Ctrl-U with Start pressed in the scan dialog; runs until the task has ended and shown what
  // it has to show.
  void Scan(const TScriptedUi& ui) {
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w->objectName() != "447" || w->property("answered").toBool()) return;
      w->setProperty("answered", true);
      QTimer::singleShot(0, w->findChild<QPushButton*>(QString::number(IDYES)),
                         &QPushButton::click);
    });
    answer.start(10);
    RunScanTask(ui);
  }

  // Ctrl-U, run until the task has ended and shown what it has to show; the scan dialog is the
  // caller's to answer.
  void RunScanTask(const TScriptedUi& ui) {
    CIdleHook idle([this] { Frame->OnIdleStep(); });
    Frame->OnCommand(ID_SCAN_SURFACE);
    RunLoopUntil([&ui] { return !ui.Shown().empty() && !IsWorkThreadBusy(true, false); },
                 std::chrono::seconds(60));
    JoinWorkThread();
  }
};
