/*
 * Stores an accepted override under the work lock, then has the time estimate and the shown or
 * sent feed follow it.
 */
#include "work/info/mill_feed_override.h"

#include <mutex>

#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "work/info/info_bar_outputs.h"
#include "work/monitor/mill_work_time.h"

namespace {

constexpr int kMinOverride = 5;
constexpr int kMaxOverride = 400;

}  // namespace

bool SetMillFeedOverride(int percent) {
  if (percent < kMinOverride || percent > kMaxOverride) return false;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    XOptions.MillVOvrPercent = percent;
  }
  // Runs after the block above has released its lock, because FindMillWorkTime takes WorkLock
  // itself.
  FindMillWorkTime(false);
  ShowLineFeed();
  return true;
}
