/*
 * Collects the splash lines from the string table and from the executable's file status. The two
 * formatters work on plain values and open no file.
 */
#include "shell/splash_texts.h"

#include <sys/stat.h>

#include <cstdio>

#include "common/config/config_file_names.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kVersionPrefix = 136;
constexpr int kNotice = 131;

}  // namespace

std::string FormatSplashSize(uint64_t bytes) {
  char text[64];
  std::snprintf(text, sizeof text, "Size: %llu bytes", static_cast<unsigned long long>(bytes));
  return text;
}

// tm counts months from 0 and years from 1900, so tm_mon 0 and tm_year 124 print as 01.2024; %02d
// is a minimum width and does not shorten the year. A time that cannot be converted gives an empty
// string.
std::string FormatSplashDate(std::time_t when) {
  std::tm t{};
  if (!localtime_r(&when, &t)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%02d.%02d.%02d %02d:%02d", t.tm_mday, t.tm_mon + 1,
                t.tm_year + 1900, t.tm_hour, t.tm_min);
  return text;
}

TSplashTexts MakeSplashTexts(const std::string& executable) {
  TSplashTexts texts;
  texts.Version = LoadStr(kVersionPrefix) + GetVersionText();
  texts.Notice = LoadStr(kNotice);
  struct stat st {};
  if (!executable.empty() && stat(executable.c_str(), &st) == 0) {
    texts.Size = FormatSplashSize(static_cast<uint64_t>(st.st_size));
    texts.Date = FormatSplashDate(st.st_mtime);
  }
  return texts;
}
