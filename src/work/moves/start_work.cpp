#include "work/moves/start_work.h"

int StartWork(int) { return 0; }
