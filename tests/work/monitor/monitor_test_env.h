#pragma once
// What the work monitor's tests share: a worker and a work execution reset for each test, a
// main frame in the engraving work mode, a clock that stands still until the test moves it,
// a work frame that records what it was asked to show, and a toolpath the test fills.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/options/options_record.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/test_clocks.h"
#include "work/exec/work_exec.h"
#include "work/frame/null_work_frame.h"

class TMonitorWorkFrame final : public TNullWorkFrame {
 public:
  void UpdateStatusPanes(int hub) override { Panes.push_back(hub); }
  void UpdateToolDlgs(int, uint32_t flags) override { ToolDlgFlags.push_back(flags); }
  void ShowPauseDlg(int32_t reasons) override {
    PauseShown.push_back(reasons);
    PauseOpen = true;
  }
  void ClosePauseDlg() override {
    ++PauseCloses;
    PauseOpen = false;
  }
  bool IsPauseDlgOpen() const override { return PauseOpen; }
  void OpenEscRemoteDlg(int id) override {
    WaitShown.push_back(id);
    WaitOpen = true;
  }
  void SetEscRemoteText(int id) override { WaitTexts.push_back(id); }
  void DestroyEscRemoteDlg() override {
    ++WaitCloses;
    WaitOpen = false;
  }
  void ShowRsErrorDlg(int) override { ++RsErrShows; }
  void CloseRsErrorDlg() override { ++RsErrCloses; }
  void InvalidateWorkView(const TWorkViewArea& area) override { Areas.push_back(area); }

  std::vector<int> Panes;
  std::vector<uint32_t> ToolDlgFlags;
  std::vector<int32_t> PauseShown;
  bool PauseOpen = false;
  int PauseCloses = 0;
  std::vector<int> WaitShown;
  std::vector<int> WaitTexts;
  bool WaitOpen = false;
  int WaitCloses = 0;
  int RsErrShows = 0;
  int RsErrCloses = 0;
  std::vector<TWorkViewArea> Areas;
};

// A toolpath of the test's commands, its length and its time.
class TFakeToolpath final : public TNullToolpathServices {
 public:
  int GetToolpathCmdCount() override { return static_cast<int>(Cmds.size()); }
  bool GetToolpathCmd(int i, TToolpathCmd& c) override {
    if (i < 0 || i >= static_cast<int>(Cmds.size())) return false;
    c = Cmds[static_cast<size_t>(i)];
    return true;
  }
  double GetToolpathLenMm() override { return LenMm; }
  int64_t GetToolpathTimeMs() override { return TimeMs; }
  void GetToolpathSelRange(int& begin, int& end) override {
    begin = SelBegin;
    end = SelEnd;
  }
  bool GetToolpathGState(int line, TToolpathGState& gs) override {
    if (line != GStateLine) return false;
    gs = GState;
    return true;
  }

  std::vector<TToolpathCmd> Cmds;
  double LenMm = 0;
  int64_t TimeMs = 0;
  int GStateLine = -1;
  TToolpathGState GState;
  int SelBegin = -1, SelEnd = -1;
};

class TMonitorTest : public ::testing::Test {
 protected:
  TMonitorTest() {
    gWorkThread.Reset();
    ResetWorkExec();
    // 1600 units = 0.1 mm a step on every axis.
    XOptions.Mode = MD_ENGRAVE;
    XOptions.StepX = XOptions.StepY = XOptions.StepZ = 1600;
    XOptions.HStep = 0;
    XOptions.IsCylMode = 0;
    XOptions.IsLogFile = 0;
    SetWorkFrame(&Frame);
  }
  ~TMonitorTest() override {
    SetWorkFrame(nullptr);
    gWorkThread.Reset();
    ResetWorkExec();
  }

  // A running command of the kind on the trace, with the controller working.
  void RunCommand(int mcmd, int taskTrace, int workTrace) {
    TWorkThread& w = gWorkThread;
    w.Command.MCmd = mcmd;
    w.Command.TaskTraceId = taskTrace;
    w.Command.WorkTraceId = workTrace;
    w.Flags.WorkRunning = true;
    w.WorkStatus.HubState = HS_WORK;
  }
  // The controller's position (steps) and the index word with its flag.
  void SetMxPos(int32_t x, int32_t y, int32_t z, int32_t index) {
    TMxState& s = gWorkThread.WorkStatus.State;
    s.X = x;
    s.Y = y;
    s.Z = z;
    s.W5 = index;
    s.Flags |= MXS_INDEX_VALID;
  }
  void ClearRecords() { Frame = TMonitorWorkFrame{}; }

  TOptionsGuard Options;
  TFakeMainFrame MainFrame;
  TManualClock Clock{100000};
  TMonitorWorkFrame Frame;
  TFakeToolpath Toolpath;
  TInstalledSeam<IToolpathServices> ToolpathInstalled{gToolpathServices, &Toolpath};
};

// A toolpath move of dx, dy, dz steps from a start point in micrometres.
inline TToolpathCmd MakeMove(int16_t dx, int16_t dy, int16_t dz, int32_t x = 0, int32_t y = 0,
                             int32_t z = 0) {
  TToolpathCmd c;
  c.Dx = dx;
  c.Dy = dy;
  c.Dz = dz;
  c.X = x;
  c.Y = y;
  c.Z = z;
  return c;
}
