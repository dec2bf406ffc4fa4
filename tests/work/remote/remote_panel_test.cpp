// The panel's timer tick apart from its window: when it starts the thread, the reason it shows,
// what it repaints, and the key held with the mouse.

#include <gtest/gtest.h>

#include <mutex>

#include "common/options/options_record.h"
#include "link/exchange/mx_protocol.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "work/remote/remote_panel.h"

namespace {

// Drives the remote panel's tick and mouse functions with no thread running: the tests set the
// shared flags of gWorkThread by hand, as a thread would, and read back the reason, the repaint
// marks and the held key. Tick passes a start function that counts its calls and reports whether a
// machine was found. The work thread's state and RemoteSeen outlive a test, so both are cleared
// before and after each one.
class RemotePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWorkThread.Reset();
    RemoteSeen() = {};
  }
  void TearDown() override {
    gWorkThread.Reset();
    RemoteSeen() = {};
  }
  // A tick whose start only counts, finding a usable machine or not.
  unsigned Tick(TRemotePanelState& s, bool machine = true, bool magnet = false) {
    return RemoteTick(
        s,
        [&, machine](TRemotePanelState& p) {
          ++Starts;
          p.PortCheckFailed = !machine;
          return 0;
        },
        [magnet] { return magnet; });
  }
  int Starts = 0;
  TOptionsGuard Options;
};

}  // namespace

// Starts fall on ticks 1 and 6. Ticks 7 to 16 pass while a thread runs, and tick 17 starts at
// once: a start that fell due meanwhile is kept, not put off to the next multiple of five.
TEST_F(RemotePanelTest, TheFirstTickStartsTheThreadAndThenEveryFifth) {
  TRemotePanelState s(false);
  Tick(s);
  EXPECT_EQ(Starts, 1);
  for (int i = 0; i < 4; ++i) Tick(s);
  EXPECT_EQ(Starts, 1);
  Tick(s);
  EXPECT_EQ(Starts, 2);
  // While a thread runs none is started; the counter goes on.
  gWorkThread.RKbd.IsRKbdThread = true;
  for (int i = 0; i < 10; ++i) Tick(s);
  EXPECT_EQ(Starts, 2);
  gWorkThread.RKbd.IsRKbdThread = false;
  Tick(s);
  EXPECT_EQ(Starts, 3) << "at the first tick after the thread ended";
}

// Each block takes a new panel state, because the marks report what changed since that state's
// last tick.
TEST_F(RemotePanelTest, TheReasonFollowsThePortTheWorkAndTheStream) {
  {
    TRemotePanelState s(true);
    EXPECT_EQ(Tick(s), RKBD_MARK_DISPLAY);
    EXPECT_EQ(s.Reason, RKBD_REASON_COM_PORT);
  }
  {
    TRemotePanelState s(false);
    Tick(s, false);
    EXPECT_EQ(s.Reason, RKBD_REASON_NO_MACHINE);
  }
  {
    TRemotePanelState s(false);
    // The machine check fails here too, so this also shows that running work takes precedence over
    // a missing machine as the reason.
    gWorkThread.Flags.WorkRunning = true;
    Tick(s, false);
    EXPECT_EQ(s.Reason, RKBD_REASON_WORKING);
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.Flags.StartPending = true;
    // Going from running work to a pending start keeps the same reason, so nothing is repainted.
    EXPECT_EQ(Tick(s, false), 0u);
    EXPECT_EQ(s.Reason, RKBD_REASON_WORKING);
    gWorkThread.Flags.StartPending = false;
  }
  {
    TRemotePanelState s(false);
    Tick(s, true, true);
    EXPECT_EQ(s.Reason, RKBD_REASON_MAGNET) << "the magnet-test engine is busy";
  }
  {
    TRemotePanelState s(false);
    gWorkThread.RKbd.IsRKbdThread = true;
    gWorkThread.RKbd.IsRKbdMgStream = true;
    EXPECT_EQ(Tick(s), RKBD_MARK_KEYPAD | RKBD_MARK_DISPLAY);
    EXPECT_EQ(s.Reason, RKBD_REASON_MAGNET);
    EXPECT_EQ(Tick(s), 0u) << "nothing changed";
  }
}

// The link coming up or going down marks everything, since the reason changes with it; a changed
// character alone marks just the display.
TEST_F(RemotePanelTest, LinkingRepaintsAllAndANewTextTheDisplay) {
  TRemotePanelState s(false);
  gWorkThread.RKbd.IsRKbdThread = true;
  gWorkThread.RKbd.IsRKbdLinked = true;
  EXPECT_EQ(Tick(s), RKBD_MARK_ALL);
  EXPECT_EQ(s.Reason, RKBD_REASON_NONE);
  EXPECT_EQ(Tick(s), 0u);
  {
    // The display text is shared with the remote-keyboard thread and is written under WorkLock.
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.RKbd.RKbdText[0] = 'M';
  }
  EXPECT_EQ(Tick(s), RKBD_MARK_DISPLAY);
  EXPECT_EQ(s.Display[0], 'M');
  gWorkThread.RKbd.IsRKbdLinked = false;
  EXPECT_EQ(Tick(s), RKBD_MARK_ALL);
}

TEST_F(RemotePanelTest, AKeyIsHeldOnlyWhileLiveAndReleasedOnce) {
  const TRemoteGeometry g = MakeRemoteGeometry(300, 330, 96, 96);
  int x = 0;
  int y = 0;
  GetKeyOrigin(g, 15, x, y);
  EXPECT_EQ(RemotePressKey(g, x + 2, y + 2), -1) << "not linked";
  gWorkThread.RKbd.IsRKbdLinked = true;
  // One pixel left of key 15 lies in the 7-pixel gap beside it, and a miss there must leave
  // RKbdKey untouched.
  EXPECT_EQ(RemotePressKey(g, x - 1, y + 2), -1) << "a gap";
  EXPECT_EQ(gWorkThread.RKbd.RKbdKey, RKBD_NO_KEY);
  EXPECT_EQ(RemotePressKey(g, x + 2, y + 2), 15);
  EXPECT_EQ(gWorkThread.RKbd.RKbdKey, 15);
  // This point is inside key 0, which would be taken if 15 were not still held; the release below
  // still returns 15.
  EXPECT_EQ(RemotePressKey(g, g.Keypad.left + 1, g.Keypad.top + 1), -1) << "one key at a time";
  EXPECT_EQ(RemoteReleaseKey(), 15);
  EXPECT_EQ(gWorkThread.RKbd.RKbdKey, RKBD_NO_KEY);
  // On a linked keypad a release only lets the key go; the exit request belongs to the stream
  // mode.
  EXPECT_FALSE(gWorkThread.RKbd.RKbdExitReq);
  EXPECT_EQ(RemoteReleaseKey(), -1);
}

// The request is raised by the release, not the press, and which key was hit does not matter.
TEST_F(RemotePanelTest, AClickInTheStreamAsksForTheExitByte) {
  const TRemoteGeometry g = MakeRemoteGeometry(300, 330, 96, 96);
  gWorkThread.RKbd.IsRKbdMgStream = true;
  int x = 0;
  int y = 0;
  GetKeyOrigin(g, 9, x, y);
  EXPECT_EQ(RemotePressKey(g, x + 3, y + 3), 9) << "any key";
  EXPECT_FALSE(gWorkThread.RKbd.RKbdExitReq);
  EXPECT_EQ(RemoteReleaseKey(), 9);
  EXPECT_TRUE(gWorkThread.RKbd.RKbdExitReq);
}

TEST_F(RemotePanelTest, TheComPortFlagComesFromThePortInForce) {
  TOptions o;
  struct TCase {
    int32_t MxPort;
    int32_t Last;
    bool Com;
  };
  // A port of 0 falls back to LastMxPort, so {0, 7} counts as a COM port. Any other value decides
  // by itself, even -1, whose LastMxPort of 4 is ignored. The upper limit is 100: 101 is no COM
  // port.
  for (const TCase c : {TCase{3, 0, true}, TCase{100, 0, true}, TCase{0, 7, true},
                        TCase{0, 0x02123456, false}, TCase{0x02123456, 4, false},
                        TCase{-1, 4, false}, TCase{101, 0, false}}) {
    o.MxPort = c.MxPort;
    o.LastMxPort = c.Last;
    EXPECT_EQ(IsRemoteComPort(o), c.Com) << c.MxPort << " " << c.Last;
  }
}
