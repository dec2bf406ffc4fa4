#pragma once
// What the monitor reads of the worker beyond its work status, under the names the work loop
// keeps: a vector job that saves its work state (MCMD_VECTOR on any trace but the contour),
// the same in the engraving work mode, and the controller's pause reasons (the event bits of
// its last pause event: 0x40 laser overheating or water pump failure, 0x80 resume without
// asking, 0x100 laser distance sensor out of range).

#include <cstdint>

inline constexpr int32_t PAUSE_RESUME_AT_ONCE = 0x80;

// Both are decided by the command's kind and task trace, which stay put while it runs.
bool IsWorkStateSaveJob();
bool IsVecEngraveJob();
// A relief scan (MCMD_SURF) runs: it saves its work state at a pause and after progress.
bool IsReliefScanJob();
// The task trace of the running command (TR_*).
int32_t GetTaskTraceId();
// The controller reported a raster (or surface, or stop-step) job paused; a vector job paused.
bool IsMxPaused();
bool IsMxVecPaused();
