#include "common/texts/numeric_locale.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Switches every category to the first comma-decimal locale the machine has; restores the
// previous locale when it goes.
class TCommaLocale {
 public:
  TCommaLocale() : Saved(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "ru_RU.UTF-8", "ru_RU.utf8", "fr_FR.UTF-8"}) {
      if (std::setlocale(LC_ALL, name)) {
        Name = name;
        return;
      }
    }
  }
  ~TCommaLocale() { std::setlocale(LC_ALL, Saved.c_str()); }
  std::string Name;

 private:
  std::string Saved;
};

std::string Printed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string ToChars(double value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

double FromChars(const std::string& text) {
  double value = -1;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

TEST(NumericLocale, NumbersKeepTheDecimalPointUnderACommaLocale) {
  TCommaLocale locale;
  if (locale.Name.empty()) GTEST_SKIP() << "no comma-decimal locale is installed";

  // What Qt leaves behind: the C library writes and reads a comma.
  ASSERT_EQ(Printed(0.5), "0,5") << locale.Name;
  EXPECT_EQ(std::strtod("0.5", nullptr), 0.0);
  // The charconv functions never look at the locale.
  EXPECT_EQ(ToChars(0.5), "0.5");
  EXPECT_EQ(FromChars("0.5"), 0.5);

  UseCNumericLocale();
  EXPECT_EQ(Printed(0.5), "0.5");
  EXPECT_EQ(std::strtod(Printed(0.5).c_str(), nullptr), 0.5);
  EXPECT_EQ(FromChars(ToChars(0.5)), 0.5);
  // Only the numbers go back to C; the user's language stays for everything else.
  EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), locale.Name);
}
