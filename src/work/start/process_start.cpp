#include "work/start/process_start.h"

int ProcessStartWork(int, int32_t, int32_t, int32_t, uint32_t) { return 0; }
int MoveBeforeMillStart(int, bool, bool) { return 0; }
int StartMillFromPoint() { return 0; }
int CheckWpzKept() { return 0; }
