#pragma once
// The saved work state at the end of a job's command: a job that ended well discards it, a job
// that stopped keeps the state of its document for a later continue, marked as stopped so that
// it is not offered at the next start of the program.

#include <string>

#include "work/wstate/work_state_load.h"

// The stopped job's state: loaded for the document at path, file 1 deleted and the record
// written again as file 0 with IsStopExit set.
void KeepStoppedWorkState(const std::string& path);
