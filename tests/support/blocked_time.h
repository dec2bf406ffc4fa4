#pragma once
// How long the calling thread has waited on something (a lock, a sleep, the line), leaving out
// the time it ran and the time it was ready but waited for a processor. On a loaded machine a
// call can take long in real time without ever having to wait; this counts only the waiting.
// Only the difference of two readings on the same thread means anything.

#include <cstdio>
#include <ctime>

inline double ThreadBlockedMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  unsigned long long ranNs = 0;
  unsigned long long readyNs = 0;
  if (FILE* f = std::fopen("/proc/thread-self/schedstat", "r")) {
    if (std::fscanf(f, "%llu %llu", &ranNs, &readyNs) != 2) ranNs = readyNs = 0;
    std::fclose(f);
  }
  const double wallMs = static_cast<double>(now.tv_sec) * 1000.0 +
                        static_cast<double>(now.tv_nsec) / 1e6;
  return wallMs - static_cast<double>(ranNs + readyNs) / 1e6;
}
