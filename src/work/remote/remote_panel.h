#pragma once
// The remote-control panel apart from its window: the start of the remote-keyboard thread, the
// 100 ms tick that decides what the panel shows and repaints, the mouse's key holding and the
// stop when the panel goes. The window paints what this leaves in TRemotePanelState and in the
// worker's remote block (gWorkThread.RKbd).

#include <functional>

#include "work/remote/remote_layout.h"
#include "work/remote/remote_lcd.h"

struct TOptions;

// Reasons shown under "Remote control  is inactive" (string ids); 0 none.
enum : int {
  RKBD_REASON_NONE = 0,
  RKBD_REASON_NO_MACHINE = 1170,  // "Can't find machine"
  RKBD_REASON_WORKING = 1173,     // "Machine is working"
  RKBD_REASON_MAGNET = 1175,      // "Magnet test mode"
  RKBD_REASON_COM_PORT = 1176,    // "USB link required"
};
inline constexpr int RKBD_INACTIVE_TEXT = 1169;  // "Remote control  is inactive"

// Repaint marks: with any of the bits 0x1FF the low byte names a key (below 16) or the whole
// keypad; 0x200 adds the display.
enum : unsigned {
  RKBD_MARK_KEY = 0x100,  // | the key
  RKBD_MARK_KEYPAD = 0x1FF,
  RKBD_MARK_DISPLAY = 0x200,
  RKBD_MARK_ALL = 0x7FFFFFFF,
};

// The machine port of the options (MxPort, or LastMxPort when automatic) is COM1..COM100: the
// panel works over USB only.
bool IsRemoteComPort(const TOptions& o);

// Starts the remote-keyboard thread on the options in force: 1 when started; 0 when one runs,
// comPort is set, a work thread runs or is starting, the quiet port check finds no usable
// machine (portCheckFailed then set, else cleared) or no thread could be made.
int StartKbdThread(bool comPort, bool& portCheckFailed);

struct TRemotePanelState {
  explicit TRemotePanelState(bool comPort) : ComPort(comPort) {}
  bool ComPort = false;
  bool PortCheckFailed = false;
  // 1000 at first, so that the first tick already starts the thread.
  int TickCount = 1000;
  int Reason = RKBD_REASON_NONE;
  // The display text last copied from the worker.
  TRKbdText Display = BlankRKbdText();
};

// The link and stream states the previous tick saw; they outlive the panel.
struct TRemoteSeen {
  bool Linked = false;
  bool MgStream = false;
};
TRemoteSeen& RemoteSeen();

// Whether the magnet-test engine is busy (not idle); its own lock is the answer's business.
using TMgTestBusy = std::function<bool()>;
// The thread's start, StartKbdThread by default.
using TStartKbd = std::function<int(TRemotePanelState&)>;

// One tick of the panel's 100 ms timer: starts the thread at the first tick and every fifth
// while none runs, copies a changed display text, picks the reason; returns the repaint marks
// (0 nothing).
unsigned RemoteTick(TRemotePanelState& s, const TStartKbd& start, const TMgTestBusy& mgBusy);
unsigned RemoteTick(TRemotePanelState& s);

// A key may be pressed: the controller is linked or streams, and no key is held.
bool RemoteKeysLive();
// The left button went down at (x, y): holds the key under it and returns it, or -1 when no key
// may be pressed or the point is in a gap or outside the keypad.
int RemotePressKey(const TRemoteGeometry& g, int x, int y);
// The left button went up: releases the held key and returns it (-1 when none was held); in
// the stream state asks the thread for one exit byte.
int RemoteReleaseKey();

// The panel goes: the thread is asked to stop, waited for up to 3000 ms (then its link is shut)
// and joined. True when it ended by itself.
bool StopRemoteThread();
