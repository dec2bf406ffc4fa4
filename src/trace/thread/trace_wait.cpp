/*
 * Polls the trace set until its build has ended, unless another wait is installed in gTraceWait,
 * which then takes precedence.
 */
#include "trace/thread/trace_wait.h"

#include <cstdint>
#include <mutex>

#include "common/frame/clock.h"
#include "trace/frame_set.h"

ITraceWait* gTraceWait = nullptr;

namespace {

constexpr uint32_t kWaitPollMs = 10;

class TBlockingTraceWait final : public ITraceWait {
 public:
  int WaitForTrace() override {
    for (;;) {
      {
        // The lock is let go before the sleep, since the build's thread needs it to store the
        // State this loop waits for.
        std::lock_guard lock(gFrameSet.Lock);
        if (gFrameSet.State != TRS_BUILDING) return 1;
      }
      Clock().SleepMs(kWaitPollMs);
    }
  }
};

}  // namespace

ITraceWait& TraceWait() {
  static TBlockingTraceWait blocking;
  return gTraceWait ? *gTraceWait : blocking;
}
