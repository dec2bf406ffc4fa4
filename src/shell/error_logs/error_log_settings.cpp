/*
 * Checks the volume size typed as text against the archive's limits and puts the two error log
 * options back to their defaults.
 */
#include "shell/error_logs/error_log_settings.h"

#include <charconv>

#include "common/options/options_record.h"
#include "shell/error_logs/error_log_archive.h"

std::optional<int> ParseErrorLogVolume(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  // from_chars accepts no plus sign, so one is stepped over here: " +8 " gives 8.
  const char* begin = text.data() + first + (text[first] == '+' ? 1 : 0);
  const char* end = text.data() + last + 1;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  // The number must reach the last non-blank character: "2.5" stops at the point and is refused.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  if (value < ELOG_MIN_VOLUME_MB || value > ELOG_MAX_VOLUME_MB) return std::nullopt;
  return value;
}

void ResetErrorLogSettings(TOptions& options) {
  options.ELogVolumeSzMb = 2;
  options.IsSaveCurDocInELog = 1;
}
