// The working state of an input-contour command through the COM link to a scripted
// controller: the operator's events at the machine reach the input-contour tool (a repeated
// point and a full queue are answered "not taken"), and the points and pause handshake of an
// edge scan.

#include <gtest/gtest.h>

#include <vector>

#include "document/seams/null/core/null_edge_scan_services.h"
#include "document/seams/null/core/null_input_contour_services.h"
#include "link/exchange/get_exchange.h"
#include "link/exchange/mx_protocol.h"
#include "link/work_loop/work_state_steps.h"
#include "link/work_loop_fixture.h"
#include "support/installed_seam.h"

namespace {

// Plays one working-state exchange of the link from both ends. A test first queues the
// controller's side on Sim, the encoded state and then the blocks it takes and answers, and after
// that calls ProcessCmdPcGet(HS_WORK), which runs the program's side against the script. The
// outcome is read from the blocks the program sent, the link's error state, gWorkThread and the
// two fakes. Tables of cases call Restart() between cases, so that one exchange does not colour
// the next.
TBytes StateBytes(const TMxState& s) {
  TBytes b(MX_STATE_SIZE);
  EncodeMxState(s, b.data());
  return b;
}
// Eight bytes: the point count in little-endian order, the answer byte and three zero bytes.
// Reply(9, 67) is 9, 0, 0, 0, 67, 0, 0, 0.
TBytes Reply(int32_t points, uint8_t taken) {
  TBytes b = Le32Bytes(static_cast<uint32_t>(points));
  b.insert(b.end(), {taken, 0, 0, 0});
  return b;
}

class TFakeInputContour final : public TNullInputContourServices {
 public:
  bool Open = true;
  std::vector<TIContEvent> Pending;
  int32_t Points = 9;

  bool HasInputContour() override { return Open; }
  void GetIContTolerance(int32_t& dx, int32_t& dy) override {
    dx = 5;
    dy = 8;
  }
  std::vector<TIContEvent> GetIContPending() override { return Pending; }
  bool PushIContHeadPos(const TIContEvent& ev) override {
    // A full queue refuses the event and stays as it was; the refusal has to reach the controller
    // as 0 in the answer byte.
    if (Pending.size() >= ICONT_MAX_PENDING) return false;
    Pending.push_back(ev);
    return true;
  }
  int32_t GetIContPointCount() override { return Points; }
};

class TFakeEdgeScan final : public TNullEdgeScanServices {
 public:
  std::vector<TEScanPoint> EScanPoints;
  int EScanCount = 0;  // counted beside the kept points, so a test may fill the record
  bool Overflow = false;

  int GetEScanPointCount() override { return EScanCount; }
  void AddEScanPoint(const TEScanPoint& p) override {
    EScanPoints.push_back(p);
    ++EScanCount;
  }
  void SetEScanOverflow() override { Overflow = true; }
};

class IContExchangeTest : public TWorkLoopFixture {
 protected:
  void SetUp() override {
    TWorkLoopFixture::SetUp();
    gWorkThread.Command.MCmd = MCMD_ICONT;
  }
  TMxState Event(uint16_t code, int32_t x, int32_t y) {
    TMxState s;
    s.X = x;
    s.Y = y;
    s.Detail = code;
    return s;
  }

  TFakeInputContour Tool;
  TInstalledSeam<IInputContourServices> Installed{gInputContourServices, &Tool};
  TFakeEdgeScan Scan;
  TInstalledSeam<IEdgeScanServices> InstalledScan{gEdgeScanServices, &Scan};
};

}  // namespace

TEST_F(IContExchangeTest, EventsAreHandedToTheTool) {
  const TIContEvent add{ICONT_EV_ADD, 100, 200};
  const TIContEvent del{ICONT_EV_DELETE, 0, 0};
  // A repeat is near in both axes. From 100, 200 the point 105, 200 is the full tolerance of 5
  // away in x and counts as new, while 104, 193 is 4 and 7 away and is refused. The comparison is
  // with the latest pending add, even when a delete stands behind it: 101, 201 is taken although
  // 100, 200 waits further back. Three pending events fill the queue.
  struct {
    const char* What;
    std::vector<TIContEvent> Pending;
    TMxState State;
    uint8_t Taken;
  } cases[] = {
      {"a new point", {}, Event(64, 100, 200), 67},
      {"far from the pending point", {add}, Event(64, 105, 200), 67},
      {"within both tolerances of the pending point", {add}, Event(64, 104, 193), 0},
      {"within the latest pending point only", {{64, 0, 0}, add, del}, Event(64, 96, 207), 0},
      {"near an older point than the latest", {add, {64, 500, 500}}, Event(64, 101, 201), 67},
      {"delete", {add}, Event(65, 1, 2), 67},
      {"clear", {}, Event(66, 1, 2), 67},
      {"a fourth event", {add, del, {66, 0, 0}}, Event(65, 0, 0), 0},
      {"a fourth, new point", {del, del, del}, Event(64, 7, 7), 0},
      {"no event", {add}, Event(0, 1, 2), 0},
  };
  for (const auto& c : cases) {
    Tool.Pending = c.Pending;
    Sim.SendBlock(StateBytes(c.State));
    Sim.ExpectBlock(8);
    Sim.SendAck();
    ProcessCmdPcGet(HS_WORK);
    EXPECT_EQ(Blocks(), std::vector<TBytes>{Reply(9, c.Taken)}) << c.What;
    EXPECT_TRUE(IsMxLinkSound()) << c.What;
    std::vector<TIContEvent> want = c.Pending;
    if (c.Taken) want.push_back({c.State.Detail, c.State.X, c.State.Y});
    EXPECT_EQ(Tool.Pending, want) << c.What;
    EXPECT_EQ(gWorkThread.WorkStatus.State, c.State) << c.What;
    Restart();
  }
}

TEST_F(IContExchangeTest, AnUnknownEventOrNoToolIsALinkError) {
  for (bool open : {true, false}) {
    Tool.Open = open;
    Tool.Pending.clear();
    // Cleared first, so that the comparison below proves the refused state was not stored.
    gWorkThread.WorkStatus = TWorkStatus{};
    Sim.SendBlock(StateBytes(Event(open ? 63 : 64, 1, 2)));
    ProcessCmdPcGet(HS_WORK);
    EXPECT_TRUE(Blocks().empty()) << open;
    EXPECT_EQ(Cfg.ErrWord, static_cast<uint32_t>(RS_WRONG_BYTE)) << open;
    EXPECT_TRUE(Tool.Pending.empty()) << open;
    EXPECT_EQ(gWorkThread.WorkStatus, TWorkStatus{}) << open;
    Restart();
  }
}

TEST_F(IContExchangeTest, AnEdgeScanTakesPointsAndCarriesThePause) {
  TWorkThread& w = gWorkThread;
  // Edge-scan parameters in the task turn the same command's state exchange from operator events
  // to points and pause control.
  w.Task.EScan = TEScanParams{};
  TEScanPoint point{};
  for (size_t i = 0; i < point.size(); ++i) point[i] = static_cast<uint8_t>(i * 7);
  // The control word is 1 to ask for a pause, 2 for a resume and 4 for the end. When the state
  // already reports the pause or resume, 0 goes out, yet the pause block ends the same as if the
  // word had been sent. A point in the same state does not hold the word back, as the resume case
  // shows.
  struct {
    const char* What;
    TPauseBlock Before;
    uint32_t Flags;
    bool End;
    uint32_t Control;
    TPauseBlock After;
  } cases[] = {
      {"a point, nothing asked", {}, MXS_ESCAN_POINT, false, 0, {}},
      {"the user asks to pause", {0, 0, 0, 0, 1, 0, 0}, 0, false, 1, {0, 0, 1, 0, 0, 0, 0}},
      {"the controller has paused",
       {0, 0, 0, 0, 1, 0, 0},
       MXS_ESCAN_PAUSED,
       false,
       0,
       {0, 0, 1, 0, 0, 0, 0}},
      {"a resume is asked for", {0, 1, 1, 0, 0, 0, 0}, MXS_ESCAN_POINT, false, 2, {}},
      {"the controller has resumed", {0, 1, 1, 0, 0, 0, 0}, MXS_ESCAN_RESUMED, false, 0, {}},
      {"the scan is to end", {}, 0, true, 4, {}},
  };
  for (const auto& c : cases) {
    Scan.EScanPoints.clear();
    w.PauseBlock = c.Before;
    w.Results.IsEScanMxEnd = c.End;
    TMxState s;
    s.Flags = c.Flags;
    Sim.SendBlock(StateBytes(s));
    Sim.ExpectBlock(4);
    const bool hasPoint = c.Flags & MXS_ESCAN_POINT;
    if (hasPoint) {
      Sim.SendBlock(TBytes(point.begin(), point.end()));
      Sim.ExpectBlock(4);
    }
    // One acknowledgement closes the exchange, after the last block the program sends; a point
    // follows the control word directly, with no acknowledgement between.
    Sim.SendAck();
    ProcessCmdPcGet(HS_WORK);
    std::vector<TBytes> want{Le32Bytes(c.Control)};
    if (hasPoint) want.push_back(Le32Bytes(MX_CONFIRM_WORD));
    EXPECT_EQ(Blocks(), want) << c.What;
    EXPECT_TRUE(IsMxLinkSound()) << c.What;
    EXPECT_EQ(w.PauseBlock, c.After) << c.What;
    EXPECT_EQ(Scan.EScanPoints.size(), hasPoint ? 1u : 0u) << c.What;
    if (hasPoint) {
      EXPECT_EQ(Scan.EScanPoints[0], point) << c.What;
    }
    Restart();
  }
}

TEST_F(IContExchangeTest, AFullEdgeScanRecordOverflows) {
  gWorkThread.Task.EScan = TEScanParams{};
  // Sets the count alone, so the empty vector at the end proves the extra point was dropped. The
  // point must still be read and confirmed, or its bytes would stay in the line.
  Scan.EScanCount = ESCAN_MAX_POINTS;
  TMxState s;
  s.Flags = MXS_ESCAN_POINT;
  Sim.SendBlock(StateBytes(s));
  Sim.ExpectBlock(4);
  Sim.SendBlock(TBytes(ESCAN_POINT_SIZE, 1));
  Sim.ExpectBlock(4);
  Sim.SendAck();
  ProcessCmdPcGet(HS_WORK);
  EXPECT_EQ(Blocks().size(), 2u);
  EXPECT_TRUE(IsMxLinkSound());
  EXPECT_TRUE(Scan.EScanPoints.empty());
  EXPECT_TRUE(Scan.Overflow);
}

TEST_F(IContExchangeTest, AnIdleEdgeScanExchangesNothing) {
  gWorkThread.Task.EScan = TEScanParams{};
  // A waiting pause request must outlive the idle state: no control word goes out to carry it, so
  // clearing it here would lose it.
  gWorkThread.PauseBlock.IsPauseReq = 1;
  TMxState s;
  s.Detail = DETAIL_ESCAN_IDLE;
  Sim.SendBlock(StateBytes(s));
  ProcessCmdPcGet(HS_WORK);
  EXPECT_TRUE(Blocks().empty());
  EXPECT_TRUE(IsMxLinkSound());
  EXPECT_EQ(gWorkThread.PauseBlock.IsPauseReq, 1);
  EXPECT_EQ(gWorkThread.WorkStatus.State, s);
}

TEST_F(IContExchangeTest, ABrokenEdgeScanPointKeepsNothing) {
  gWorkThread.Task.EScan = TEScanParams{};
  gWorkThread.PauseBlock.IsPauseReq = 1;
  struct {
    const char* What;
    bool Damaged;
    uint32_t Error;
  } cases[] = {{"point cut short", false, RS_TIMEOUT}, {"point damaged", true, RS_BADCRC}};
  for (const auto& c : cases) {
    TMxState s;
    s.Flags = MXS_ESCAN_POINT;
    Sim.SendBlock(StateBytes(s));
    Sim.ExpectBlock(4);
    if (c.Damaged)
      Sim.SendBytes(WithBadCrc(TBytes(ESCAN_POINT_SIZE, 3)));
    else
      Sim.SendBytes(TBytes(20, 3));
    ProcessCmdPcGet(HS_WORK);
    Settle();
    EXPECT_NE(Cfg.ErrWord & c.Error, 0u) << c.What;
    EXPECT_TRUE(Scan.EScanPoints.empty()) << c.What;
    // The control word has gone out by now, but the request is settled only once the point arrives
    // whole, so it stays pending for the next exchange.
    EXPECT_EQ(gWorkThread.PauseBlock.IsPauseReq, 1) << c.What;
    EXPECT_EQ(gWorkThread.WorkStatus, TWorkStatus{}) << c.What;
    Restart();
  }
}
