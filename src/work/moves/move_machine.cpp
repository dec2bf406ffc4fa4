#include "work/moves/move_machine.h"

int MoveMachinePos(int32_t, int32_t, int32_t, uint32_t, int32_t, int32_t, const TMxState*) {
  return 0;
}
int MoveToTraceFrame(int32_t, int32_t, uint32_t, int32_t, int32_t, int32_t, const TMxState*) {
  return 0;
}
int32_t GetZFinishUpSteps() { return 0; }
int CheckWpzRange(int32_t, int32_t, int32_t, bool) { return 0; }
