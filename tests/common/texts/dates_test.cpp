/*
 * Checks date text, the packed 16-bit date word and duration splitting against fixed values, and
 * the forms without arguments against the local calendar.
 */
#include "common/texts/dates.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(Dates, DateForms) {
  EXPECT_EQ(FormatDateYmd(2024, 1, 31), "2024_0131");
  EXPECT_EQ(FormatDateYmd(2007, 12, 5), "2007_1205");

  // The day fills bits 0 to 4, the month bits 5 to 8 and the years since 2007 the bits above, so
  // 2007 itself adds nothing.
  EXPECT_EQ(PackDateWord(2007, 1, 1), (1 << 5) | 1);
  EXPECT_EQ(PackDateWord(2024, 12, 31), (17 << 9) | (12 << 5) | 31);
  // Seven bits of years: 2135 wraps to 2007.
  EXPECT_EQ(PackDateWord(2135, 6, 15), PackDateWord(2007, 6, 15));
  // 2134 - 2007 = 127, the last year before the wrap.
  EXPECT_EQ(PackDateWord(2134, 6, 15) >> 9, 127);
}

TEST(Dates, TodayMatchesTheLocalCalendar) {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  const std::string text = FormatDateYmd();
  const uint16_t word = GetDateWord();
  // Read again in case the day changed in between.
  now = std::time(nullptr);
  std::tm u{};
  localtime_r(&now, &u);
  if (u.tm_mday != t.tm_mday) GTEST_SKIP() << "midnight passed during the test";
  EXPECT_EQ(text, FormatDateYmd(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday));
  EXPECT_EQ(word, PackDateWord(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday));
}

TEST(Dates, DurationsSplitIntoHoursMinutesSeconds) {
  int64_t h = -1;
  // Starting at -1 shows that zeros are really written.
  int m = -1, s = -1;
  SplitMsToHms(0, h, m, s);
  EXPECT_EQ(std::tie(h, m, s), std::make_tuple(int64_t{0}, 0, 0));
  // The 999 ms left over are dropped, not rounded up to 4 s.
  SplitMsToHms(3723999, h, m, s);  // 1 h 2 min 3.999 s
  EXPECT_EQ(std::tie(h, m, s), std::make_tuple(int64_t{1}, 2, 3));
  SplitMsToHms(int64_t{1000} * 3600 * 1000000, h, m, s);  // beyond 32 bits of milliseconds
  EXPECT_EQ(std::tie(h, m, s), std::make_tuple(int64_t{1000000}, 0, 0));
  SplitSecToHms(86399, h, m, s);
  EXPECT_EQ(std::tie(h, m, s), std::make_tuple(int64_t{23}, 59, 59));
  // 2^40 s is 305419896 h 36 min 16 s, so the seconds too must be taken as 64 bits.
  SplitSecToHms(int64_t{1} << 40, h, m, s);
  EXPECT_EQ(h, (int64_t{1} << 40) / 3600);
  EXPECT_LT(m, 60);
  EXPECT_LT(s, 60);
}
