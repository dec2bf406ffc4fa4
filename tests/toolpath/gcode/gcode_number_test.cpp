#include "toolpath/gcode/gcode_number.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// The C library's reading of a word's number under the C locale, as the reader must match it.
class TCNumbers {
 public:
  TCNumbers() : C(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))), Old(uselocale(C)) {}
  ~TCNumbers() {
    uselocale(Old);
    freelocale(C);
  }
  static bool Real(const std::string& run, double& v) {
    return std::sscanf(run.c_str(), "%lf", &v) == 1;
  }
  static bool Int(const std::string& run, int& v) { return std::sscanf(run.c_str(), "%d", &v) == 1; }

 private:
  locale_t C;
  locale_t Old;
};

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(GNumber, RunsReadAsTheLibraryReadsThem) {
  TCNumbers c;
  const char* runs[] = {"0", "1", "-1", "+1", "10", "1.5", "-1.5", ".5", "-.5", "5.", "0.001",
                        "1.2.3", "1-2", "1+", "007", "-0", "+0.0", "123456.789", "-0.0005",
                        "0.0015", "25.4", "99999.9999", "1.23456789012345678901234",
                        "12345678901234567890123", "0.000000000000000000000000001",
                        "4503599627370497.5", "9007199254740993", "0.1000000000000000055511151231257827"};
  for (const char* run : runs) {
    double expect = 0, got = 0;
    ASSERT_TRUE(TCNumbers::Real(run, expect)) << run;
    ASSERT_TRUE(ReadGReal(run, run + std::strlen(run), got)) << run;
    EXPECT_TRUE(Same(got, expect)) << run << ": " << got << " vs " << expect;
  }
}

TEST(GNumber, RunsWithoutADigitAreNoNumber) {
  const char* runs[] = {"", "-", "+", ".", "-.", "+.", "+-1", "--1", "-+1", "..5"};
  for (const char* run : runs) {
    double v = 0;
    int n = 0;
    EXPECT_FALSE(ReadGReal(run, run + std::strlen(run), v)) << run;
    EXPECT_FALSE(ReadGInt(run, run + std::strlen(run), n)) << run;
  }
}

TEST(GNumber, IntegersReadAsPercentD) {
  TCNumbers c;
  struct {
    const char* Run;
    int Value;
  } cases[] = {{"0", 0}, {"01", 1}, {"1.5", 1}, {"-3", -3}, {"+4", 4}, {"-0", 0},
               {"999", 999}, {"1000", 1000}, {"12-3", 12}, {"2147483647", INT_MAX}};
  for (const auto& k : cases) {
    int got = 0, expect = 0;
    ASSERT_TRUE(ReadGInt(k.Run, k.Run + std::strlen(k.Run), got)) << k.Run;
    ASSERT_TRUE(TCNumbers::Int(k.Run, expect)) << k.Run;
    EXPECT_EQ(got, k.Value) << k.Run;
    EXPECT_EQ(got, expect) << k.Run;
  }
  int big = 0;
  const char* huge = "99999999999999";
  ASSERT_TRUE(ReadGInt(huge, huge + std::strlen(huge), big));
  EXPECT_EQ(big, INT_MAX);
  const char* hugeNeg = "-99999999999999";
  ASSERT_TRUE(ReadGInt(hugeNeg, hugeNeg + std::strlen(hugeNeg), big));
  EXPECT_EQ(big, INT_MIN);
}

TEST(GNumber, RoundingIsHalfAwayFromZero) {
  const double xs[] = {0.5, -0.5, 1.5, -1.5, 2.4999999999999996, 0.49999999999999994,
                       -0.49999999999999994, 1e15 + 0.5, 123456789.5, -7.0, 0.0};
  for (double x : xs) EXPECT_EQ(RoundHalfAway(x), static_cast<int64_t>(std::round(x))) << x;
}

// The micrometres of a length word, millimetres and inches, equal "%lf" then round(v x 1000)
// on many random numbers of every shape a G-code writer makes.
TEST(GNumber, RandomLengthsEqualTheLibrarysMicrometres) {
  TCNumbers c;
  std::mt19937_64 rng(20261215);
  std::uniform_int_distribution<int> wholeDigits(0, 7), fracDigits(0, 9), digit(0, 9), coin(0, 3);
  char run[64];
  for (int i = 0; i < 300000; ++i) {
    std::string s;
    if (coin(rng) == 0) s += rng() & 1 ? '-' : '+';
    const int w = wholeDigits(rng), f = fracDigits(rng);
    for (int k = 0; k < w; ++k) s += static_cast<char>('0' + digit(rng));
    if (f > 0 || coin(rng) == 0) s += '.';
    for (int k = 0; k < f; ++k) s += static_cast<char>('0' + digit(rng));
    if (w == 0 && f == 0) s += '5';
    // Halves of a micrometre are the cases rounding can get wrong.
    if (coin(rng) == 0 && f >= 4) s.back() = '5';
    std::snprintf(run, sizeof run, "%s", s.c_str());
    double expect = 0, got = 0;
    if (!TCNumbers::Real(run, expect)) {
      EXPECT_FALSE(ReadGReal(run, run + s.size(), got)) << run;
      continue;
    }
    ASSERT_TRUE(ReadGReal(run, run + s.size(), got)) << run;
    ASSERT_TRUE(Same(got, expect)) << run;
    EXPECT_EQ(RoundHalfAway(got * 1000), static_cast<int64_t>(std::round(expect * 1000))) << run;
    EXPECT_EQ(RoundHalfAway(got * 25.4 * 1000),
              static_cast<int64_t>(std::round(expect * 25.4 * 1000)))
        << run;
  }
}

// A run of digits read digit by digit, as the reading eight at a time must match it.
const char* PlainDigits(const char* d, const char* end, uint64_t& mantissa) {
  for (; d < end && *d >= '0' && *d <= '9'; ++d) mantissa = mantissa * 10 + (*d - '0');
  return d;
}

// Runs of 0 to 22 digits ending in every kind of byte, at the text's end and with bytes after
// them: the same end and the same integer (modulo 2^64 for long runs) as digit by digit.
TEST(GNumber, DigitRunsReadAsDigitByDigit) {
  const std::string digits = "9081726354453627180918";
  const std::string stops[] = {
      "",     " ",    ".",    "/",    ":",    "-", "+", std::string(1, '\0'),
      "\x80", "\xb9", "\xff", "\x10", "\x7f", "A"};
  for (size_t n = 0; n <= digits.size(); ++n) {
    for (const std::string& stop : stops) {
      for (const std::string& after :
           {std::string(), std::string("12345678 G1 X1"), std::string(8, '\0')}) {
        const std::string text = "7" + digits.substr(0, n) + stop + after;
        SCOPED_TRACE(::testing::PrintToString(text));
        const char* begin = text.data() + 1;
        const char* end = text.data() + text.size();
        uint64_t plain = 7, eight = 7;
        const char* plainEnd = PlainDigits(begin, end, plain);
        EXPECT_EQ(ReadGDigits(begin, end, eight), plainEnd);
        EXPECT_EQ(eight, plain);
      }
    }
  }
}

// Digits, a point and digits read at once from eight bytes: where they fit, the parts and the
// integer read digit by digit, and the run's length; where they do not, no answer.
TEST(GNumber, ShortDecimalsReadAsDigitByDigit) {
  const std::string digits = "1234567";
  const std::string stops[] = {" ", ".", "/", "-", std::string(1, '\0'), "\x80", "\xff"};
  for (size_t whole = 0; whole <= digits.size(); ++whole) {
    for (int fraction = -1; fraction <= static_cast<int>(digits.size()); ++fraction) {
      for (const std::string& stop : stops) {
        std::string run = digits.substr(0, whole);
        if (fraction >= 0) run += "." + std::string("9876543").substr(0, fraction);
        const std::string text = run + stop + "12345678";
        SCOPED_TRACE(::testing::PrintToString(text));
        const char* end = text.data() + text.size();
        uint64_t plain = 0;
        const char* d = PlainDigits(text.data(), end, plain);
        int plainFraction = 0;
        if (*d == '.') {
          const char* f = ++d;
          d = PlainDigits(d, end, plain);
          plainFraction = static_cast<int>(d - f);
        }
        int gotDigits = -1, gotFraction = -1;
        uint64_t got = 0;
        const int length =
            ReadShortGDecimal(gdigits::Bytes8(text.data()), gotDigits, gotFraction, got);
        if (d - text.data() >= 8) {
          EXPECT_EQ(length, -1);
          continue;
        }
        EXPECT_EQ(length, d - text.data());
        EXPECT_EQ(gotDigits, static_cast<int>(whole) + plainFraction);
        EXPECT_EQ(gotFraction, plainFraction);
        EXPECT_EQ(got, plain);
      }
    }
  }
}

}  // namespace
