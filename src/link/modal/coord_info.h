#pragma once
// The coordinate query of the machine: MCMD_INFO run modally with its request block.

#include <cstdint>

// minfCmd MINF_*; the other arguments are DoModalMCmd's. 0 for a refused request.
int DoMCoordInfo(int32_t minfCmd, unsigned flags, int port, int showRsErrTimeMs);
