#pragma once
// A milling setting in which the spindle-load record may be made: a main frame, the milling
// work mode, recording on, an inverter with current control at ref 300, and a small program of
// moves and one special command behind the toolpath seam.

#include <gtest/gtest.h>

#include <vector>

#include "common/options/options_record.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "support/fake_main_frame.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "toolpath/spindle_load/spindle_load.h"

class TSpndAProgram final : public TNullToolpathServices {
 public:
  int GetToolpathLineCount() override { return Lines; }
  int GetToolpathCmdCount() override { return static_cast<int>(Cmds.size()); }
  bool GetToolpathCmd(int index, TToolpathCmd& cmd) override {
    if (index < 0 || index >= static_cast<int>(Cmds.size())) return false;
    cmd = Cmds[static_cast<size_t>(index)];
    return true;
  }
  double GetToolpathLenMm() override { return LengthMm; }

  int Lines = 5;
  double LengthMm = 123.25;
  // 0: X longest; 1: |dX| = |dY|; 2: Y longest; 3: Z longest; 4: a feed command.
  std::vector<TToolpathCmd> Cmds = {{100, 20, 5, 0, 0, 0, 0, 0},
                                    {-30, 30, 0, 0, 0, 0, 0, 0},
                                    {10, -400, 60, 0, 0, 0, 0, 0},
                                    {1, 2, -300, 0, 0, 0, 0, 0},
                                    {254, 60, 0x7FFF, 0, 0, 0, 0, 0}};
};

class SpindleLoadFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_MILL;
    XOptions.IsSpndACtlWriteFile = 1;
    XOptions.IsSpndCtl = 1;
    XOptions.InvModel.Word(INV_WORD_SPNDA_CTL) = 1;
    XOptions.InvModel.Word(INV_WORD_SPNDA_REF) = 300;
    XOptions.StepX = 1600;
    XOptions.StepY = 800;
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    gSpindleLoad.Drop();
  }
  void TearDown() override { gSpindleLoad.Drop(); }

  // A sample state of command index at the position (steps), with the zero point at 0.
  static TSpindleLoadState At(int index, int load, int32_t x = 0, int32_t y = 0, int32_t z = 0) {
    TSpindleLoadState s;
    s.X = x;
    s.Y = y;
    s.Z = z;
    s.Load = load;
    s.Index = index;
    return s;
  }

  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
  TFakeMainFrame Frame;
  TSpndAProgram Program;
  TInstalledSeam<IToolpathServices> ProgramInstalled{gToolpathServices, &Program};
};
