#include "common/system/thread_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Nice steps below the process: a third of the share of a thread at the process's own
// priority when both want a core.
constexpr int kLowestNiceStep = 5;
constexpr int kNiceMax = 19;
constexpr int kNiceFloor = -20;

// Niceness is per thread on Linux: the thread's own id, not the process's.
id_t OwnThreadId() { return static_cast<id_t>(gettid()); }

// The lowest niceness an unprivileged thread may set is 20 minus the soft nice limit; with the
// privilege to raise priorities the floor itself.
int LowestAllowedNice() {
  rlimit lim{};
  if (getrlimit(RLIMIT_NICE, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return kNiceFloor;
  return std::max(kNiceFloor, 20 - static_cast<int>(std::min<rlim_t>(lim.rlim_cur, 40)));
}

}  // namespace

void SetLowestThreadPriority() {
  errno = 0;
  const int own = getpriority(PRIO_PROCESS, OwnThreadId());
  if (own == -1 && errno != 0) return;
  setpriority(PRIO_PROCESS, OwnThreadId(), std::min(own + kLowestNiceStep, kNiceMax));
}

TLinkPriority RaiseLinkThreadPriority() {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_RR);
  if (pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0) return TLinkPriority::RealTime;
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, OwnThreadId());
  if (errno != 0) return TLinkPriority::Normal;
  // A limit that allows nothing below the niceness the thread has is tried all the same: a
  // privileged process is not bound by it.
  for (const int nice : {kNiceFloor, LowestAllowedNice()}) {
    if (nice < now && setpriority(PRIO_PROCESS, OwnThreadId(), nice) == 0)
      return TLinkPriority::Nice;
  }
  return TLinkPriority::Normal;
}
