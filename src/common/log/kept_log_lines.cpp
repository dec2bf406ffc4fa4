/*
 * Buffers early log lines behind one mutex until a sink is set.
 */
#include "common/log/kept_log_lines.h"

#include <mutex>
#include <vector>

#include "common/log/log_sink.h"

namespace {

constexpr size_t kMaxKeptLines = 256;

std::mutex gKeptLock;
std::vector<std::string> gKept;

}  // namespace

void LogOrKeep(const std::string& text, bool ui) {
  std::lock_guard lock(gKeptLock);
  // The sink runs with the lock held, so it must not call back into these functions: std::mutex is
  // not recursive.
  if (TLogSinkProc sink = gLogSink) {
    sink(text.c_str(), ui, false);
  } else if (gKept.size() < kMaxKeptLines) {
    gKept.push_back(text);
  }
}

void WriteKeptLogLines() {
  std::lock_guard lock(gKeptLock);
  const TLogSinkProc sink = gLogSink;
  if (!sink) return;
  // The caller's ui flag was not kept; these lines all go out as user-interface lines.
  for (const std::string& text : gKept) sink(text.c_str(), true, false);
  gKept.clear();
}

void ForgetKeptLogLines() {
  std::lock_guard lock(gKeptLock);
  gKept.clear();
}
