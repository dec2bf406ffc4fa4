#pragma once
// What the tests of the machine moves share: default options in engraving mode with a main
// frame, scripted message boxes, a fresh worker and work execution, and the workpiece zero
// point of the do-nothing frame. Everything is given back at the end.

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"

class TMoveTestEnv : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions = TOptions();
    gWorkThread.Reset();
    ResetWorkExec();
    WorkFrame().SetWPZ({});
  }
  void TearDown() override {
    WorkFrame().SetWPZ({});
    if (LogOn) gWorkThread.CloseLog();
    gWorkThread.Reset();
    ResetWorkExec();
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.Lists[TR_MOVE].Clear();
  }

  // The machine's last known state.
  static void SetMachineAt(int32_t x, int32_t y, int32_t z, uint32_t flags) {
    TMxState& s = gWorkThread.Results.MCmdEndCoords.State;
    s.X = x;
    s.Y = y;
    s.Z = z;
    s.Flags = flags;
  }
  void StartLog() {
    XOptions.IsLogFile = 1;
    LogOn = gWorkThread.OpenLogFile(Home.Path + "/wlog.kwv", false);
    ASSERT_TRUE(LogOn);
  }
  std::string UiLogText() const {
    const TLogBuf& b = gWorkThread.UiLog;
    return b.Text ? std::string(b.Text.get(), static_cast<size_t>(b.Pos)) : "";
  }
  static int MoveFrameCount() {
    std::lock_guard lock(gFrameSet.Lock);
    return gFrameSet.Lists[TR_MOVE].GetCount();
  }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  bool LogOn = false;
};
