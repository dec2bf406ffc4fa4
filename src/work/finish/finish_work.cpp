/*
 * Defines the end-of-work calls with bodies that ignore their arguments and change nothing; those
 * with a result return a constant.
 */
#include "work/finish/finish_work.h"

void ProcessFinishWork() {}
int ProcessNextAction(int) { return 1; }
void FinishWorkDone(int, int) {}
int FinishEngraveLayer() { return 1; }
void SetNextAction(int32_t) {}
void AppendSensorErrorText(std::string&, int32_t, int) {}
void ShowSurfaceScanReport() {}
int VecChangeTrace(int32_t) { return 0; }
int32_t GetToolZRef(const TMaterial*) { return 0; }
