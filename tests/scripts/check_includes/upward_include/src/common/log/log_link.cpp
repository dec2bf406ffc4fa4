#include "common/log/log.h"
#include "link/worker/work_thread.h"
