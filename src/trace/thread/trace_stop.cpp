#include "trace/thread/trace_stop.h"

#include <cstdint>
#include <mutex>

#include "common/frame/clock.h"
#include "common/frame/message_boxes.h"
#include "common/texts/caption_ids.h"
#include "trace/frame_set.h"
#include "trace/raster/cell_map_keep.h"
#include "trace/thread/trace_thread.h"

namespace {

// The build looks at its stop flag often and ends within a few milliseconds: a fine poll lets
// the caller (a paste, a new material) go on soon after, within the same overall time-out.
constexpr uint32_t kPollMs = 10;
constexpr uint32_t kStopTimeoutMs = 1500;
constexpr int kMsgCannotStop = 923;

bool IsBuildRunning() {
  std::lock_guard lock(gFrameSet.Lock);
  return gTraceThread != nullptr;
}

}  // namespace

int StopTraceThread(bool showMessage) {
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.StopFlag = true;
  }
  IClock& clock = Clock();
  const uint32_t start = clock.TickMs();
  clock.SleepMs(kPollMs);
  while (IsBuildRunning()) {
    if (clock.TickMs() - start >= kStopTimeoutMs) {
      if (showMessage) ErrorWinId(kMsgCannotStop, STR_CAPTION_ERROR);
      return 0;
    }
    clock.SleepMs(kPollMs);
  }
  JoinEndedTraceThread();
  return 1;
}

int StopTraceCalc() {
  if (IsBuildRunning() && !StopTraceThread(true)) return 0;
  gFrameSet.Reset(true);
  return 1;
}

void EndTraceCalc() {
  while (IsBuildRunning() && !StopTraceThread(false)) {
  }
  gFrameSet.Reset(true);
  // The map kept for the next build belongs to the closing document's layers.
  gCellMapKeep.Drop();
}
