/*
 * Formats and packs calendar dates and splits durations. The forms without arguments read the
 * local date through Today and pass it to the forms with arguments, which use no clock.
 */
#include "common/texts/dates.h"

#include <cstdio>
#include <ctime>

namespace {

std::tm Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string FormatDateYmd() {
  const std::tm t = Today();
  // tm_year counts from 1900 and tm_mon from 0.
  return FormatDateYmd(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

std::string FormatDateYmd(int year, int month, int day) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d_%02d%02d", year, month, day);
  return buf;
}

uint16_t GetDateWord() {
  const std::tm t = Today();
  return PackDateWord(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

uint16_t PackDateWord(int year, int month, int day) {
  // 2007 + 41 is 2048, a multiple of 128, so the mask leaves 0 for 2007. For 2024 it leaves 17 *
  // 512 = 8704, and 31 January makes that 8767.
  const unsigned yearBits = (static_cast<unsigned>(year + 41) * 512u) & 0xFFFFu;
  return static_cast<uint16_t>(yearBits | (static_cast<unsigned>(month) & 0xFu) << 5 |
                               (static_cast<unsigned>(day) & 0x1Fu));
}

void SplitMsToHms(int64_t ms, int64_t& hours, int& minutes, int& seconds) {
  // Part seconds are dropped: 3723999 ms counts as 3723 s, giving 1, 2 and 3.
  SplitSecToHms(ms / 1000, hours, minutes, seconds);
}

void SplitSecToHms(int64_t sec, int64_t& hours, int& minutes, int& seconds) {
  hours = sec / 3600;
  minutes = static_cast<int>(sec / 60 % 60);
  seconds = static_cast<int>(sec % 60);
}
