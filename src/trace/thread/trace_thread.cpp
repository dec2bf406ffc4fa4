#include "trace/thread/trace_thread.h"

#include <mutex>
#include <system_error>
#include <utility>

#include "common/frame/clock.h"
#include "common/system/thread_priority.h"
#include "document/layers/layer.h"
#include "trace/frame_set.h"

TTraceThread* gTraceThread = nullptr;

namespace {

constexpr int kStagesCells = 16;
constexpr int kStagesRows = 4;

std::function<int()> gBuild;

// The one thread object; made at its first use, after the trace set, so that it goes first.
TTraceThread& ThreadSlot() {
  static TTraceThread slot;
  return slot;
}

}  // namespace

TTraceThread::~TTraceThread() {
  if (!Thread.joinable()) return;
  gFrameSet.StopFlag = true;
  Thread.join();
}

void SetTraceBuild(std::function<int()> build) {
  std::lock_guard lock(gFrameSet.Lock);
  gBuild = std::move(build);
}

int TraceThreadProc() {
  std::function<int()> build;
  {
    std::lock_guard lock(gFrameSet.Lock);
    build = gBuild;
  }
  const int r = build ? build() : gFrameSet.BuildBmpTrace();
  std::lock_guard lock(gFrameSet.Lock);
  gTraceThread = nullptr;
  gFrameSet.State = r == 1 ? TRS_READY : TRS_NONE;
  return gFrameSet.State;
}

bool StartTraceThread() {
  JoinEndedTraceThread();
  std::lock_guard lock(gFrameSet.Lock);
  TTraceThread& slot = ThreadSlot();
  if (gTraceThread || slot.Thread.joinable()) return false;
  // The progress starts with the thread, so that nobody reads the reset set's as the build's.
  gFrameSet.StartTick = Clock().TickMs();
  const bool cells = gFrameSet.Layer && gFrameSet.Layer->CellMode != 0;
  gFrameSet.NStages = cells ? kStagesCells : kStagesRows;
  gFrameSet.StagesDone = 0;
  gFrameSet.StagePercent = 0;
  gFrameSet.NCells = 0;
  try {
    // The thread ends by clearing gTraceThread under the lock held here, so it is set first.
    slot.Thread = std::thread([] {
      SetLowestThreadPriority();
      TraceThreadProc();
    });
  } catch (const std::system_error&) {
    return false;
  }
  gTraceThread = &slot;
  return true;
}

void JoinEndedTraceThread() {
  {
    std::lock_guard lock(gFrameSet.Lock);
    if (gTraceThread) return;
  }
  TTraceThread& slot = ThreadSlot();
  if (slot.Thread.joinable()) slot.Thread.join();
}

void EndTraceThread() {
  TTraceThread& slot = ThreadSlot();
  if (!slot.Thread.joinable()) return;
  gFrameSet.StopFlag = true;
  slot.Thread.join();
}
