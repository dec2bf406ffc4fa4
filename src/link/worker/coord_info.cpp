#include "link/worker/coord_info.h"

int DoMCoordInfo(int32_t, unsigned, int, int) { return 0; }
