#include "work/monitor/work_state_save.h"

#include "work/wstate/work_state_build.h"

void SaveRunningWorkState() { BuildWorkState(0); }
