#pragma once
// Whether a machine command still occupies the worker, and the short wait for it to end
// before another command starts.

#include <cstdint>

// 1 when (checkWork) a work thread runs or is about to start, or the remote-keyboard thread
// lives (read without the work lock), or (checkMagnet) the magnet-test engine is not idle.
int IsWorkThreadBusy(bool checkWork, bool checkMagnet);

// When busy: shows 405 "Waiting for work thread is finish..." in the status bar and polls every
// 100 ms for up to timeMs. 1 when free then; else shows 408 with the new command's kind when
// the magnet-test engine is busy, or 407 with the new and the running command's kind, and
// returns 0.
int WaitWorkThreadEnd(uint32_t timeMs, int newMCmd, bool checkMagnet);
