// The prescan Z values attached to a raster row or move, and the buffer sent behind them.

#include "link/work_loop/wait_step_fixture.h"

#include <algorithm>
#include <array>

#include "link/serial/rs_cfg.h"
#include "trace/prescan/prescan_ctl.h"

namespace {

// Follows a frame's prescan profile from the trace to the link. ProcessZPrescanBuf fetches it into
// Blocks.PrescanBuf and marks the action data with AF_ZPRESCAN and the count; SendPrescanBuf later
// reads that flag and count to decide whether and how much of the buffer goes out. The buffer
// starts with two offsets, for the start and end of the line, followed by the counted values, so a
// count of 3 means five elements.
class ZPrescanTest : public TWaitStepTest {
 protected:
  void SetUp() override {
    TWaitStepTest::SetUp();
    gWorkThread.CmdBlock.ZTchBasePScan = 1000;
    gWorkThread.Opt.ZCtlMode = 1;
  }
  TWaitLocals L;
};

}  // namespace

TEST_F(ZPrescanTest, ValuesOfTheFrameAreAttached) {
  StartLog();
  Prescan.N = 3;
  Prescan.Buf = {-20, 35, 7, -8, 9};
  TActData data;
  data.SetRowBytes(120);
  data.Flags = AF_RIGHT;
  ProcessZPrescanBuf(L, 41, data, 975);
  EXPECT_EQ(Prescan.Frames, std::vector<int>{41});
  EXPECT_EQ(data.Flags, AF_RIGHT | AF_ZPRESCAN);
  EXPECT_EQ(data.PrescanCount(), 3);
  EXPECT_EQ(data.RowBytes(), 120);
  EXPECT_TRUE(std::equal(Prescan.Buf.begin(), Prescan.Buf.end(),
                         gWorkThread.Blocks.PrescanBuf.begin()));
  // The offsets are added to the base 1000: -20 gives 980 and 35 gives 1035. The controller stands
  // at 975, so the start correction is 980 - 975 = 5.
  EXPECT_NE(LogText().find("ProcessZPrescanBuf(): frame=41, nb=3, ZLineStart=980/-20, "
                           "ZLineEnd=1035/35, ZScan_MxCur=975, dz_corr_start=5\n"
                           "  PZScanBuf->buf[3]= 7 -8 9\n"),
            std::string::npos)
      << LogText();
}

TEST_F(ZPrescanTest, StartAtTheControllersZLogsNoCorrection) {
  StartLog();
  Prescan.N = 1;
  // 1000 - 25 is exactly the 975 passed in, so the correction is 0 and its part of the log line is
  // left out.
  Prescan.Buf = {-25, 0, 4};
  TActData data;
  ProcessZPrescanBuf(L, 2, data, 975);
  EXPECT_NE(LogText().find("ZScan_MxCur=975\n  PZScanBuf->buf[1]= 4\n"), std::string::npos)
      << LogText();
}

TEST_F(ZPrescanTest, FramesWithoutValues) {
  StartLog();
  struct {
    const char* What;
    int N;
    std::vector<int16_t> Buf;
    bool Attached;
  } cases[] = {
      {"no prescan needed", 0, {}, true},
      {"values cannot be made", -1, {}, false},
      {"count beyond what a profile holds", 800, std::vector<int16_t>(802, 1), false},
      {"count beyond 16 bits", 0x10000, std::vector<int16_t>(802, 1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Prescan.N = c.N;
    Prescan.Buf = c.Buf;
    gWorkThread.Blocks.PrescanBuf = {9, 9, 9};
    TActData data;
    data.SetRowBytes(7);
    ProcessZPrescanBuf(L, 6, data, 0);
    EXPECT_EQ((data.Flags & AF_ZPRESCAN) != 0, c.Attached);
    EXPECT_EQ(data.PrescanCount(), 0);
    EXPECT_EQ(data.RowBytes(), 7);
  }
  EXPECT_NE(LogText().find("ProcessZPrescanBuf(): wrong nb=-1, frame=6\n"), std::string::npos);
  EXPECT_EQ(LogText().find("nb=0"), std::string::npos) << "an empty prescan is not logged";
}

TEST_F(ZPrescanTest, WordAlreadyCarryingACountIsLeftAlone) {
  StartLog();
  Prescan.N = 2;
  Prescan.Buf = {0, 0, 1, 2};
  TActData data;
  data.Z = -3;  // a move's z below 0
  ProcessZPrescanBuf(L, 6, data, 0);
  // The word is refused before the trace is asked for the frame: -3 is 0xFFFFFFFD, so the bits a
  // count would use are already taken.
  EXPECT_TRUE(Prescan.Frames.empty());
  EXPECT_EQ(data.Z, -3);
  EXPECT_EQ(data.Flags, 0u);
  EXPECT_NE(LogText().find("ProcessZPrescanBuf(): wrong ActData.z = -3 (0xFFFFFFFD)\n"),
            std::string::npos);
}

TEST_F(ZPrescanTest, BufferGoesOutBehindTheRow) {
  // The 99 lies behind the counted part. Three values and two offsets make five elements, or 10
  // bytes, and nothing beyond them may be sent.
  gWorkThread.Blocks.PrescanBuf = {-20, 35, 7, -8, 9, 99};
  TActData data;
  data.Flags = AF_ZPRESCAN;
  data.SetPrescanCount(3);
  TakeBlock(10);
  ASSERT_EQ(SendPrescanBuf(data), 1);
  Settle();
  EXPECT_EQ(ReceivedBlocks(), std::vector<TBytes>{Le16s({-20, 35, 7, -8, 9})});
  EXPECT_EQ(ErrWord(), 0u);
}

TEST_F(ZPrescanTest, NothingToSend) {
  gWorkThread.Blocks.PrescanBuf = {1, 2, 3};
  struct {
    const char* What;
    int ZCtlMode;
    uint32_t Flags;
    uint16_t Count;
  } cases[] = {
      {"other level control", 0, AF_ZPRESCAN, 1},
      {"no prescan flag", 1, 0, 1},
      {"no values", 1, AF_ZPRESCAN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    gWorkThread.Opt.ZCtlMode = c.ZCtlMode;
    TActData data;
    data.Flags = c.Flags;
    data.SetPrescanCount(c.Count);
    // Having nothing to send counts as success, so the caller carries on just as after an
    // acknowledged buffer.
    EXPECT_EQ(SendPrescanBuf(data), 1);
  }
  Settle();
  EXPECT_TRUE(Sim.Received().empty());
}

TEST_F(ZPrescanTest, SendFailures) {
  TActData data;
  data.Flags = AF_ZPRESCAN;
  data.SetPrescanCount(2);
  // Not acknowledged.
  gWorkThread.Blocks.PrescanBuf = {1, 2, 3, 4};
  Sim.ExpectBlock(8);
  EXPECT_EQ(SendPrescanBuf(data), 0);
  Settle();
  EXPECT_EQ(ErrWord(), RS_TIMEOUT);
  // The link has to recover from the time-out first, as the check at the end expects RS_WRONG_BYTE
  // alone in the error word.
  ASSERT_EQ(RecoverRsError(false), 1);
  // A count beyond what a profile holds goes nowhere.
  Sim.ClearReceived();
  gWorkThread.Blocks.PrescanBuf = {1, 2, 3};
  data.SetPrescanCount(800);
  EXPECT_EQ(SendPrescanBuf(data), 0);
  Settle();
  EXPECT_TRUE(Sim.Received().empty());
  EXPECT_EQ(ErrWord(), RS_WRONG_BYTE);
}

// Runs without the fixture, so no fake stands in for the trace. Both services must answer below 0,
// the result that makes ProcessZPrescanBuf attach nothing; 0 would mean that the frame needs no
// prescan.
TEST(ZPrescanUnprepared, NoProfileIsMade) {
  std::array<int16_t, PRESCAN_BUF_ELEMS> buf{};
  TNullTraceServices none;
  EXPECT_LT(none.GetPrescanFrameZ(3, buf), 0);
  // The installed prescan has no reference Z before a preparation.
  gWorkThread.Reset();
  EXPECT_LT(TraceServices().GetPrescanFrameZ(3, buf), 0);
}
