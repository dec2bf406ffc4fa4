/*
 * Holds the shared record; a reset assigns a default-built one.
 */
#include "work/exec/work_exec.h"

TWorkExec gWorkExec;

void ResetWorkExec() { gWorkExec = TWorkExec{}; }
