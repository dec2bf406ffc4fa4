#pragma once
// Whether a machine command still occupies the worker, and the short wait for it to end
// before another command starts.

#include <cstdint>

// 1 when a work thread runs or is about to start, or the remote-keyboard thread lives (read
// without the work lock). The magnet-test
// engine has no thread of its own in this program yet, so checkMagnet adds nothing
// (docs/stand-ins.md).
int IsWorkThreadBusy(bool checkWork, bool checkMagnet);

// When busy: shows 405 "Waiting for work thread is finish..." in the status bar and polls every
// 100 ms for up to timeMs. 1 when free then; else shows 407 with the new and the running
// command's kind and returns 0.
int WaitWorkThreadEnd(uint32_t timeMs, int newMCmd, bool checkMagnet);
