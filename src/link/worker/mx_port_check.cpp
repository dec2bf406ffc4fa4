#include "link/worker/mx_port_check.h"

int CheckMxPort(bool, TOptions*) { return 0; }
