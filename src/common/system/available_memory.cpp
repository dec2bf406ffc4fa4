/*
 * Takes the system's own estimate from /proc/meminfo, or the free page count from sysconf when
 * that file or its line cannot be read.
 */
#include "common/system/available_memory.h"

#include <unistd.h>

#include <cstdio>
#include <limits>

uint64_t AvailableMemoryBytes() {
  if (FILE* info = std::fopen("/proc/meminfo", "re")) {
    char line[128];
    unsigned long long kb = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, info))
      found = std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1;
    std::fclose(info);
    if (found) return static_cast<uint64_t>(kb) * 1024;
  }
  const long pages = sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf reports failure as -1, which the unsigned casts below would turn into a huge count.
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}
