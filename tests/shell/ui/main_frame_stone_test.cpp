/*
 * Drives the main window's stone preview from command to displayed picture, and checks when it is
 * computed and when the finished result is reused. A hook counts the simulation runs, while the
 * tests poll the shared gStonePreview until its state leaves SP_RUNNING. The run count is compared
 * only after that wait, since a run still in progress could change it. Both tests hold the trace
 * build during their checks and release it before closing the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>

#include "document/layers/layer_pictures.h"
#include "document/stone_preview/stone_preview.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/scripted_ui.h"
#include "trace/thread/trace_thread_test_env.h"
#include "views/ui/stone_quality_dlg.h"

namespace {

QString PaneText(const CMainFrame& f) { return f.findChild<QLabel*>("33198")->text(); }

// Waits, bounded, until the preview's run has ended; its State.
int WaitForPreview() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The loop only sleeps and handles no Qt events, so the run has to advance on another thread.
  // After ten seconds it gives up and SP_RUNNING is returned, which fails the callers' comparison
  // with SP_DONE instead of hanging the test.
  while (gStonePreview.GetProgress() == SP_RUNNING && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return gStonePreview.GetProgress();
}

class MainFrameStone : public TFrameTest {
 protected:
  MainFrameStone() {
    // Counts in an atomic, because the simulation can call this while the test thread is waiting.
    SetStoneSimulationHook([this] { ++Runs; });
  }
  // The hook captures this fixture, so it must be gone before Runs is destroyed.
  ~MainFrameStone() override { SetStoneSimulationHook(nullptr); }

  // The current layer: an amplitude material, which previews the picture itself.
  static TLayer& Layer() {
    TLayer& l = MakeDotLayer(40, 12);
    l.Material.MtMode = MT_AMPLITUDE;
    l.Material.CombC = 255;
    return l;
  }

  std::atomic<int> Runs{0};
};

TEST_F(MainFrameStone, F11ShowsThePreviewWithItsProgressInTheStatusBar) {
  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  XOptions.IsExtViewEnable = 1;
  XOptions.IsExtView = 0;
  Layer();
  // The trace stays at 0 %, so that the pane shows the preview's own progress.
  THeldBuild held(true);

  f.OnCommand(ID_STONE_PREVIEW);
  EXPECT_EQ(XOptions.IsExtView, 1);
  EXPECT_EQ(f.CommandUi(ID_STONE_PREVIEW, f.CommandState()).Check, 1);
  ASSERT_EQ(WaitForPreview(), SP_DONE);
  EXPECT_EQ(Runs, 1);
  // Called directly, as the wait above runs no event loop that could deliver the timer.
  f.OnTimer102();
  EXPECT_EQ(PaneText(f), "T:0% S:100%");
  {
    std::lock_guard lock(gStonePreview.Lock);
    EXPECT_EQ(gStonePreview.IsFresh, 0) << "the timer took the new preview";
  }
  const TLyrViewState view = ReadLyrViewState();
  EXPECT_TRUE(view.ShowsStonePreview);
  EXPECT_TRUE(view.IsStonePreviewReady);
  // Compares addresses: the view must show the shared preview picture itself, not a copy.
  EXPECT_EQ(GetShownLyrImage(view, false).Img, &gStonePreview.Preview);

  // F11 again hides it; shown again, the finished preview is not computed again.
  f.OnCommand(ID_STONE_PREVIEW);
  EXPECT_EQ(XOptions.IsExtView, 0);
  EXPECT_FALSE(ReadLyrViewState().ShowsStonePreview);
  f.OnCommand(ID_STONE_PREVIEW);
  EXPECT_EQ(WaitForPreview(), SP_DONE);
  // Still 1 after hide and show: the finished state survives hiding, so a second run would make
  // this 2.
  EXPECT_EQ(Runs, 1);

  // Without the option F11 does nothing.
  XOptions.IsExtViewEnable = 0;
  f.OnCommand(ID_STONE_PREVIEW);
  EXPECT_EQ(XOptions.IsExtView, 1);
  held.Release();
  EXPECT_TRUE(f.close());
  EXPECT_EQ(gStonePreview.GetProgress(), SP_IDLE);
}

TEST_F(MainFrameStone, ScreenViewSettingsRefuseANoiseOfSevenAndANewNoiseComputesAgain) {
  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  XOptions.IsExtViewEnable = 1;
  XOptions.IsExtView = 1;
  XOptions.ExtVRange = 1;
  XOptions.CanvasColor = 0;
  Layer();
  THeldBuild held(true);
  // The view was switched on through the option, not by the command, so the test requests the
  // first run itself.
  SetStonePreviewDirty(true);
  ASSERT_EQ(WaitForPreview(), SP_DONE);
  ASSERT_EQ(Runs, 1);

  AnswerModalsInTest();
  {
    TModalAnswerer answer([&ui](QWidget* dlg) {
      EXPECT_EQ(dlg->objectName(), "286");
      EXPECT_EQ(dlg->windowTitle(), "Screen view settings");
      auto* noise = dlg->findChild<QLineEdit*>("1416");
      ASSERT_NE(noise, nullptr);
      EXPECT_EQ(noise->text(), "1");
      auto* sample = dlg->findChild<CImgStone*>("1414");
      ASSERT_NE(sample, nullptr);
      // Taken by value while the noise is still 1, so the later comparison sets the grain of 5
      // against that of 1.
      const std::vector<uint8_t> before = sample->Sample();
      noise->setText("7");
      // The answer must be queued before the click, because the click itself raises the message
      // about the 7.
      ui.Answer(IDOK);
      dlg->findChild<QPushButton*>("1")->click();
      EXPECT_TRUE(dlg->isVisible());
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
      noise->setText("5");
      EXPECT_NE(sample->Sample(), before) << "the sample shows the new grain";
      dlg->findChild<QPushButton*>("1")->click();
    });
    f.OnCommand(ID_VIEW_SETTINGS);
  }
  EXPECT_EQ(XOptions.ExtVRange, 5);
  ASSERT_EQ(WaitForPreview(), SP_DONE);
  EXPECT_EQ(Runs, 2);

  // Cancel takes nothing.
  {
    TModalAnswerer answer([](QWidget* dlg) {
      // A valid 2 differs from the stored 5, so a Cancel that took the field would show up in
      // ExtVRange.
      dlg->findChild<QLineEdit*>("1416")->setText("2");
      dlg->findChild<QPushButton*>("2")->click();
    });
    f.OnCommand(ID_VIEW_SETTINGS);
  }
  EXPECT_EQ(XOptions.ExtVRange, 5);
  EXPECT_EQ(WaitForPreview(), SP_DONE);
  // The count stays at 2, one run for noise 1 and one for noise 5.
  EXPECT_EQ(Runs, 2);
  held.Release();
  EXPECT_TRUE(f.close());
}

}  // namespace
