#include "work/moves/work_status_pos.h"

void SetWorkStatusFromPos(int32_t, int32_t, const TMxState&) {}
void RestoreWorkSpeed() {}
