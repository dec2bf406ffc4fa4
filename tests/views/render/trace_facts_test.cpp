/*
 * Checks which position record ReadWorkMarkerFacts reports. Normally that is the running command's
 * record in gWorkExec.WorkPosShown, but a registered work window that offers a continue position
 * takes precedence. The fixture fills process-wide state before each test and resets it
 * afterwards, so no test sees another's frames, offsets or record.
 */
#include "views/render/trace_facts.h"

#include <gtest/gtest.h>

#include <climits>
#include <mutex>

#include "link/wire/mx_codes.h"
#include "link/work_state/work_offsets.h"
#include "link/worker/work_thread.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/exec/work_exec.h"
#include "work/frame/null_work_frame.h"
#include "work/moves/work_status_pos.h"

namespace {

// A window whose continue-engraving dialog says where the task goes on.
class TContinueAt final : public TNullWorkFrame {
 public:
  // Registers itself as the current work frame for exactly its own lifetime. Copying is deleted
  // because the registered pointer names this one object.
  explicit TContinueAt(const TResumeWorkPos& pos) : Pos(pos) { SetWorkFrame(this); }
  ~TContinueAt() override { SetWorkFrame(nullptr); }
  TContinueAt(const TContinueAt&) = delete;
  TContinueAt& operator=(const TContinueAt&) = delete;
  const TResumeWorkPos* ContinueEngrDlgPos() const override { return &Pos; }
  TResumeWorkPos Pos;
};

class MarkerFacts : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorkExec();
    gFrameSet.Reset(false);
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.InitArray();
    // Frame i stands at (100 * i, 10 * i), so frame 2 is at (200, 20), well away from the
    // coordinates that the tests put into their records.
    for (int i = 0; i < 4; ++i) {
      TFrame f{};
      f.kind = i == 0 ? FRM_START : FRM_LINE;
      f.x = 100 * i;
      f.y = 10 * i;
      if (i > 0) f.l = {0, 100 * i, 10 * i};
      list.SetFrame(i, f);
    }
    // gWorkOffsets is written under WorkLock. The offsets are nonzero so that adding them to a
    // record would show: the first test expects a plain (40, 50).
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkOffsets = TWorkOffsets{};
    gWorkOffsets.PtOfsFrame = {5, 6};
    gWorkOffsets.PtOfsMarker = {1, 2};
  }
  void TearDown() override {
    gFrameSet.Reset(false);
    ResetWorkExec();
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkOffsets = TWorkOffsets{};
  }
};

TEST_F(MarkerFacts, TheRunningCommandsRecordWithoutADialog) {
  gWorkExec.WorkPosShown.X = 40;
  gWorkExec.WorkPosShown.Y = 50;
  gWorkExec.WorkPosShown.StateFlags = 2;
  gWorkExec.WorkPosShown.Frame = 3;
  const TWorkMarkerFacts m = ReadWorkMarkerFacts(TTraceFacts{}, false);
  EXPECT_FALSE(m.Dialog);
  EXPECT_EQ(m.Rec, (TWorkRecord{40, 50, 2, 3}));
  // INT_MIN is the value for a frame not yet reported; the reader turns it into -1.
  gWorkExec.WorkPosShown.Frame = INT_MIN;
  EXPECT_EQ(ReadWorkMarkerFacts(TTraceFacts{}, false).Rec.Frame, -1) << "no frame reported yet";
}

TEST_F(MarkerFacts, TheContinueDialogsRecordOverTheRunningOne) {
  // The running command's record is elsewhere: the dialog's own is shown.
  gWorkExec.WorkPosShown.X = 40;
  gWorkExec.WorkPosShown.Y = 50;
  gWorkExec.WorkPosShown.Frame = 7;
  struct TCase {
    const char* Name;
    int32_t MCmd;
    int32_t TraceId;
  };
  for (const TCase& c :
       {TCase{"raster", MCMD_ENGRAVE, TR_BMP}, TCase{"vector", MCMD_VECTOR, TR_VEC}}) {
    SCOPED_TRACE(c.Name);
    TResumeWorkPos pos;
    pos.MCmd = c.MCmd;
    pos.TraceId = c.TraceId;
    pos.Dsp.X = 123;
    pos.Dsp.Y = -45;
    pos.Dsp.Flags = 4;
    pos.Dsp.Index = 2;
    // Lives for one pass of the loop, so the registration is cleared before the next case adds its
    // own window.
    TContinueAt window(pos);
    const TWorkMarkerFacts m = ReadWorkMarkerFacts(TTraceFacts{}, false);
    EXPECT_TRUE(m.Dialog);
    EXPECT_EQ(m.DialogCmd, c.MCmd);
    EXPECT_EQ(m.DialogTraceId, c.TraceId);
    EXPECT_EQ(m.Rec, (TWorkRecord{123, -45, 4, 2}))
        << "where the head stands, not the frame's start";
  }
}

}  // namespace
