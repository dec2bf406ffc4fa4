#include "work/wstate/work_state_build.h"

#include "work/monitor/work_state_save.h"

void BuildWorkState(int) { SaveRunningWorkState(); }
