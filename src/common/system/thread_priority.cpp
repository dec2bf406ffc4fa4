#include "common/system/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Nice steps below the process: a third of the share of a thread at the process's own
// priority when both want a core.
constexpr int kLowestNiceStep = 5;
constexpr int kNiceMax = 19;

}  // namespace

void SetLowestThreadPriority() {
  errno = 0;
  const int own = getpriority(PRIO_PROCESS, 0);
  if (own == -1 && errno != 0) return;
  const int nice = std::min(own + kLowestNiceStep, kNiceMax);
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice);
}
