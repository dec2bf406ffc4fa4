#include "common/log/kept_log_lines.h"

#include <mutex>
#include <utility>
#include <vector>

#include "common/log/log_sink.h"

namespace {

constexpr size_t kMaxKeptLines = 256;

std::mutex gKeptLock;
std::vector<std::pair<std::string, bool>> gKept;

}  // namespace

void LogOrKeep(const std::string& text, bool ui) {
  std::lock_guard lock(gKeptLock);
  if (TLogSinkProc sink = gLogSink) {
    sink(text.c_str(), ui, false);
  } else if (gKept.size() < kMaxKeptLines) {
    gKept.emplace_back(text, ui);
  }
}

void WriteKeptLogLines() {
  std::lock_guard lock(gKeptLock);
  const TLogSinkProc sink = gLogSink;
  if (!sink) return;
  for (const auto& [text, ui] : gKept) sink(text.c_str(), ui, false);
  gKept.clear();
}

void ForgetKeptLogLines() {
  std::lock_guard lock(gKeptLock);
  gKept.clear();
}
