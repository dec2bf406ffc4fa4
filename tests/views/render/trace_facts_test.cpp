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

namespace {

// A window whose continue-engraving dialog goes on from a frame.
class TContinueAtFrame final : public TNullWorkFrame {
 public:
  explicit TContinueAtFrame(int32_t frame) : Frame(frame) { SetWorkFrame(this); }
  ~TContinueAtFrame() override { SetWorkFrame(nullptr); }
  TContinueAtFrame(const TContinueAtFrame&) = delete;
  TContinueAtFrame& operator=(const TContinueAtFrame&) = delete;
  int32_t ContinueEngrDlgFrame() const override { return Frame; }
  int32_t Frame;
};

class MarkerFacts : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorkExec();
    gFrameSet.Reset(false);
    TFrameList& list = gFrameSet.Lists[TR_BMP];
    list.InitArray();
    for (int i = 0; i < 4; ++i) {
      TFrame f{};
      f.kind = i == 0 ? FRM_START : FRM_LINE;
      f.x = 100 * i;
      f.y = 10 * i;
      if (i > 0) f.l = {0, 100 * i, 10 * i};
      list.SetFrame(i, f);
    }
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
  gWorkExec.WorkPosShown.Frame = INT_MIN;
  EXPECT_EQ(ReadWorkMarkerFacts(TTraceFacts{}, false).Rec.Frame, -1) << "no frame reported yet";
}

TEST_F(MarkerFacts, TheContinueDialogsFrameWithTheMarkerAtItsStart) {
  TContinueAtFrame window(2);
  const TWorkMarkerFacts m = ReadWorkMarkerFacts(TTraceFacts{}, false);
  EXPECT_TRUE(m.Dialog);
  EXPECT_EQ(m.DialogCmd, MCMD_ENGRAVE);
  EXPECT_EQ(m.DialogTraceId, TR_BMP);
  EXPECT_EQ(m.Rec.Frame, 2);
  int32_t start[2] = {}, end[2] = {};
  ASSERT_NE(gFrameSet.Lists[TR_BMP].GetFramePoints(2, start, end), 0);
  EXPECT_EQ(m.Rec.X, start[0] + 5 - 1) << "where the frame is drawn, less the marker's offset";
  EXPECT_EQ(m.Rec.Y, start[1] + 6 - 2);

  TContinueAtFrame beyond(9);
  EXPECT_EQ(ReadWorkMarkerFacts(TTraceFacts{}, false).Rec.X, INT_MAX) << "no such frame: no marker";
}

}  // namespace
