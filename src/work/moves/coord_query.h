#pragma once
// The machine's coordinate query as the work execution runs it: the worker's task record takes
// the frame's workpiece zero point first, so that MINF_WRWPZ sends the point in force and the
// command's pause point is measured from it.

#include <cstdint>

// DoMCoordInfo with the port of the options and the option's error time; 1 when it succeeded.
int QueryMachineCoords(int32_t minfCmd, unsigned modalFlags);
// The frame's workpiece zero point into the worker's task record (under the work lock).
void CopyWZeroToWorker();
