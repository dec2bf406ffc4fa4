/*
 * Checks two status texts that are built from the shared gFrameSet: the cells message and the
 * trace pane. Each test puts a state into the set under its lock, releases the lock, then compares
 * the formatted string.
 */
#include "trace/thread/trace_status_text.h"

#include <gtest/gtest.h>

#include <mutex>

#include "trace/thread/trace_thread_test_env.h"

namespace {

using TraceStatusTextTest = TTraceThreadTest;

// A ready trace of the layer with one line.
void SetReady(TLayer* layer, int isCells, double timeMs, double savedMs) {
  // The lock ends with this helper, so no formatter is called while the test holds it.
  std::lock_guard lock(gFrameSet.Lock);
  gFrameSet.State = TRS_READY;
  gFrameSet.Layer = layer;
  gFrameSet.IsCells = isCells;
  gFrameSet.TimeMs = timeMs;
  gFrameSet.SavedMs = savedMs;
  TFrameList& list = gFrameSet.Lists[TR_BMP];
  list.InitArray();
  TFrame f{};
  f.kind = FRM_LINE;
  f.line = 6;
  list.SetFrame(0, f);
}

TEST_F(TraceStatusTextTest, TheCellsMessageOfTheCurrentLayersReadyTrace) {
  TLayer& l = MakeLayer(40, 12);
  // 1 h 2 min 3 s saved of 12412300 ms: 30 %.
  SetReady(&l, 1, 12412300, 3723000);
  // The share is cut, not rounded: 3723000 / 12412300 is 29.99 %, which reads 29%.
  EXPECT_EQ(FormatCellsInfo(l.Slot),
            "Cells ON (7 cells), time reduced: 01 hour 02 min 03 sec (29%).");
  SetReady(&l, 0, 12412300, 0);
  EXPECT_EQ(FormatCellsInfo(l.Slot), "Cells OFF.");
  EXPECT_EQ(FormatCellsInfo(l.Slot + 1), "") << "the trace of another layer";
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_BUILDING;
  }
  EXPECT_EQ(FormatCellsInfo(l.Slot), "") << "while it builds";
}

TEST_F(TraceStatusTextTest, TheStatePaneShowsTheProgressOfTraceAndPreview) {
  EXPECT_EQ(FormatTracePaneText(0, false), " ");
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_BUILDING;
    gFrameSet.NStages = 16;
    gFrameSet.StagesDone = 3;
    gFrameSet.StagePercent = 50;
  }
  // Three and a half of 16 stages are done: 3.5 / 16 = 21.875 %, cut to 21.
  EXPECT_EQ(FormatTracePaneText(0, false), "T:21% S:0%");
  EXPECT_EQ(FormatTracePaneText(40, false), "T:21% S:40%");
  SetReady(nullptr, 0, 1000, 0);
  // SetReady leaves the stage counters at 3 of 16, so the 100 comes from the state alone.
  EXPECT_EQ(FormatTracePaneText(0, false), "T:100% S:0%");
  EXPECT_EQ(FormatTracePaneText(100, true), "READY");
}

}  // namespace
