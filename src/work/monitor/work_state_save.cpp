/*
 * Counts each save request in the shared work execution record.
 */
#include "work/monitor/work_state_save.h"

#include "work/exec/work_exec.h"

void SaveRunningWorkState() { ++gWorkExec.WorkStateSaveCount; }
