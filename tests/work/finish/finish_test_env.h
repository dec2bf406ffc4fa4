#pragma once
// The setting of the end-of-command tests: a fresh worker, work-execution state, layer table
// and options, a home folder for the work-state files, scripted message boxes, a main frame and
// a work frame that record what was asked of them, and the chain's steps recorded instead of
// started (each answered with StepAnswer).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/frame/ui_services.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "work/exec/work_exec.h"
#include "work/finish/next_step.h"
#include "work/frame/null_work_frame.h"

class TFinishWorkFrame : public TNullWorkFrame {
 public:
  struct TToolDlg {
    int32_t MeasuredZ = 0;
    double DiffMm = 0;
  };
  int RunSwToolAdjDlg(int32_t measuredZ, double diffMm) override {
    ToolDlgs.push_back({measuredZ, diffMm});
    return ToolDlgAnswer;
  }
  void SaveConfig() override { ++ConfigSaves; }
  void UpdateStatusPanes(int hubState) override { StatusPanes.push_back(hubState); }
  void UpdateWindowTitle() override { ++TitleUpdates; }
  void UpdateToolDlgs(int panel, uint32_t flags) override { PanelUpdates.push_back({panel, flags}); }

  int ToolDlgAnswer = IDCANCEL;
  std::vector<TToolDlg> ToolDlgs;
  int ConfigSaves = 0;
  std::vector<int> StatusPanes;
  int TitleUpdates = 0;
  std::vector<std::pair<int, uint32_t>> PanelUpdates;
};

class TFinishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWorkThread.Reset();
    ResetWorkExec();
    ResetLayers();
    // A Z motor step of 0.025 mm.
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    SetWorkFrame(&Frame);
    SetNextStepRunner([this](const TNextStep& s) {
      Steps.push_back(s);
      if (OnStep) OnStep(s);
      return StepAnswer;
    });
  }
  void TearDown() override {
    SetNextStepRunner({});
    SetWorkFrame(nullptr);
    delete gLayers;
    gLayers = nullptr;
    gWorkThread.Reset();
    ResetWorkExec();
  }

  // The task of the worker: its trace, start frame and the command that ended.
  void SetTask(int32_t traceId, int32_t startFrame = 1) {
    gWorkThread.Command.TaskTraceId = traceId;
    gWorkThread.Command.TaskStartFrame = startFrame;
  }

  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
  TFakeMainFrame Main;
  TFinishWorkFrame Frame;
  std::vector<TNextStep> Steps;
  std::function<void(const TNextStep&)> OnStep;
  int StepAnswer = 1;
};
