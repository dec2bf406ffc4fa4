#include "link/worker/work_thread.h"
#include "beside.h"
