#pragma once
// Save & Exit while work runs: the machine is stopped through the worker's flags, the job's
// state is saved as a Save & Exit record, and the main window is asked to close, so that the
// next start puts the job back.
//
// The work thread is waited for between short sleeps of the clock while the window's idle pass
// keeps the display and the end of the command going; no lock is held across a wait. Each wait
// ends as soon as no work runs, and is capped: the stop's answer and the thread's end share
// 5 s, the end of the command's bookkeeping 3 s more. A thread that has not answered in the
// first is told to stop the controller, one still there after the second to shut down, so that
// the close never waits on it.

#include <cstdint>

constexpr uint32_t CLOSE_AFTER_WORK_STOP_MS = 5000;
constexpr uint32_t CLOSE_AFTER_WORK_SETTLE_MS = 3000;
constexpr uint32_t CLOSE_AFTER_WORK_STEP_MS = 100;

// Runs Save & Exit; a call while one runs (from the idle pass it drives) does nothing.
void CloseAfterWork();
// Save & Exit runs (the pause must not show its dialog meanwhile).
bool IsClosingAfterWork();
