/*
 * Supplies the wait box with a snapshot of the running build and the texts made from it. The
 * counters are copied under one lock, so they belong together, and the formatting then works on
 * the copy without holding up the build.
 */
#include "trace/thread/wait_trace_text.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "common/texts/string_table.h"
#include "trace/frame_set.h"

namespace {

constexpr int kWaitTraceStepFormat = 304;

}  // namespace

TWaitTraceProgress ReadWaitTraceProgress(uint32_t nowMs) {
  TWaitTraceProgress p;
  std::lock_guard lock(gFrameSet.Lock);
  p.State = gFrameSet.State;
  p.StagesDone = gFrameSet.StagesDone;
  p.NStages = gFrameSet.NStages;
  p.StagePercent = gFrameSet.StagePercent;
  p.NCells = gFrameSet.NCells;
  // Unsigned subtraction stays right when the tick counter wraps: a start at 0xFFFFFFF0 read at
  // 0x10 gives 32 ms.
  p.ElapsedMs = nowMs - static_cast<uint32_t>(gFrameSet.StartTick);
  return p;
}

int TraceDonePercent(int32_t state, int32_t stagesDone, int32_t nStages, int32_t stagePercent) {
  if (state == TRS_READY) return 100;
  const int stages = std::max<int>(nStages, 1);
  // With 3 of 16 stages done and the next at 50 %, this is 350 / 16 = 21. All 16 done would give
  // 100, which is held at 99 until State is TRS_READY.
  return std::min((stagesDone * 100 + stagePercent) / stages, 99);
}

std::string FormatWaitTraceStep(const TWaitTraceProgress& p) {
  char text[160];
  std::snprintf(text, sizeof text, LoadStr(kWaitTraceStepFormat).c_str(), p.StagesDone, p.NStages,
                TraceDonePercent(p.State, p.StagesDone, p.NStages, p.StagePercent), p.NCells);
  return text;
}

std::string FormatWaitTraceTime(uint32_t elapsedMs) {
  const uint32_t seconds = elapsedMs / 1000;
  char text[16];
  // Minutes are not carried into hours: 3,725,000 ms shows as "62:05".
  std::snprintf(text, sizeof text, "%02u:%02u", seconds / 60, seconds % 60);
  return text;
}
