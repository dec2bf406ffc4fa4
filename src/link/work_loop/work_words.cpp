// The log text of the work loop's exchanges.

#include "common/log/log.h"
#include "link/work_loop/work_state_steps.h"
#include "link/worker/work_thread.h"

void LogWorkText(const std::string& text) {
  if (!text.empty() && IsLogOn()) gWorkThread.Log(text.c_str(), true);
}
