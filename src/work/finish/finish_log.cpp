/*
 * Formats a log line only while logging is on and hands it to the work thread's user-interface
 * log.
 */
#include "work/finish/finish_log.h"

#include <cstdarg>
#include <string>

#include "common/log/log.h"
#include "common/texts/append_format.h"
#include "link/worker/work_thread.h"

void FinishLogF(const char* format, ...) {
  if (!IsLogOn()) return;
  std::string line;
  va_list args;
  va_start(args, format);
  AppendV(line, format, args);
  va_end(args);
  gWorkThread.LogUi(line.c_str());
}
