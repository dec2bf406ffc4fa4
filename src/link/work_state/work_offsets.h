#pragma once
// The offsets of a job in motor steps, set by the work execution when it starts one: where the
// picture lies, the workpiece zero point, the probe point, and the offsets of the frame, the
// marker and the information point. The pause point and the saved work state convert positions
// with them. Read and written under the work lock.

#include <cstdint>

struct TStepPt {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const TStepPt&) const = default;
};

struct TWorkOffsets {
  TStepPt PtImgSteps;
  TStepPt PtWpzSteps;
  TStepPt PtProbeSteps;
  TStepPt PtOfsFrame;
  TStepPt PtOfsMarker;
  TStepPt PtOfsInfo;

  // ---- What the offsets were made for ----
  // The motor step of X and Y (1/16000 mm, after the step divider), or the edge scan's steps.
  int32_t StepX = 0;
  int32_t StepY = 0;
  // The trace kind (TR_*) the offsets belong to; -1 none.
  int32_t TraceId = -1;
  // The mode the offsets were assigned with (1 or 2; 0 none).
  int32_t ModeFlags = 0;
  bool operator==(const TWorkOffsets&) const = default;
};

extern TWorkOffsets gWorkOffsets;
