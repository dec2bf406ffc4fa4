/*
 * Formats each line in a stack buffer of its own, so concurrent callers share no text while
 * formatting.
 */
#include "link/worker/work_log.h"

#include <cstdarg>
#include <cstdio>

#include "common/log/log.h"
#include "link/worker/work_thread.h"

void WorkLogF(const char* format, ...) {
  if (!IsLogOn()) return;
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  gWorkThread.Log(line, true);
}
