#include "work/exec/next_actions.h"

const char* NextActionName(int32_t) { return "UNKNOWN"; }
