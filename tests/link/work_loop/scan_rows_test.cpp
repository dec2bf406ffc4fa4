// The scan rows of a scan-grid trace in the waiting state: the row set up from the scan grid,
// its x positions sent, and the heights of the row scanned before taken back into the grid.

#include "link/work_loop/wait_step_fixture.h"

#include <climits>
#include <cstdlib>
#include <functional>

#include "link/serial/rs_cfg.h"
#include "support/installed_seam.h"

namespace {

// Checks the two steps that carry a scan row, in the order they must run. PrepareScanRow asks the
// fake grid for the row and puts its start and signed count into the action data and its x
// positions into the locals. ExchangeScanRow then sends those positions, reads the count and
// heights of the row scanned before, confirms them and hands them to the grid. ScanGrid_Y0 links
// one row to the next: it names the row the incoming heights belong to and moves on to the current
// line once the exchange is through.
const TBytes kConfirm = Le32(static_cast<int32_t>(MX_CONFIRM_WORD));

// The frame's 11 and 22 differ from the grid row's 400 and 900, so a position taken from the wrong
// one would show.
TFrame ScanFrame(uint16_t flags, int32_t line) {
  TFrame f{};
  f.kind = ACT_SCAN;
  f.flags = flags;
  f.x = 11;
  f.y = 22;
  f.line = line;
  return f;
}

template <int Factor>
class TScanRowsFixture : public TWaitStepFixture<Factor> {
 protected:
  void SetUp() override {
    TWaitStepFixture<Factor>::SetUp();
    this->Grid.Row.X = 400;
    this->Grid.Row.Y = 900;
    // The count is signed and its size must match the number of positions: -3 goes with three of
    // them.
    this->Grid.Row.Count = -3;
    this->Grid.Row.Xs = {400, 300, 200};
  }
  // The controller takes the x positions, sends the heights of the row before and takes the
  // confirmation.
  void Heights(int32_t n, const std::vector<int32_t>& z) {
    this->Sim.SendBlock(Le32(n));
    // A zero count has no block of heights after it, but it is still confirmed.
    if (!z.empty()) this->Sim.SendBlock(Le32s(z));
    this->TakeBlock(4);
  }

  TWaitLocals L;
};

using ScanRowsTest = TScanRowsFixture<2>;
// Rows of thousands of heights.
using ScanRowsLongTest = TScanRowsFixture<1>;

}  // namespace

TEST_F(ScanRowsTest, RowIsSetUpFromTheScanGrid) {
  struct {
    const char* What;
    int Mode;
    uint16_t FrameFlags;
    int32_t Y;
    uint32_t Flags;
  } cases[] = {
      {"engraving, no flags", MD_ENGRAVE, 0, 900, 0},
      {"milling negates y", MD_MILL, 0, -900, 0},
      {"level control", MD_ENGRAVE, 0x8, 900, AF_ZCTL},
      {"x first and z base", MD_SURF, 0x200 | 0x400, 900, AF_MOVEXFIRST | AF_ZBASE},
      {"other frame flags stay behind", MD_ENGRAVE, 0x4 | 0x10 | 0x100, 900, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    gWorkThread.Opt.Mode = c.Mode;
    TActData data;
    data.Frame = 12;
    // The frame number and AF_RESUME are set beforehand and must survive: the row's flags are
    // added to them, not put in their place.
    data.Flags = AF_RESUME;
    const TFrame frame = ScanFrame(c.FrameFlags, 5);
    ASSERT_TRUE(PrepareScanRow(L, frame, data));
    EXPECT_EQ(data.X, 400);
    EXPECT_EQ(data.Y, c.Y);
    EXPECT_EQ(data.Z, -3);
    EXPECT_EQ(data.Frame, 12);
    EXPECT_EQ(data.Flags, AF_RESUME | c.Flags);
    EXPECT_EQ(L.ScanX, (std::vector<int32_t>{400, 300, 200}));
    ASSERT_FALSE(Grid.Frames.empty());
    EXPECT_EQ(Grid.Frames.back().flags, c.FrameFlags);
    EXPECT_EQ(Grid.Frames.back().line, 5);
  }
  EXPECT_EQ(ErrWord(), 0u);
}

TEST_F(ScanRowsTest, RowThatCannotBeSetUpIsRefused) {
  StartLog();
  struct {
    const char* What;
    bool SetOk;
    int32_t Count;
  } cases[] = {{"the grid refuses", false, -3}, {"count and positions differ", true, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Grid.SetOk = c.SetOk;
    Grid.Row.Count = c.Count;
    TActData data;
    EXPECT_FALSE(PrepareScanRow(L, ScanFrame(0, 5), data));
    // A refused row leaves the action data untouched.
    EXPECT_EQ(data, TActData{});
    EXPECT_EQ(ErrWord(), RS_WRONG_BYTE);
    // Clears the link error, so that the next case starts from a sound link.
    ASSERT_EQ(RecoverRsError(false), 1);
  }
  EXPECT_NE(LogText().find("Mill.SetScanBufX() returned FALSE\n"), std::string::npos);
}

TEST_F(ScanRowsTest, PositionsOutHeightsIn) {
  gWorkThread.Loop.ScanGrid_Y0 = 4;
  TActData data;
  ASSERT_TRUE(PrepareScanRow(L, ScanFrame(0, 5), data));
  TakeBlock(12);
  // -70000 does not fit into 16 bits, so a height cut down on the way would show. The count keeps
  // its negative sign, while two heights follow it.
  Heights(-2, {-70000, 65});
  ASSERT_TRUE(ExchangeScanRow(L, ScanFrame(0, 5), data));
  Settle();
  const auto got = ReceivedBlocks();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], Le32s({400, 300, 200}));
  EXPECT_EQ(got[1], kConfirm);
  // The heights belong to the row scanned before this one.
  EXPECT_EQ(Grid.Reads, (std::vector<TFakeScanGrid::TRead>{{4, {-70000, 65}, -2}}));
  EXPECT_TRUE(Grid.LockHeld);
  EXPECT_EQ(gWorkThread.Loop.ScanGrid_Y0, 5);
  EXPECT_EQ(gWorkThread.Loop.NScanZ, -2);
  EXPECT_FALSE(gWorkThread.Results.IsScanIncomplete);
  EXPECT_EQ(ErrWord(), 0u);
}

TEST_F(ScanRowsTest, EmptyRowStillTakesTheHeightsOfTheRowBefore) {
  Grid.Row.Count = 0;
  Grid.Row.Xs.clear();
  TActData data;
  ASSERT_TRUE(PrepareScanRow(L, ScanFrame(0, 8), data));
  Heights(1, {3});
  ASSERT_TRUE(ExchangeScanRow(L, ScanFrame(0, 8), data));
  Settle();
  // With no positions to send, the confirmation is the program's only block. The row number -1
  // that the loop starts with is passed on to the grid as it stands.
  EXPECT_EQ(ReceivedBlocks(), std::vector<TBytes>{kConfirm});
  EXPECT_EQ(Grid.Reads, (std::vector<TFakeScanGrid::TRead>{{-1, {3}, 1}}));
  EXPECT_EQ(gWorkThread.Loop.ScanGrid_Y0, 8);
}

TEST_F(ScanRowsTest, RowTheGridCannotTakeMarksTheScanIncomplete) {
  // A refusal by the grid is not a link error: the exchange succeeds, the row number moves on and
  // the results alone record the gap.
  Grid.ReadOk = false;
  TActData data;
  ASSERT_TRUE(PrepareScanRow(L, ScanFrame(0, 6), data));
  TakeBlock(12);
  Heights(0, {});
  EXPECT_TRUE(ExchangeScanRow(L, ScanFrame(0, 6), data));
  Settle();
  EXPECT_TRUE(gWorkThread.Results.IsScanIncomplete);
  EXPECT_EQ(gWorkThread.Loop.ScanGrid_Y0, 6);
  EXPECT_EQ(ErrWord(), 0u);
}

TEST_F(ScanRowsLongTest, HeightCountIsBoundedByTheRowBuffer) {
  StartLog();
  // The limit depends on the board, 1667 heights for 0 and 3750 for 1, and holds for the size of
  // the count in both directions. INT_MIN is the edge case, because its positive counterpart does
  // not fit into int32_t.
  struct {
    int Board;
    int32_t N;
    bool Read;
  } cases[] = {{0, 1667, true},   {0, 1668, false},  {0, -1668, false},
               {1, 3750, true},   {1, -3750, true},  {1, 3751, false},
               {0, INT_MIN, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "board " << c.Board << ", count " << c.N);
    Sim.ClearReceived();
    Grid.Reads.clear();
    gWorkThread.Opt.BoardIC = c.Board;
    gWorkThread.Loop.ScanGrid_Y0 = 2;
    TActData data;
    ASSERT_TRUE(PrepareScanRow(L, ScanFrame(0, 3), data));
    TakeBlock(12);
    Sim.SendBlock(Le32(c.N));
    // std::abs is reached for accepted counts alone; on INT_MIN it would overflow.
    const std::vector<int32_t> z(c.Read ? static_cast<size_t>(std::abs(c.N)) : 0, 17);
    if (c.Read) {
      Sim.SendBlock(Le32s(z));
      TakeBlock(4);
    }
    EXPECT_EQ(ExchangeScanRow(L, ScanFrame(0, 3), data), c.Read);
    Settle();
    const auto got = ReceivedBlocks();
    if (c.Read) {
      EXPECT_EQ(got.size(), 2u);
      EXPECT_EQ(Grid.Reads, (std::vector<TFakeScanGrid::TRead>{{2, z, c.N}}));
      EXPECT_EQ(ErrWord(), 0u);
    } else {
      EXPECT_EQ(got.size(), 1u) << "refused before anything more is read or confirmed";
      EXPECT_TRUE(Grid.Reads.empty());
      EXPECT_EQ(gWorkThread.Loop.ScanGrid_Y0, 2);
      EXPECT_EQ(ErrWord(), RS_WRONG_BYTE);
      EXPECT_NE(LogText().find("ACT_SCAN error: NScanZ > BUFSCAN_SZ\n"), std::string::npos);
      ASSERT_EQ(RecoverRsError(false), 1);
    }
  }
}

TEST_F(ScanRowsTest, BrokenRepliesLeaveTheGridAlone) {
  // The scripts break the exchange at successive steps. Even with the heights received whole, a
  // missing acknowledgement of the confirmation keeps them out of the grid and leaves ScanGrid_Y0
  // at 2, so that a repeat would still file them under the right row.
  struct {
    const char* What;
    std::function<void(TScriptedController&)> Script;
    uint32_t Error;
  } cases[] = {
      {"positions not acknowledged", [](TScriptedController& s) { s.ExpectBlock(12); },
       RS_TIMEOUT},
      {"count cut short",
       [](TScriptedController& s) {
         s.ExpectBlock(12);
         s.SendAck();
         s.SendBytes({2, 0, 0});
       },
       RS_TIMEOUT},
      {"count damaged",
       [](TScriptedController& s) {
         s.ExpectBlock(12);
         s.SendAck();
         s.SendBytes(WithBadCrc(Le32(2)));
       },
       RS_BADCRC},
      {"heights cut short",
       [](TScriptedController& s) {
         s.ExpectBlock(12);
         s.SendAck();
         s.SendBlock(Le32(2));
         s.SendBytes({1, 0, 0, 0, 2});
       },
       RS_TIMEOUT},
      {"heights damaged",
       [](TScriptedController& s) {
         s.ExpectBlock(12);
         s.SendAck();
         s.SendBlock(Le32(2));
         s.SendBytes(WithBadCrc(Le32s({1, 2})));
       },
       RS_BADCRC},
      {"confirmation not acknowledged",
       [](TScriptedController& s) {
         s.ExpectBlock(12);
         s.SendAck();
         s.SendBlock(Le32(2));
         s.SendBlock(Le32s({1, 2}));
         s.ExpectBlock(4);
       },
       RS_TIMEOUT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    gWorkThread.Loop.ScanGrid_Y0 = 2;
    TActData data;
    ASSERT_TRUE(PrepareScanRow(L, ScanFrame(0, 3), data));
    c.Script(Sim);
    EXPECT_FALSE(ExchangeScanRow(L, ScanFrame(0, 3), data));
    Settle();
    EXPECT_EQ(ErrWord(), c.Error);
    EXPECT_TRUE(Grid.Reads.empty());
    EXPECT_EQ(gWorkThread.Loop.ScanGrid_Y0, 2);
    EXPECT_FALSE(gWorkThread.Results.IsScanIncomplete);
    ASSERT_EQ(RecoverRsError(false), 1);
  }
}

TEST_F(ScanRowsTest, CountWithoutItsPositionsIsNotSent) {
  TActData data;
  data.Z = 2;  // no row was set up for it
  // Z announces two positions while the locals hold none; the mismatch is found before a byte is
  // sent.
  EXPECT_FALSE(ExchangeScanRow(L, ScanFrame(0, 3), data));
  Settle();
  EXPECT_TRUE(Sim.Received().empty());
  EXPECT_EQ(ErrWord(), RS_WRONG_BYTE);
}

TEST(ScanRowsWithoutGrid, NoInstalledScanGridSetsUpNoRow) {
  // With nullptr installed the accessor still returns an object to call, and that object refuses
  // both the row and the heights.
  TInstalledSeam<IScanGridServices> none(gScanGridServices, nullptr);
  TScanRowX row;
  EXPECT_FALSE(ScanGridServices().SetScanBufX(TFrame{}, row));
  EXPECT_FALSE(ScanGridServices().ReadScanBufZ(0, {1}, 1));
}
