#include "link/worker/link_thread_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

constexpr int kNiceFloor = -20;

// The lowest niceness an unprivileged thread may set is 20 minus the soft nice limit; with the
// privilege to raise priorities the floor itself.
int LowestAllowedNice() {
  rlimit lim{};
  if (getrlimit(RLIMIT_NICE, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return kNiceFloor;
  return std::max(kNiceFloor, 20 - static_cast<int>(std::min<rlim_t>(lim.rlim_cur, 40)));
}

}  // namespace

TLinkPriority RaiseLinkThreadPriority() {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_RR);
  if (pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0) return TLinkPriority::RealTime;
  // Niceness is per thread on Linux: the thread's own id, not the process's.
  const id_t self = static_cast<id_t>(gettid());
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, self);
  if (errno != 0) return TLinkPriority::Normal;
  // A limit that allows nothing below the niceness the thread has is tried all the same: a
  // privileged process is not bound by it.
  for (const int nice : {kNiceFloor, LowestAllowedNice()}) {
    if (nice < now && setpriority(PRIO_PROCESS, self, nice) == 0) return TLinkPriority::Nice;
  }
  return TLinkPriority::Normal;
}
