#include "work/moves/machine_coords.h"

int ReadMachineCoords(int32_t, bool, bool) { return 0; }
int CheckMachineRef(int32_t, bool) { return 0; }
int CheckMillStartPos(bool, bool, bool) { return 2; }
int AskWpzWarn(bool, int32_t, int32_t, uint32_t, bool*) { return 0; }
