#pragma once
// The remote-keyboard thread: while the remote-control panel is open it owns the machine link in
// place of a work thread (command kind MCMD_RKBD). It listens whether the controller streams
// magnet-test data unasked (then only the exit byte can be sent), and while the controller
// answers the PC it exchanges the key held on the panel and the controller's display every 20 ms
// (CMD_PC_EXT). Everything it shares with the panel is the remote block of the worker
// (gWorkThread.RKbd).
//
// No thread is ended by force: every exchange is bounded (800 ms report time-out, 3 tries, the
// stop flag seen between tries, reads and waits), so the thread sees a stop request in time and
// is joined.

#include <cstdint>

// The thread body: InitWork, RKbdLoop when it succeeded, StopThreadWork, then the shared flags
// cleared under the work lock and the thread marked gone. Returns 0.
int RKbdThreadProc();
// The exchange loop; returns when it sees RKbdStopFlag.
void RKbdLoop();
// Listens for the magnet-test stream: at most 4 reads with a time-out of 20 ms, present when 3
// of them bring something; while present and asked for, sends the exit byte 0x5C. 1 when present.
int RKbdPollKey();

// Starts RKbdThreadProc on a thread of its own (time-critical where the system allows it) after
// joining one that ended by itself. The caller has set up the worker. False when a thread still
// lives or none could be made.
bool StartRKbdThread();
// Asks the thread to stop and waits (clock time, in short steps) up to waitMs for it to end. One
// still running then has the link shut for it: every further PC command fails at once, so the
// exchange under way ends within its report time-out. Then the thread is joined and the shared
// flags are reset. True when it ended within waitMs; also when none lived.
bool StopRKbdThread(uint32_t waitMs);
