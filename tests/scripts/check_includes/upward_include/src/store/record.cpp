#include "store/record.h"
#include "link/worker/work_thread.h"
#include "shell/commands.h"
