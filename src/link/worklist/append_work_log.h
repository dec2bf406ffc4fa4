#pragma once
// The work thread's entries in the work list: a job's record appended as it starts and
// completed as it ends, for engraving (not a scan-grid task), relief scans and vector work
// (not the contour move).

#include <cstdint>

#include "link/worklist/work_log_file.h"

// Whether a command of the kind on the task's trace leaves a record.
bool IsWorkLogged(int mcmd, int taskTraceId);

// The running job as the work list records it now: its name and kind by the work mode of the
// command's options, and its figures (for exitCode 1, EXIT_DONE, the whole trace as done).
TWorkLogMoment CollectWorkLogMoment(int exitCode);

// Writes the job's record in the work list file (WriteWorkLogRec) and returns its result.
int AppendWorkLog(int exitCode, int64_t minSeconds);
