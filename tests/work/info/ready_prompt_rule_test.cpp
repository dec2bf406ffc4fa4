/*
 * Exercises the rule that picks the status pane's text when the program is idle: a waiting image
 * size change, the cells state of a ready trace, or plain "Ready". The low-level prompt reaches
 * the rule through an installable hook, while most tests call the rule directly. The choice
 * depends on the work mode, the current layer slot and the global frame set, which the fixture
 * resets around each test.
 */
#include "work/info/ready_prompt_rule.h"

#include <gtest/gtest.h>

#include <mutex>

#include "common/frame/ready_prompt.h"
#include "common/options/options_record.h"
#include "document/layers/layer_table.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/info/info_bar_outputs.h"

namespace {

constexpr const char* kReady = "Ready";
constexpr const char* kConfirm = "Press Ctrl-T to confirm image size change or ESC to cancel";
constexpr const char* kCellsOff = "Cells OFF.";

class ReadyPromptRule : public ::testing::Test {
 protected:
  ReadyPromptRule() {
    XOptions.Mode = MD_ENGRAVE;
    ResetLayers();
    gLayers->CurSlot = 3;
    gFrameSet.Reset(false);
  }
  // One test removes the rule, so it is installed again for those that follow. The frame set may
  // point at a layer in gLayers, hence it is reset before the layers are deleted.
  ~ReadyPromptRule() override {
    InstallReadyPromptRule();
    gFrameSet.Reset(false);
    delete gLayers;
    gLayers = nullptr;
  }

  // A ready raster trace of the layer in the slot, with one line and no cells.
  static void SetTraceReady(int slot) {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_READY;
    gFrameSet.Layer = &gLayers->GetLyr(slot);
    gFrameSet.IsCells = 0;
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.InitArray();
    TFrame f{};
    f.kind = FRM_LINE;
    list.SetFrame(0, f);
  }

  TOptionsGuard Options;
  TFakeMainFrame Main;
  TScriptedUi Ui;
};

TEST_F(ReadyPromptRule, CallersReachTheWholeRule) {
  // The core's services are installed as in the program: the low-level prompt asks the rule.
  gLayers->IsTransform = 1;
  ShowReadyPrompt();
  EXPECT_EQ(Ui.StatusText(), kConfirm);
  SetReadyPromptRule(nullptr);
  ShowReadyPrompt();
  EXPECT_EQ(Ui.StatusText(), kReady) << "without the rule";
  InstallReadyPromptRule();
  ShowReadyPrompt();
  EXPECT_EQ(Ui.StatusText(), kConfirm);
}

TEST_F(ReadyPromptRule, TextByModeTransformAndTrace) {
  struct TCase {
    int mode;
    int transform;
    int traceSlot;  // -1 no trace
    const char* text;
  };
  const TCase cases[] = {
      {MD_ENGRAVE, 1, 3, kConfirm},  // the waiting change comes first
      {MD_ENGRAVE, 0, 3, kCellsOff}, {MD_ENGRAVE, 0, -1, kReady},
      {MD_MILL, 1, -1, kReady},  // the image size is the engraving's
      {MD_MILL, 1, 3, kCellsOff},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.mode;
    gLayers->IsTransform = c.transform;
    gFrameSet.Reset(false);
    if (c.traceSlot >= 0) SetTraceReady(c.traceSlot);
    // A marker no case expects, so a rule that writes nothing cannot pass on the text of the case
    // before.
    Ui.SetStatusText("-");
    ShowReadyPromptRule();
    EXPECT_EQ(Ui.StatusText(), c.text) << c.mode << " " << c.transform << " " << c.traceSlot;
  }
}

TEST_F(ReadyPromptRule, ATraceThatIsNotReadyIsReady) {
  SetTraceReady(3);
  {
    // The block releases the lock before the rule runs.
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_BUILDING;
  }
  ShowReadyPromptRule();
  EXPECT_EQ(Ui.StatusText(), kReady);
}

// The trace belongs to slot 5 while slot 3 is current, so both calls leave the marker. This
// differs from a trace still being built, which gives "Ready". Once slot 5 is current the same
// trace is reported.
TEST_F(ReadyPromptRule, CellsInfoSpeaksOnlyOfTheCurrentLayersTrace) {
  SetTraceReady(5);
  Ui.SetStatusText("-");
  ShowCellsInfo();
  EXPECT_EQ(Ui.StatusText(), "-");
  ShowReadyPromptRule();
  EXPECT_EQ(Ui.StatusText(), "-") << "a ready trace of another layer leaves the pane";
  gLayers->CurSlot = 5;
  ShowCellsInfo();
  EXPECT_EQ(Ui.StatusText(), kCellsOff);
}

}  // namespace
