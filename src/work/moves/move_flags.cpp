#include "work/moves/move_flags.h"

std::string FormatMovePosFlags(uint32_t) { return {}; }
