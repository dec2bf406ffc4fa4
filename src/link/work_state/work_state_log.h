#pragma once
// The work-state record written into the log's user-interface buffer, field by field, when a
// state is saved or loaded; nothing while logging is off. User-interface thread.

#include "link/work_state/work_state.h"

void LogWorkStateRec(const TWorkState& ws);
// The toolpath part of a record.
void LogMillPathInfo(const TMillPathInfo& m);
