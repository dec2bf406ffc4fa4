/*
 * Puts OpenLyrGFile, RecalcLyrWork and RecalcAllLyrsWork through a scripted environment and checks
 * the result and the state left behind. A test sets the outcome of a step in Work (ClipResult,
 * VecFramesResult, SaveStateResult, ApplyResult), makes the call and reads what Work recorded,
 * such as Lines, Reads, Applied or TraceChecks. Calls within a test share that state: a toolpath
 * loaded by one call is where the next one starts. Recorded lists are therefore cleared, or their
 * size noted, before a call is measured.
 */
#include "document/work_layers/layer_work_prep.h"

#include <gtest/gtest.h>

#include "document/work_layer_test_env.h"
#include "support/scripted_ui.h"

namespace {

using LayerWorkPrep = TWorkLayerTest;

// The two flags act independently: OLG_EMPTY_FAILS alone decides between 1 and 0, OLG_SHOW_EMPTY
// alone decides whether the message appears, and msgId is 351 in all four cases.
TEST_F(LayerWorkPrep, EmptyVectorLayerFollowsTheFlags) {
  const int slot = AddVecLayer();
  TLayer& l = gLayers->GetLyr(slot);
  Frame->LayoutView = true;
  Frame->SelectionRect = {0, 0, 16000, 16000};
  Work.ClipResult = 2;  // the drawing lies outside the selection
  const struct {
    int flags;
    int result;
    bool shown;
  } cases[] = {
      {0, 1, false},
      {OLG_EMPTY_FAILS, 0, false},
      {OLG_SHOW_EMPTY, 1, true},
      {OLG_SHOW_EMPTY | OLG_EMPTY_FAILS, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    TScriptedUi ui;
    if (c.shown) ui.Answer(1);
    int msgId = 0;
    EXPECT_EQ(OpenLyrGFile(l, c.flags, &msgId, nullptr), c.result);
    EXPECT_EQ(msgId, 351);
    EXPECT_EQ(Work.Lines, 0);
    const auto shown = ui.Shown();
    // Fatal on a wrong count, because shown[0] is read next.
    ASSERT_EQ(shown.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(shown[0].Text,
                "Work region is empty. No objects to engrave.\nMaybe picture is outside workpiece "
                "working area.");
      EXPECT_EQ(shown[0].Caption, "Error");
    }
  }
  // The whole path ignores the selection.
  int msgId = 0;
  // OLG_EMPTY_FAILS stays set so that a selection applied by mistake would give 0 here instead of
  // an empty success.
  EXPECT_EQ(OpenLyrGFile(l, OLG_EMPTY_FAILS | OLG_WHOLE_PATH, &msgId, nullptr), 1);
  EXPECT_EQ(msgId, 0);
  EXPECT_GT(Work.Lines, 0);
}

TEST_F(LayerWorkPrep, FramesAndPointsAreBuiltOnRequest) {
  const int slot = AddVecLayer();
  TLayer& l = gLayers->GetLyr(slot);
  ASSERT_EQ(OpenLyrGFile(l, 0, nullptr, nullptr), 1);
  EXPECT_EQ(Work.VecFramesBuilt, 0);
  EXPECT_TRUE(gLayers->PathPoints.empty());

  ASSERT_EQ(OpenLyrGFile(l, OLG_BUILD_FRAMES, nullptr, nullptr), 1);
  EXPECT_EQ(Work.VecFramesBuilt, 1);
  // One path point belongs to each toolpath command.
  EXPECT_EQ(gLayers->PathPoints.size(), Work.Cmds.size());

  // Failures of the frame list or of the saved work state keep the toolpath loaded.
  Work.VecFramesResult = 0;
  // The failed build is counted too and takes VecFramesBuilt from 1 to 2. The later check for 2
  // depends on it: the state is saved before the frames are built, so a failed save adds nothing.
  EXPECT_EQ(OpenLyrGFile(l, OLG_BUILD_FRAMES, nullptr, nullptr), 0);
  EXPECT_GT(Work.Lines, 0);
  Work.VecFramesResult = 1;
  Work.SaveStateResult = 0;
  // Only a non-null address is needed to ask for the save; Work is no TWorkState, so nothing may
  // be read through this pointer. The three calls above passed null and saved nothing.
  TWorkState* state = reinterpret_cast<TWorkState*>(&Work);
  EXPECT_EQ(OpenLyrGFile(l, OLG_BUILD_FRAMES, nullptr, state), 0);
  EXPECT_EQ(Work.StateSaves, 1);
  EXPECT_EQ(Work.VecFramesBuilt, 2);  // not built after the failed save
  EXPECT_GT(Work.Lines, 0);
  Work.SaveStateResult = 1;
  EXPECT_EQ(OpenLyrGFile(l, 0, nullptr, state), 1);

  // A layer that is not a vector layer gives nothing and leaves no toolpath.
  const int raster = AddRasterLayer();
  EXPECT_EQ(OpenLyrGFile(gLayers->GetLyr(raster), 0, nullptr, nullptr), 0);
  EXPECT_EQ(Work.Lines, 0);
}

TEST_F(LayerWorkPrep, TheScannedSurfaceIsAppliedWhenAsked) {
  const int slot = AddVecLayer();
  TLayer& l = gLayers->GetLyr(slot);
  // Without a scan grid the flag does nothing.
  ASSERT_EQ(OpenLyrGFile(l, OLG_APPLY_SURFACE, nullptr, nullptr), 1);
  EXPECT_TRUE(Work.Applied.empty());

  Work.ScanGrid = true;
  // Reads grows by one whenever the toolpath is made, so its size before the call shows whether
  // the loaded one was reused.
  const size_t writes = Work.Reads.size();
  ASSERT_EQ(OpenLyrGFile(l, OLG_APPLY_SURFACE, nullptr, nullptr), 1);
  EXPECT_EQ(Work.Applied, std::vector<int>{slot});
  EXPECT_EQ(Work.Reads.size(), writes + 1);  // the plain toolpath was made again first
  EXPECT_FALSE(Work.PrimaryList);

  // The toolpath carries the surface and the next use wants it plain: made again.
  Work.ResetToolpath();
  ASSERT_EQ(OpenLyrGFile(l, OLG_APPLY_SURFACE, nullptr, nullptr), 1);
  // Sets the mark that applying the surface leaves. The layer is the same, but a toolpath with
  // this mark cannot serve a request for the plain one.
  Work.PrimaryList = false;
  const size_t before = Work.Reads.size();
  ASSERT_EQ(OpenLyrGFile(l, 0, nullptr, nullptr), 1);
  EXPECT_EQ(Work.Reads.size(), before + 1);

  // A failed surface drops the toolpath, unlike a failed frame list or state save, which keep it.
  Work.ApplyResult = 0;
  EXPECT_EQ(OpenLyrGFile(l, OLG_APPLY_SURFACE, nullptr, nullptr), 0);
  EXPECT_EQ(Work.Lines, 0);
}

// Without force only a built trace with frames gives 1. Force also accepts a trace of 0 frames and
// the failure reasons 2 and 3, but reason 1 still gives 0.
TEST_F(LayerWorkPrep, RecalcLyrWorkOfARasterLayer) {
  const int slot = AddRasterLayer();
  const struct {
    bool traceOk;
    int frames;
    int reason;
    bool force;
    int result;
  } cases[] = {
      {true, 5, 0, false, 1},  {true, 0, 0, false, 0}, {true, 0, 0, true, 1},
      {false, 0, 2, false, 0}, {false, 0, 2, true, 1}, {false, 0, 3, true, 1},
      {false, 0, 1, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.traceOk << c.frames << c.reason << c.force);
    Work.TraceOkSlots.clear();
    if (c.traceOk) Work.TraceOkSlots.insert(slot);
    Work.BmpFramesOf[slot] = c.frames;
    gFrameSet.Reason = c.reason;
    // A known time is put back for each case, since the call must forget it whether it succeeds or
    // fails.
    gLayers->GetLyr(slot).WorkTime = 9;
    LayersPanel.RepaintedRows.clear();
    EXPECT_EQ(gLayers->RecalcLyrWork(0, c.force), c.result);
    EXPECT_EQ(WorkTimeOf(slot), -1);
    EXPECT_EQ(LayersPanel.RepaintedRows, std::vector<int>{0});
  }
  EXPECT_EQ(gLayers->RecalcLyrWork(1, true), 0);  // no layer there
}

TEST_F(LayerWorkPrep, RecalcLyrWorkOfAVectorLayer) {
  const int slot = AddVecLayer();
  EXPECT_EQ(gLayers->RecalcLyrWork(0, false), 1);
  EXPECT_GT(WorkTimeOf(slot), 0);
  EXPECT_EQ(gLayers->FramesDirtyMask, 0u);  // flushed
  EXPECT_FALSE(Work.TimeLabels.empty());

  Frame->LayoutView = true;
  Frame->SelectionRect = {0, 0, 16000, 16000};
  Work.ClipResult = 2;
  EXPECT_EQ(gLayers->RecalcLyrWork(0, false), 0);
  // Force turns the empty selection into a success, yet the time stays -1: a result of 1 does not
  // promise a known time.
  EXPECT_EQ(gLayers->RecalcLyrWork(0, true), 1);
  EXPECT_EQ(WorkTimeOf(slot), -1);
}

TEST_F(LayerWorkPrep, RecalcAllTakesTheCurrentLayerLast) {
  const int r0 = AddRasterLayer();
  const int v1 = AddVecLayer();
  const int r2 = AddRasterLayer();
  const int hidden = AddRasterLayer();
  gLayers->GetLyr(hidden).Flags &= ~LF_VISIBLE;
  Work.TraceOkSlots = {r0, r2, hidden};
  Frame->LayoutView = true;
  ASSERT_TRUE(gLayers->SetCurLyr(0, true));
  Work.TraceChecks.clear();
  ASSERT_EQ(RecalcAllLyrsWork(true), 1);
  // The current layer r0 comes last although it is the lowest. The hidden layer is checked but not
  // prescanned, and v1 is missing because a vector layer loads a toolpath instead of checking a
  // trace.
  EXPECT_EQ(Work.TraceChecks, (std::vector<int>{r2, hidden, r0}));
  EXPECT_EQ(Work.LoadedLyr, v1);
  // Prescan of the visible raster layers, asking until 774 is reported.
  EXPECT_EQ(Work.PrescanCalls, (std::vector<std::pair<int, int>>{{r2, 1}, {r0, 1}}));
  EXPECT_EQ(gLayers->FramesDirtyMask, ALL_LAYERS_MASK);

  Work.PrescanCalls.clear();
  // The prescan of r2 now fails with 774. The loop goes on, and the second number passed for r0
  // drops from 1 to 0.
  Work.Prescan[r2] = {0, 774};
  ASSERT_EQ(RecalcAllLyrsWork(true), 1);
  EXPECT_EQ(Work.PrescanCalls, (std::vector<std::pair<int, int>>{{r2, 1}, {r0, 0}}));

  // Any other prescan failure ends the loop before the current layer.
  Work.PrescanCalls.clear();
  Work.TraceChecks.clear();
  Work.Prescan[r2] = {0, 700};
  EXPECT_EQ(RecalcAllLyrsWork(true), 0);
  // The hidden layer is not checked either, so each prescan runs right after its layer is prepared
  // and not in a pass of its own at the end.
  EXPECT_EQ(Work.TraceChecks, std::vector<int>{r2});

  // Only the current layer is prescanned when only it is worked.
  Work.Prescan.clear();
  Work.PrescanCalls.clear();
  XOptions.IsProcessLyrCurOnly = 1;
  ASSERT_EQ(RecalcAllLyrsWork(true), 1);
  EXPECT_EQ(Work.PrescanCalls, (std::vector<std::pair<int, int>>{{r0, 1}}));

  // A trace that cannot be stopped: nothing is prepared.
  Work.TraceChecks.clear();
  Work.StopTraceResult = 0;
  EXPECT_EQ(RecalcAllLyrsWork(false), 0);
  EXPECT_TRUE(Work.TraceChecks.empty());
}

TEST_F(LayerWorkPrep, RecalcAllDoesNothingOutsideTheLayoutViewOrDuringWork) {
  AddRasterLayer();
  const struct {
    const char* name;
    void (*set)(TFakeMainFrame&);
  } cases[] = {
      {"not the layout view", [](TFakeMainFrame& f) { f.LayoutView = false; }},
      {"resume dialog open", [](TFakeMainFrame& f) { f.ResumeDialogOpen = true; }},
      {"frames panel open", [](TFakeMainFrame& f) { f.FramePanelOpen = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Destroys the old frame first. Assignment alone would construct the new one while the old one
    // still lives.
    Frame.reset();
    Frame = std::make_unique<TFakeMainFrame>();
    // Starts from the state in which work is allowed, so that each case breaks exactly one
    // condition.
    Frame->LayoutView = true;
    c.set(*Frame);
    Work.TraceChecks.clear();
    gLayers->FramesDirtyMask = 0;
    // Having nothing to do counts as success, whereas a trace that cannot be stopped gives 0.
    EXPECT_EQ(RecalcAllLyrsWork(false), 1);
    EXPECT_TRUE(Work.TraceChecks.empty());
    EXPECT_EQ(gLayers->FramesDirtyMask, 0u);
  }
}

}  // namespace
