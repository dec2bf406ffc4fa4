// The Frames panel's "Move start" choice: when it is offered, and the move to the start of the
// current layer it builds without moving.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "document/layer_test_env.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/next_actions.h"
#include "work/frames/frame_move_start.h"
#include "work/frames/frame_panel.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"
#include "work/start/start_calls.h"

namespace {

// Checks when the move to the layer's start is offered, what it asks of the machine calls, and
// when its frames go away. GiveMoveStartFrames fakes a finished trace by filling the shared frame
// set. TMoveStartCalls stands in for the real calls: it writes down each trace move asked for and
// puts frames in the TR_MOVE list, as a built move would. The fixture installs it before a test
// and takes it out afterwards, because both the frame set and the installed calls are global.
void GiveMoveStartFrames(int kind, int n) {
  std::lock_guard lock(gFrameSet.Lock);
  TFrameList& list = gFrameSet.Lists[kind];
  list.Clear();
  // Zero is a useful input: the list is already cleared, so a trace left by an earlier case is
  // gone.
  if (n <= 0) return;
  if (kind == TR_VEC) {
    // The vector list is a view of the layer's line file: its record count is all that counts.
    list.kind = TR_VEC;
    list.nRecords = n;
    return;
  }
  list.kind = kind;
  list.InitArray();
  // Default frames will do, since these tests look at whether a list has frames and not at what is
  // in them.
  for (int i = 0; i < n; ++i) list.SetFrame(i, TFrame{});
  // A raster trace counts once it is finished.
  if (kind == TR_BMP) gFrameSet.State = TRS_READY;
}

// The trace move the choice asks for; answers by building a move trace of `Frames` frames.
class TMoveStartCalls final : public IStartCalls {
 public:
  int ReadMachineCoords(int32_t, bool, bool) override { return 1; }
  int CheckMachineRef(int32_t, bool) override { return 1; }
  int CheckMillStartPos(bool, bool, bool) override { return 1; }
  int AskWpzWarn(bool, int32_t, int32_t, uint32_t, bool*) override { return 1; }
  int MoveMachinePos(int32_t, int32_t, int32_t, uint32_t, int32_t, int32_t,
                     const TMxState*) override {
    return 1;
  }
  // Writes the arguments as one line of text, so a test can compare a whole request at once. A
  // missing state reads "here", and NO_Z_MOVE reads "noZ".
  int MoveToTraceFrame(int32_t frame, int32_t kind, uint32_t flags, int32_t next, int32_t minf,
                       int32_t z, const TMxState* state) override {
    Calls.push_back(std::to_string(frame) + " " + std::to_string(kind) + FormatMovePosFlags(flags) +
                    " next=" + std::to_string(next) + " minf=" + std::to_string(minf) +
                    (z == NO_Z_MOVE ? " noZ" : " z") + (state ? " from" : " here"));
    // The answer is 1 even when Frames is 0, so a caller can learn that the move is empty only
    // from the list.
    GiveMoveStartFrames(TR_MOVE, Frames);
    return 1;
  }
  int StartWork(int) override { return 1; }
  int CheckMxPort(bool) override { return 1; }
  int DoMCoordInfo(int32_t, unsigned, int, int) override { return 1; }

  // Read at each call, so a test can change it between two builds.
  int Frames = 3;
  std::vector<std::string> Calls;
};

class MoveStartTest : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    gFrameSet.Reset(false);
    SetStartCalls(&Calls);
    XOptions.Mode = MD_ENGRAVE;
    Frame.LayoutView = true;
  }
  void TearDown() override {
    // The installed pointer refers to a member of this fixture and must not outlive it.
    SetStartCalls(nullptr);
    gFrameSet.Reset(false);
    TLayerTableTest::TearDown();
  }
  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TMoveStartCalls Calls;
};

TEST_F(MoveStartTest, OfferedInTheWorkpieceLayoutWithLayersAndATrace) {
  struct TCase {
    int mode;
    bool layout;
    bool layers;
    int bmpFrames, vecFrames;
    bool offered;
  };
  const TCase cases[] = {
      {MD_ENGRAVE, true, true, 5, 0, true},
      {MD_ENGRAVE, true, true, 0, 5, true},
      {MD_ENGRAVE, true, true, 0, 0, false},   // no trace ready
      {MD_ENGRAVE, false, true, 5, 0, false},  // not the workpiece layout
      {MD_ENGRAVE, true, false, 5, 0, false},  // no layers
      {MD_MILL, true, true, 5, 5, false},
  };
  for (const TCase& c : cases) {
    // Layers would otherwise pile up from row to row, and the row without layers would still find
    // some.
    ResetLayers();
    if (c.layers) AddLayers(1);
    XOptions.Mode = c.mode;
    Frame.LayoutView = c.layout;
    GiveMoveStartFrames(TR_BMP, c.bmpFrames);
    GiveMoveStartFrames(TR_VEC, c.vecFrames);
    EXPECT_EQ(IsMoveStartAvailable(), c.offered)
        << c.mode << c.layout << c.layers << c.bmpFrames << c.vecFrames;
  }
}

TEST_F(MoveStartTest, BuildsTheMoveWithoutMovingByTheHead) {
  AddLayers(1);
  XOptions.IsProcessLyrCurOnly = 1;
  XOptions.IsLaserEngrave = 0;
  // With the laser off the request carries BMPACCEL; with it on, the same request comes without
  // that flag.
  ASSERT_TRUE(BuildMoveStartTrace());
  XOptions.IsLaserEngrave = 1;
  ASSERT_TRUE(BuildMoveStartTrace());
  EXPECT_EQ(Calls.Calls,
            (std::vector<std::string>{
                "1 0 LOCKZ BMPACCEL NORUN LOCKENDCOORDS next=" +
                    std::to_string(NEXTACTION_NONE) + " minf=-1 noZ here",
                "1 0 LOCKZ NORUN LOCKENDCOORDS next=" + std::to_string(NEXTACTION_NONE) +
                    " minf=-1 noZ here"}));
  // A move that needs no frames is no move to show.
  Calls.Frames = 0;
  EXPECT_FALSE(BuildMoveStartTrace());
  Frame.LayoutView = false;
  // Frames are available again, so the layout alone can cause the refusal that follows.
  Calls.Frames = 3;
  EXPECT_FALSE(BuildMoveStartTrace()) << "only in the workpiece layout";
}

TEST_F(MoveStartTest, ThePanelShowsTheMoveAndDropsItWhenLeaving) {
  AddLayers(1);
  XOptions.IsProcessLyrCurOnly = 1;
  // A ready raster trace is one of the conditions for the choice to be offered at all.
  GiveMoveStartFrames(TR_BMP, 5);
  TFramePanel panel;
  ASSERT_TRUE(panel.IsTraceChoiceAvailable(FRAME_CHOICE_MOVE_START));
  ASSERT_TRUE(panel.SelectTrace(FRAME_CHOICE_MOVE_START, false));
  EXPECT_EQ(panel.State.TraceKind, TR_MOVE);
  EXPECT_TRUE(gFrameSet.HasFrames(TR_MOVE));
  // Choosing another trace empties the TR_MOVE list, so a stale move cannot be shown later.
  ASSERT_TRUE(panel.SelectTrace(FRAME_CHOICE_ENGRAVE, false));
  EXPECT_FALSE(gFrameSet.HasFrames(TR_MOVE));
}

}  // namespace
