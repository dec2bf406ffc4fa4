/*
 * Drives the main frame's timer handler by hand through one trace build: the build is held at its
 * start, released and awaited, while the progress pane, the status text and the count of started
 * builds are checked along the way.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <mutex>

#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/scripted_ui.h"
#include "trace/thread/trace_thread_test_env.h"

namespace {

using MainFrameTrace = TFrameTest;

QString ProgressPaneText(const CMainFrame& f) { return f.findChild<QLabel*>("33198")->text(); }

TEST_F(MainFrameTrace, TheTimerBuildsTheCurrentLayersTraceAndTheBarsFollowIt) {
  CMainFrame f;
  TScriptedUi ui;
  f.OnCreate();
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  TLayer& l = MakeDotLayer(40, 12);
  // Held from before the first tick, so that the build cannot finish before the 0% text is read.
  THeldBuild held(true);

  f.OnTimer102();
  ASSERT_TRUE(held.WaitStarted(1));
  EXPECT_EQ(ProgressPaneText(f), "T:0% S:0%");
  held.Release();
  ASSERT_TRUE(WaitTraceBuildEnd());
  ASSERT_EQ(gFrameSet.State, TRS_READY);

  f.OnTimer102();
  EXPECT_EQ(ProgressPaneText(f), "T:100% S:0%");
  EXPECT_EQ(ui.StatusText(), "Cells OFF.");
  EXPECT_GE(l.WorkTime, 0) << "the layer's time is known";
  // The next tick finds the trace current and starts nothing.
  f.OnTimer102();
  EXPECT_EQ(held.Started, 1);
  EXPECT_EQ(gFrameSet.Reason, TRC_UP_TO_DATE);

  // Outside the engraving mode nothing is checked.
  l.Material.V = 4500;
  // The count stays at 1 in this mode although the layer's V has just changed.
  XOptions.Mode = MD_MILL;
  f.OnTimer102();
  EXPECT_EQ(held.Started, 1);
  XOptions.Mode = MD_ENGRAVE;
  EXPECT_TRUE(f.close());
}

}  // namespace
