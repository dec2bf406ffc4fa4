#pragma once
// What the tests of the information bar's outputs share: a work frame whose information bar is
// a table of control texts that counts every write, a fake main frame in the work mode the test
// chooses, and the worker's, the work execution's and the options' state put back afterwards.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/options/options_record.h"
#include "link/exchange/scan_log_queries.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/null_work_frame.h"

// An information bar with the controls the test names; a control it does not name is absent
// and keeps no text.
class TInfoBarTestFrame final : public TNullWorkFrame {
 public:
  TInfoBarTestFrame() { SetWorkFrame(this); }
  ~TInfoBarTestFrame() override { SetWorkFrame(nullptr); }
  TInfoBarTestFrame(const TInfoBarTestFrame&) = delete;
  TInfoBarTestFrame& operator=(const TInfoBarTestFrame&) = delete;

  bool HasInfoBar() const override { return HasBar; }
  std::string GetInfoText(int id) const override {
    const auto it = Texts.find(id);
    return it == Texts.end() ? std::string() : it->second;
  }
  void SetInfoText(int id, const std::string& text) override {
    ++Writes;
    WrittenIds.push_back(id);
    Texts[id] = text;
  }

  bool HasBar = true;
  std::map<int, std::string> Texts;
  int Writes = 0;
  std::vector<int> WrittenIds;
};

// An edge scan is set up while the object lives.
class TEdgeScanSet final : public IScanLogQueries {
 public:
  TEdgeScanSet() { SetScanLogQueries(this); }
  ~TEdgeScanSet() override { SetScanLogQueries(nullptr); }
  TEdgeScanSet(const TEdgeScanSet&) = delete;
  TEdgeScanSet& operator=(const TEdgeScanSet&) = delete;
  bool IsEdgeScanSet() override { return true; }
  TSurfScanCentres GetSurfScanCentres() override { return {}; }
};

class TInfoBarTest : public ::testing::Test {
 protected:
  TInfoBarTest() {
    ResetWork();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsInches = 0;
    XOptions.IsRepeatPass = 0;
    XOptions.IsCylMode = 0;
    // Steps of 1/100 mm on X and Y and 1/1000 mm on Z.
    XOptions.StepX = XOptions.StepY = 160;
    XOptions.StepZ = 16;
    XOptions.HStep = 0;
  }
  ~TInfoBarTest() override { ResetWork(); }

  static void ResetWork() {
    ResetWorkExec();
    gWorkOffsets = TWorkOffsets{};
    gWorkThread.Link.RsErrCount = 0;
    gWorkThread.Loop.MThPcMask = 0;
    gWorkThread.Command.TaskTraceId = TR_NULL;
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.Flags.StartPending = false;
  }

  std::string Text(int id) const { return Bar.GetInfoText(id); }

  TOptionsGuard Options;
  TFakeMainFrame Main;
  TInfoBarTestFrame Bar;
};
