/*
 * Steps a job through a small layer table and checks which layer SetNextWorkLyr picks, prepares
 * and hands to gWorkThread. The call takes the layer just finished, or null to start, and moves
 * upwards past hidden layers and those that cannot be made ready. A raster layer needs a trace
 * with frames, scripted in Work.TraceOkSlots and Work.BmpFramesOf; a vector layer needs a
 * toolpath. Success leaves the choice both in gWorkThread.WorkLyr and as the current layer, and 0
 * means that no layer was made ready.
 */
#include "document/work_layers/work_layer_sequence.h"

#include <gtest/gtest.h>

#include "document/vectors/vec_gfile_open.h"
#include "document/work_layer_test_env.h"
#include "trace/trace_kinds.h"

namespace {

class WorkLayerSequence : public TWorkLayerTest {
 protected:
  // Raster layers at positions 0..n-1 whose traces build.
  std::vector<int> AddReadyRasters(int n) {
    std::vector<int> slots;
    for (int i = 0; i < n; ++i) {
      slots.push_back(AddRasterLayer());
      Work.TraceOkSlots.insert(slots.back());
    }
    return slots;
  }
  void Hide(int slot) { gLayers->GetLyr(slot).Flags &= ~LF_VISIBLE; }
  // Gives -2 without a work layer, a value no slot has, so a comparison with a real slot then
  // fails.
  static int WorkSlot() { return gWorkThread.WorkLyr ? gWorkThread.WorkLyr->Slot : -2; }
};

TEST_F(WorkLayerSequence, AJobTakesTheVisibleLayersUpwards) {
  const std::vector<int> s = AddReadyRasters(3);
  Hide(s[1]);
  ASSERT_EQ(SetNextWorkLyr(nullptr), 1);
  EXPECT_EQ(gLayers->CurSlot, s[0]);
  EXPECT_EQ(WorkSlot(), s[0]);
  EXPECT_EQ(gWorkThread.Command.TaskTraceId, TR_BMP);
  EXPECT_EQ(gWorkThread.Command.TaskStartFrame, 1);
  EXPECT_EQ(WorkTimeOf(s[0]), -1);

  ASSERT_EQ(SetNextWorkLyr(&gLayers->GetLyr(s[0])), 1);
  EXPECT_EQ(gLayers->CurSlot, s[2]);
  EXPECT_EQ(WorkSlot(), s[2]);
  // The hidden s[1] was passed over without its trace being checked.
  EXPECT_EQ(Work.TraceChecks, (std::vector<int>{s[0], s[2]}));

  EXPECT_EQ(SetNextWorkLyr(&gLayers->GetLyr(s[2])), 0);
  // Three calls were made, and the one that returned 0 is balanced as well: each suspend has its
  // resume.
  EXPECT_EQ(Work.Suspends, 3);
  EXPECT_EQ(Work.Resumes, 3);
  // After the last layer the whole sequence may start over.
  EXPECT_EQ(SetNextWorkLyr(nullptr), 1);
  EXPECT_EQ(gLayers->CurSlot, s[0]);
}

TEST_F(WorkLayerSequence, LayersThatCannotBeMadeReadyAreSkipped) {
  const std::vector<int> s = AddReadyRasters(3);
  Work.TraceOkSlots.erase(s[0]);  // no trace
  Work.BmpFramesOf[s[1]] = 0;     // a trace without frames
  ASSERT_EQ(SetNextWorkLyr(nullptr), 1);
  EXPECT_EQ(WorkSlot(), s[2]);
  EXPECT_EQ(gLayers->CurSlot, s[2]);

  Work.TraceOkSlots.erase(s[2]);
  // Clears the layer left by the successful call, so that the check below shows the failed search
  // set none.
  gWorkThread.WorkLyr.reset();
  EXPECT_EQ(SetNextWorkLyr(nullptr), 0);
  EXPECT_FALSE(gWorkThread.WorkLyr);
}

TEST_F(WorkLayerSequence, OnlyTheCurrentLayerWithTheOption) {
  const std::vector<int> s = AddReadyRasters(3);
  XOptions.IsProcessLyrCurOnly = 1;
  ASSERT_TRUE(gLayers->SetCurLyr(1, true));
  // The visible s[2] lies above, but with this option there is no next layer. SetNextWorkLyr
  // nevertheless accepts the current one again after itself.
  EXPECT_EQ(GetNextWorkLyr(), nullptr);
  ASSERT_EQ(SetNextWorkLyr(nullptr), 1);
  EXPECT_EQ(WorkSlot(), s[1]);
  ASSERT_EQ(SetNextWorkLyr(&gLayers->GetLyr(s[1])), 1);  // the current one again
  EXPECT_EQ(WorkSlot(), s[1]);

  // Hidden or not ready: 0 at once, no other layer is tried.
  Hide(s[1]);
  Work.TraceChecks.clear();
  EXPECT_EQ(SetNextWorkLyr(nullptr), 0);
  EXPECT_TRUE(Work.TraceChecks.empty());
  gLayers->GetLyr(s[1]).Flags |= LF_VISIBLE;
  Work.TraceOkSlots.erase(s[1]);
  EXPECT_EQ(SetNextWorkLyr(nullptr), 0);
  EXPECT_EQ(Work.TraceChecks, std::vector<int>{s[1]});
  EXPECT_EQ(gLayers->CurSlot, s[1]);
}

TEST_F(WorkLayerSequence, RefusedStarts) {
  EXPECT_EQ(SetNextWorkLyr(nullptr), 0);  // no layers
  gLayers->MakePlaceholder(-1, nullptr);
  EXPECT_EQ(SetNextWorkLyr(nullptr), 0);  // only the placeholder
  // Refusals come before the suspend, so there is nothing to resume.
  EXPECT_EQ(Work.Suspends, 0);

  const std::vector<int> s = AddReadyRasters(2);
  TLayer stranger;  // a work layer that is not in the table
  stranger.Slot = 29;
  // Slot 29 is within range both times: first it is an unused table entry, then an object outside
  // the table. A valid slot number is not enough to be accepted.
  EXPECT_EQ(SetNextWorkLyr(&gLayers->GetLyr(29)), 0);
  EXPECT_EQ(SetNextWorkLyr(&stranger), 0);
  EXPECT_EQ(Work.Suspends, 0);
}

TEST_F(WorkLayerSequence, AVectorLayerGetsItsToolpath) {
  const int r = AddReadyRasters(1)[0];
  const int v = AddVecLayer();
  // With a scan grid present and this mode set, the toolpath is also given the surface, which
  // Applied shows.
  XOptions.ZCtlMode = 1;
  Work.ScanGrid = true;
  ASSERT_EQ(SetNextWorkLyr(&gLayers->GetLyr(r)), 1);
  EXPECT_EQ(WorkSlot(), v);
  EXPECT_TRUE(gWorkThread.WorkLyr->IsVector);
  EXPECT_EQ(gWorkThread.Command.TaskTraceId, TR_VEC);
  EXPECT_EQ(Work.LoadedLyr, v);
  EXPECT_EQ(Work.Applied, std::vector<int>{v});
  EXPECT_EQ(Work.VecFramesBuilt, 1);
  EXPECT_EQ(gLayers->PathPoints.size(), Work.Cmds.size());
  EXPECT_GT(WorkTimeOf(v), 0);
}

TEST_F(WorkLayerSequence, AVectorLayerKeepsItsListingView) {
  const int v = AddVecLayer();
  ASSERT_EQ(OpenVecGFile(v, false, false, false, false), 3);
  // The first two numbers return as the last scroll position (2, 1), the next two as the selection
  // from 0 to 3.
  gLayers->GetLyr(v).VecView = {2, 1, 0, 3, TCamera3D{}};
  ASSERT_EQ(SetNextWorkLyr(nullptr), 1);
  EXPECT_EQ(Work.SelBegin, 0);
  EXPECT_EQ(Work.SelEnd, 3);
  // Fatal when empty, because back() on an empty vector is undefined.
  ASSERT_FALSE(Work.Scrolls.empty());
  EXPECT_EQ(Work.Scrolls.back(), std::make_pair(2, 1));
}

TEST_F(WorkLayerSequence, AnEmptyVectorLayerIsSkipped) {
  const int v = AddVecLayer();
  const int r = AddReadyRasters(1)[0];
  Frame->LayoutView = true;
  Frame->SelectionRect = {0, 0, 16000, 16000};
  Work.ClipResult = 2;
  ASSERT_EQ(SetNextWorkLyr(nullptr), 1);
  EXPECT_EQ(WorkSlot(), r);
  EXPECT_EQ(WorkTimeOf(v), -1);
  EXPECT_EQ(Work.Lines, 0);

  // The frame list cannot be built: the layer is not ready for work.
  Work.ClipResult = -1;
  Work.VecFramesResult = 0;
  // Unlike an empty selection, a failed frame list ends the search: r above is ready, yet the
  // result is 0 and v stays current.
  EXPECT_EQ(SetNextWorkLyr(nullptr), 0);
  EXPECT_EQ(gLayers->CurSlot, v);
}

TEST_F(WorkLayerSequence, NextWorkLayerChangesNothing) {
  const std::vector<int> s = AddReadyRasters(4);
  Hide(s[1]);
  ASSERT_TRUE(gLayers->SetCurLyr(0, true));
  // The search starts above the current layer and skips the hidden s[1]. No trace is checked, so
  // the layer returned may still turn out not to be ready.
  EXPECT_EQ(GetNextWorkLyr(), &gLayers->GetLyr(s[2]));
  EXPECT_EQ(gLayers->CurSlot, s[0]);
  ASSERT_TRUE(gLayers->SetCurLyr(3, true));
  EXPECT_EQ(GetNextWorkLyr(), nullptr);
  EXPECT_TRUE(Work.TraceChecks.empty());
}

TEST_F(WorkLayerSequence, TheWorkLayerCarriesTheLayer) {
  const int slot = AddRasterLayer();
  TLayer& l = gLayers->GetLyr(slot);
  l.SrcPath = "/pictures/stone.bmp";
  l.Material = MakeTestMaterial(1, "Granite");
  XOptions.IsLogFile = 1;
  const std::string logPath = Home.Path + "/wlog.kwv";
  ASSERT_TRUE(gWorkThread.OpenLogFile(logPath, false));
  SetLyr_Work(&l);
  ASSERT_TRUE(gWorkThread.WorkLyr);
  EXPECT_EQ(gWorkThread.WorkLyr->Slot, slot);
  EXPECT_EQ(gWorkThread.WorkLyr->File, "/pictures/stone.bmp");
  EXPECT_FALSE(gWorkThread.WorkLyr->IsVector);
  EXPECT_EQ(gWorkThread.WorkLyr->Material.NameStr(), "Granite");
  SetLyr_Work(nullptr);
  EXPECT_FALSE(gWorkThread.WorkLyr);
  Work.TraceOkSlots.insert(slot);
  SetNextWorkLyr(nullptr);
  // The log is flushed and closed before its text is read back.
  gWorkThread.FlushLog();
  gWorkThread.CloseLog();
  const std::string log = ReadText(logPath);
  const std::string s = std::to_string(slot);
  // The two entries must be adjacent: one for the layer set and one for null, which is logged as
  // -1.
  EXPECT_NE(log.find("SetLyr_Work(): lyr = " + s + "\nSetLyr_Work(): lyr = -1\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("SetNextWorkLyr() = 1, lyr_cur = " + s + "\n"), std::string::npos) << log;
}

}  // namespace
