#pragma once
// What the main frame's tests share: a fresh home and data folder, the globals a start-up
// changes (the options, the configuration chosen, the state file, the last read's outcome and
// the worker's flags), put back afterwards, and a watch that fails the test and closes any
// message box or dialog nobody planned for, so that such a test fails instead of hanging.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>

#include "common/config/config_file_names.h"
#include "common/config/config_read_err.h"
#include "common/config/config_file.h"
#include "common/config/config_sections.h"
#include "common/files/data_folder.h"
#include "common/files/data_folder_check.h"
#include "common/log/kept_log_lines.h"
#include "common/config/ini_state.h"
#include "common/options/options_record.h"
#include "link/serial/rs_channel.h"
#include "link/worker/work_thread.h"
#include "toolpath/model/toolpath.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "support/ui/modal_answerer.h"
#include "surface/grid/scan_grid.h"
#include "surface/relief/relief.h"
#include "trace/frame_set.h"
#include "work/info/relief_spin_guard.h"

class TFrameTest : public ::testing::Test {
 protected:
  TFrameTest() {
    Clean();
    // A numbered configuration met for the first time looks for its machines at the first idle
    // step, and every test's home is such a first time: the test leaves that wizard as the
    // operator's Cancel does, unless it answers the wizard itself.
    const auto leaveSearch = [this] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* wizard = qobject_cast<QDialog*>(modal);
      if (!LeaveMachineSearch || !wizard || wizard->objectName() != "192") return false;
      ++MachineSearches;
      QWidget* owner = wizard->parentWidget() ? wizard->parentWidget()->window() : nullptr;
      wizard->done(QDialog::Rejected);
      // The window the wizard stood over takes the keys again before the step goes on.
      if (owner && owner->isVisible()) {
        owner->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(owner, 5000)) << "the window stayed inactive";
      }
      return true;
    };
    QObject::connect(&SearchWatch, &QTimer::timeout, leaveSearch);
    SearchWatch.start(10);
    QObject::connect(&ModalWatch, &QTimer::timeout, [leaveSearch] {
      if (leaveSearch()) return;
      if (QWidget* modal = QApplication::activeModalWidget()) {
        ADD_FAILURE() << "unplanned window \"" << modal->windowTitle().toStdString() << "\"";
        // Closed without its own reject, which may ask a question that this watch, still in
        // its tick, could never answer.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
          dialog->done(QDialog::Rejected);
        else
          modal->close();
      }
    });
    ModalWatch.start(10);
  }
  ~TFrameTest() override { Clean(); }

  static std::string DataPath(const std::string& name) { return GetDataPath(name); }
  static bool Exists(const std::string& name) { return std::filesystem::exists(DataPath(name)); }
  static std::string ReadAll(const std::string& name) { return ReadText(DataPath(name)); }
  static void WriteAll(const std::string& name, const std::string& text) {
    WriteText(DataPath(name), text);
  }
  // A configuration file of the record with every section, with one key's line replaced.
  static void WriteCfg(const std::string& name, const TOptions& o, const std::string& key = "",
                       const std::string& value = "") {
    ASSERT_TRUE(WriteCfgFile(DataPath(name), o, CFG_ALL_SECTIONS));
    if (key.empty()) return;
    std::string text = ReadAll(name);
    const size_t pos = text.find("\n" + key + " = ");
    ASSERT_NE(pos, std::string::npos) << key;
    const size_t end = text.find("\r\n", pos + 1);
    text = text.substr(0, pos + 1) + key + " = " + value + text.substr(end);
    WriteAll(name, text);
  }
  // Every section's heading is in the file.
  static bool HasAllSections(const std::string& name) {
    const std::string text = ReadAll(name);
    for (unsigned section : CfgWriteOrder) {
      if (text.find(std::string("; ") + CfgSectionName(section) + "\r\n") == std::string::npos) {
        return false;
      }
    }
    return true;
  }

  // Qt's events until no build of the raster trace runs: a step that needs the trace of a
  // picture just opened would otherwise wait for it in the wait box, for as long as a loaded
  // machine takes to build it at the lowest priority. False past the limit.
  static bool WaitTraceBuilt(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return QTest::qWaitFor(
        [] {
          std::lock_guard lock(gFrameSet.Lock);
          return gFrameSet.State != TRS_BUILDING;
        },
        static_cast<int>(limit.count()));
  }

  // The code under test opens modal windows that the test answers itself (TModalAnswerer).
  void AnswerModalsInTest() { ModalWatch.stop(); }

  TOptionsGuard Options;
  TTempHome Home;
  // The machine searches the test left; false when the test answers the wizard itself.
  int MachineSearches = 0;
  bool LeaveMachineSearch = true;

 private:
  QTimer ModalWatch;
  QTimer SearchWatch;
  static void Clean() {
    ResetCfgFileName();
    ResetDataFolderReport();
    ForgetKeptLogLines();
    gIniState.Reset();
    gCfgReadErr.Clear();
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.Flags.StartPending = false;
    // A resumed job a test left behind would make the next test's opening a resumption.
    gWorkThread.Command.IsResume_SaveExit = false;
    gWorkThread.Command.IsResume_Continue = false;
    gWorkThread.Command.IsResumeExit = false;
    ResetRsLayer();
    // Vector layers a test opened or pasted read their program into the toolpath: the next
    // test starts with none, or Start would be on in milling without one.
    gToolpath.Reset(true, false);
    // A scan grid a test opened lies in that test's home: the next test starts without one.
    gScanGrid.Close(false);
    // So does a relief: a new filter radius typed on the bar would filter the one left open,
    // and the spins would then wait for that long operation.
    gRelief.CloseFile(true);
    gRelief.Reset();
    ResetReliefSpinGuard();
  }
};
