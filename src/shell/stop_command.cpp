/*
 * Raises a flag and returns at once, without waiting for the job to end.
 */
#include "shell/stop_command.h"

#include "link/worker/work_thread.h"

void OnProcessStop() { gWorkThread.Flags.StopWorkFlag = true; }
