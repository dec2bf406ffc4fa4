#pragma once
// What the wait box "Building trace" shows of a running build of the raster trace: the step
// line, the percentage (never 100 before the build is ready) and the time since it started.

#include <cstdint>
#include <string>

// The trace build as the wait box reads it at one moment.
struct TWaitTraceProgress {
  int32_t State = 0;  // TRS_*
  int32_t StagesDone = 1, NStages = 1, StagePercent = 0, NCells = 0;
  uint32_t ElapsedMs = 0;
};

// Reads the trace set's state and counters under its lock; the time runs from the build's
// start to nowMs.
TWaitTraceProgress ReadWaitTraceProgress(uint32_t nowMs);

// 100 when the build is ready; otherwise (stages done × 100 + the stage's percent) / stages,
// at most 99.
int TraceDonePercent(int32_t state, int32_t stagesDone, int32_t nStages, int32_t stagePercent);
// "Step: %d/%d (%-2d%%), Cells: %d" (304) with the stages, the percentage and the cells.
std::string FormatWaitTraceStep(const TWaitTraceProgress& p);
// "mm:ss" of the whole seconds elapsed.
std::string FormatWaitTraceTime(uint32_t elapsedMs);
