/*
 * Tests the set of frame lists that make up a trace, one list for each kind, with the build state
 * and statistics beside them. The state decides whether raster frames count and how progress is
 * reported, while the other kinds depend on their lists alone. Reset either clears the raster part
 * only or empties the other lists as well.
 */
#include "trace/frame_set.h"

#include <gtest/gtest.h>

#include "trace/trace_kinds.h"

namespace {

// Fills the list of the kind with n frames (the vector list: a view of n records).
void FillList(TFrameSet& set, int kind, int n) {
  // SetFrame stores nothing until InitArray has been called, so the array comes first. The vector
  // list owns no frames here; its record count is enough.
  TFrameList& list = set.Lists[kind];
  if (kind == TR_VEC) {
    list.nRecords = n;
    return;
  }
  list.InitArray();
  for (int i = 0; i < n; ++i) list.SetFrame(i, TFrame{});
}

TEST(FrameSet, ANewSetHasItsKindsAndNoTrace) {
  TFrameSet set;
  for (int kind = 0; kind < TRACE_KIND_COUNT; ++kind) {
    EXPECT_EQ(set.Lists[kind].kind, kind);
    EXPECT_EQ(set.Lists[kind].GetCount(), 0);
  }
  EXPECT_EQ(set.Reason, TRC_STARTED);
  EXPECT_EQ(set.State, TRS_NONE);
  EXPECT_EQ(set.NStages, 1);
  // One stage of one counts as done, so a set without a build does not look unfinished.
  EXPECT_EQ(set.StagesDone, 1);
  EXPECT_EQ(set.CellsPerMm, 10);
  EXPECT_EQ(set.MtMode, -1);
  EXPECT_EQ(set.CombM, 1);
}

TEST(FrameSet, HasFramesOfEachKind) {
  // The raster kind needs frames and TRS_READY together. A contour or grid list counts in whatever
  // state the raster build is.
  const struct {
    int kind, frames, state;
    bool has;
  } cases[] = {
      {TR_BMP, 0, TRS_READY, false},     {TR_BMP, 3, TRS_READY, true},
      {TR_BMP, 3, TRS_BUILDING, false},  // frames of a build still running do not count
      {TR_BMP, 3, TRS_NONE, false},      {TR_CONT, 2, TRS_NONE, true},
      {TR_SGRID, 1, TRS_BUILDING, true}, {TR_MOVE, 0, TRS_READY, false},
  };
  for (const auto& c : cases) {
    TFrameSet set;
    FillList(set, c.kind, c.frames);
    set.State = c.state;
    EXPECT_EQ(set.HasFrames(c.kind), c.has) << c.kind << " " << c.frames << " " << c.state;
  }
  TFrameSet set;
  for (int kind = 0; kind < TRACE_KIND_COUNT; ++kind) FillList(set, kind, 1);
  set.State = TRS_READY;
  // All lists are filled and the state is ready, so these two kinds are refused for themselves,
  // not for lack of frames.
  EXPECT_FALSE(set.HasFrames(5));
  EXPECT_FALSE(set.HasFrames(TR_NULL));
}

TEST(FrameSet, TheVectorListCountsTheRecordsOfItsView) {
  TFrameSet set;
  set.Lists[TR_VEC].nRecords = 4;
  EXPECT_TRUE(set.HasFrames(TR_VEC));
  set.Lists[TR_VEC].nRecords = 0;
  EXPECT_FALSE(set.HasFrames(TR_VEC));
}

// The result is (100 * done + percent) / stages, rounded down: (300 + 50) / 16 gives 21. With 4 of
// 4 stages done and 100 percent the formula gives 125, which is held at 99. Only TRS_READY reports
// 100, whatever the counters say.
TEST(FrameSet, DonePercent) {
  const struct {
    int state, stages, done, percent, result;
  } cases[] = {
      {TRS_BUILDING, 16, 3, 50, 21}, {TRS_BUILDING, 4, 4, 100, 99},  // never 100 before ready
      {TRS_NONE, 4, 3, 100, 99},     {TRS_READY, 16, 0, 0, 100},
      {TRS_BUILDING, 1, 0, 42, 42},  {TRS_BUILDING, 0, 0, 42, 42},  // no stages counts as one
  };
  for (const auto& c : cases) {
    TFrameSet set;
    set.State = c.state;
    set.NStages = c.stages;
    set.StagesDone = c.done;
    set.StagePercent = c.percent;
    EXPECT_EQ(set.GetDonePercent(), c.result) << c.stages << " " << c.done << " " << c.percent;
  }
}

TEST(FrameSet, ResetClearsTheRasterTraceAndKeepsReasonAndCells) {
  for (bool onlyRaster : {true, false}) {
    SCOPED_TRACE(onlyRaster);
    TFrameSet set;
    for (int kind = 0; kind < TRACE_KIND_COUNT; ++kind) FillList(set, kind, 2);
    // The fields get values other than their defaults, so that one which Reset forgets shows up
    // below.
    set.State = TRS_READY;
    set.Reason = TRC_TOO_WIDE;
    set.NCells = 12;
    set.StopFlag = true;
    set.NStages = 16;
    set.StagesDone = 7;
    set.StagePercent = 30;
    set.EngrCells = 5;
    set.IsCells = 1;
    set.IsCellsSlower = 1;
    set.EngrAreaMm2 = 2;
    set.TimeMs = 3;
    set.SavedMs = 4;
    set.CellsPerMm = 3;
    set.StartTick = 99;
    // The address only serves as a non-null pointer to be cleared; the test never reads a layer
    // through it.
    set.Layer = reinterpret_cast<TLayer*>(&set);
    set.BusyLayer = set.Layer;
    set.Rect = {1, 2, 3, 4};
    set.EffStepX = set.EffStepY = set.EffStepZ = 5;
    set.HStep = set.HStepWork = set.CpStep = set.GridStepX = set.V = 6;
    set.MtMode = 2;
    set.CombM = 3;
    set.NPasses = set.AmpRaster = set.IsUnidir = set.IsTwoWay = set.IsTurbo = 1;
    set.ToneMask0 = set.ToneMask1 = set.MaskOn = set.MaskMode = 1;
    set.RampMkm = set.RampSteps = set.RampTime = 7;
    set.ContLenMm = 8;
    set.ContTimeMs = 9;
    set.Reset(onlyRaster);
    EXPECT_EQ(set.State, TRS_NONE);
    // The reason and the cell count outlive the reset, so they can still be read after the trace
    // itself is gone.
    EXPECT_EQ(set.Reason, TRC_TOO_WIDE);
    EXPECT_EQ(set.NCells, 12);
    EXPECT_FALSE(set.StopFlag);
    EXPECT_EQ(set.NStages, 1);
    EXPECT_EQ(set.StagesDone, 1);
    EXPECT_EQ(set.StagePercent, 0);
    // The summed fields were set to positive values, so one left as it was makes the sum differ
    // from zero.
    EXPECT_EQ(set.EngrCells + set.IsCells + set.IsCellsSlower, 0);
    EXPECT_EQ(set.EngrAreaMm2 + set.TimeMs + set.SavedMs + set.ContLenMm, 0);
    // These defaults are not zero: 10 cells here, and below -1 for MtMode and 1 for CombM.
    // Zero-filling the set would not do.
    EXPECT_EQ(set.CellsPerMm, 10);
    EXPECT_EQ(set.StartTick, 0);
    EXPECT_EQ(set.Layer, nullptr);
    EXPECT_EQ(set.BusyLayer, nullptr);
    EXPECT_EQ(set.Rect, TRect{});
    EXPECT_EQ(set.EffStepX + set.EffStepY + set.EffStepZ, 0);
    EXPECT_EQ(set.HStep + set.HStepWork + set.CpStep + set.GridStepX + set.V, 0);
    EXPECT_EQ(set.MtMode, -1);
    EXPECT_EQ(set.CombM, 1);
    EXPECT_EQ(set.NPasses + set.AmpRaster + set.IsUnidir + set.IsTwoWay + set.IsTurbo, 0);
    EXPECT_EQ(set.ToneMask0 + set.ToneMask1 + set.MaskOn + set.MaskMode, 0);
    EXPECT_EQ(set.RampMkm + set.RampSteps + set.RampTime + set.ContTimeMs, 0);
    // The raster list is emptied in both modes.
    EXPECT_EQ(set.Lists[TR_BMP].GetCount(), 0);
    for (int kind = 1; kind < TRACE_KIND_COUNT; ++kind) {
      EXPECT_EQ(set.Lists[kind].GetCount(), onlyRaster ? 2 : 0) << kind;
      // A full reset also sets the lists' kinds to 0, so they no longer carry their own index as
      // in a new set.
      EXPECT_EQ(set.Lists[kind].kind, onlyRaster ? kind : 0) << kind;
    }
  }
}

}  // namespace
