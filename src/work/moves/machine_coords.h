#pragma once
// Reading and checking the machine position before work.

#include <cstdint>

int ReadMachineCoords(int32_t minfCmd, bool portChoice, bool checkRef);
// 1 when the reference point is known (always on relative machines).
int CheckMachineRef(int32_t minfCmd, bool portChoice);
// 2 not applicable or failed, 6 start here, 1250 move to the workpiece zero point first.
int CheckMillStartPos(bool query, bool flag, bool xyOnly);
// askFlag: the ask-the-zero-point flag of the caller (cleared when the Frames panel used it).
int AskWpzWarn(bool restart, int32_t frame, int32_t traceKind, uint32_t flags, bool* askFlag);
