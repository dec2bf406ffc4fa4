#include "work/start/assign_offsets.h"

void InitWorkOffsets() {}
void AssignOffsets(int32_t, bool, int32_t) {}
TStepPt GetAlignAnchor(bool) { return {}; }
TStepPt GetMarkerOffset(int32_t, bool) { return {}; }
TStepPt GetContrastShift(int) { return {}; }
int GetTraceFramePos(int, int32_t, int32_t, TStepPt&) { return 0; }
int GetTraceFrameStep(int32_t, int32_t, int32_t& step) {
  step = 0;
  return 0;
}
