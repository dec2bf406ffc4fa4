/*
 * Runs the remote-control panel's logic apart from its drawing. RemoteTick, called repeatedly,
 * starts the keyboard thread when none runs, copies the display text while linked and returns
 * marks for what must be redrawn. Key presses and releases pass to the thread through RKbdKey in
 * the shared work thread object. Text, options and work flags are accessed under WorkLock.
 */
#include "work/remote/remote_panel.h"

#include <mutex>

#include "common/options/options_record.h"
#include "link/exchange/mx_protocol.h"
#include "link/mgtest/mg_test_engine.h"
#include "link/ports/mx_port_check.h"
#include "link/wire/mx_codes.h"
#include "link/worker/rkbd_thread.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"

namespace {

constexpr int kStartEveryTicks = 5;
constexpr int kComPortMax = 100;
constexpr uint32_t kStopWaitMs = 3000;

int PickReason(const TRemotePanelState& s, bool linked, bool working, bool magnet,
               bool stream) {
  // The first match wins, so a link hides every other reason and a COM port comes before running
  // work.
  if (linked) return RKBD_REASON_NONE;
  if (s.ComPort) return RKBD_REASON_COM_PORT;
  if (working) return RKBD_REASON_WORKING;
  if (magnet) return RKBD_REASON_MAGNET;
  if (s.PortCheckFailed) return RKBD_REASON_NO_MACHINE;
  if (stream) return RKBD_REASON_MAGNET;
  return RKBD_REASON_NONE;
}

}  // namespace

bool IsRemoteComPort(const TOptions& o) {
  // The last port used stands in when no port is set.
  const int port = o.MxPort != 0 ? o.MxPort : o.LastMxPort;
  return port >= 1 && port <= kComPortMax;
}

int StartKbdThread(bool comPort, bool& portCheckFailed) {
  TWorkThread& w = gWorkThread;
  if (w.RKbd.IsRKbdThread || comPort) return 0;
  // A command of the work thread owns the worker: its kind and options stay untouched.
  if (IsWorkThreadActive()) return 0;
  // Reached only when no thread runs, so an earlier return leaves the caller's last result in
  // place.
  portCheckFailed = CheckMxPort(true) == 0;
  if (portCheckFailed) return 0;
  {
    std::lock_guard lock(w.WorkLock);
    // Options, command and cleared stop flags must be in place before the thread starts.
    w.Opt = XOptions;
    w.Command.MCmd = MCMD_RKBD;
    w.Link.PollPeriodMs = USB_POLL_PERIOD_MS;
    w.Handshake.RsErrStopFlag = false;
    w.Handshake.IsRsErrDlgAllowed = false;
    w.RKbd.RKbdStopFlag = false;
    w.RKbd.RKbdText = BlankRKbdText();
  }
  if (StartRKbdThread()) return 1;
  // Without a thread the command must not stay set.
  w.Command.MCmd = 0;
  return 0;
}

TRemoteSeen& RemoteSeen() {
  // One record for the whole program, so a new panel state is compared with what the previous tick
  // saw, whichever state that tick was given.
  static TRemoteSeen seen;
  return seen;
}

unsigned RemoteTick(TRemotePanelState& s, const TStartKbd& start, const TMgTestBusy& mgBusy) {
  TWorkThread& w = gWorkThread;
  TRemoteSeen& seen = RemoteSeen();
  ++s.TickCount;
  const bool linked = w.RKbd.IsRKbdLinked;
  const bool stream = w.RKbd.IsRKbdMgStream;
  unsigned marks = 0;
  if (stream != seen.MgStream) {
    seen.MgStream = stream;
    marks |= RKBD_MARK_KEYPAD;
  }
  bool working = false;
  bool magnet = false;
  if (!w.RKbd.IsRKbdThread) {
    {
      std::lock_guard lock(w.WorkLock);
      working = w.Flags.WorkRunning || w.Flags.StartPending;
    }
    magnet = mgBusy && mgBusy();
    // Ticks are counted while a thread runs too, so a start may be tried on the first tick after
    // it ends; further tries come every five ticks.
    if (s.TickCount >= kStartEveryTicks) {
      s.TickCount = 0;
      start(s);
    }
  } else if (linked) {
    std::lock_guard lock(w.WorkLock);
    if (s.Display != w.RKbd.RKbdText) {
      s.Display = w.RKbd.RKbdText;
      marks |= RKBD_MARK_DISPLAY;
    }
  }
  // Picked after the start attempt, so a failed port check shows in the same tick.
  const int reason = PickReason(s, linked, working, magnet, stream);
  if (linked != seen.Linked) {
    s.Reason = reason;
    // A change of link redraws everything and replaces the marks gathered so far.
    marks = RKBD_MARK_ALL;
  } else if (reason != s.Reason) {
    s.Reason = reason;
    marks |= RKBD_MARK_DISPLAY;
  }
  seen.Linked = linked;
  return marks;
}

unsigned RemoteTick(TRemotePanelState& s) {
  return RemoteTick(
      s, [](TRemotePanelState& p) { return StartKbdThread(p.ComPort, p.PortCheckFailed); },
      [] { return !gMgTest.IsIdle(); });
}

bool RemoteKeysLive() {
  const TRemoteKbd& r = gWorkThread.RKbd;
  // A key still held blocks further presses until RemoteReleaseKey clears it.
  return (r.IsRKbdLinked || r.IsRKbdMgStream) && r.RKbdKey == RKBD_NO_KEY;
}

int RemotePressKey(const TRemoteGeometry& g, int x, int y) {
  if (!RemoteKeysLive()) return -1;
  const int key = RemoteKeyAt(g, x, y);
  if (key < 0) return -1;
  // The key stays set for as long as it is held down.
  gWorkThread.RKbd.RKbdKey = key;
  return key;
}

int RemoteReleaseKey() {
  TRemoteKbd& r = gWorkThread.RKbd;
  const int key = r.RKbdKey;
  if (key == RKBD_NO_KEY) return -1;
  r.RKbdKey = RKBD_NO_KEY;
  // In stream mode letting go of a key also requests an exit.
  if (r.IsRKbdMgStream) {
    std::lock_guard lock(gWorkThread.WorkLock);
    r.RKbdExitReq = true;
  }
  return key;
}

bool StopRemoteThread() { return StopRKbdThread(kStopWaitMs); }
