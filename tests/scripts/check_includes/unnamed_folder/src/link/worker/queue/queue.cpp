#include "link/worker/work_thread.h"
#include "store/record.h"
