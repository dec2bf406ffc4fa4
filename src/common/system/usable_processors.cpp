/*
 * Counts the calling thread's affinity set, else uses hardware_concurrency, which may return 0,
 * hence the max.
 */
#include "common/system/usable_processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

int UsableProcessors() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
