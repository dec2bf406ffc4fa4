#include "link/worker/work_thread.h"
