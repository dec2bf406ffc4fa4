#include "work/start/work_start.h"

void OnWorkStart() {}
void OnMoveAlongContour() {}
void OnScanSurface() {}
int StartMillWork() { return 0; }
int PrepareStartWork(int32_t, int32_t, uint32_t, int32_t) { return 0; }
int CheckWorkTrace() { return 0; }
