// The option dialogs' numbers as typed: read in the C locale (a comma is no decimal separator,
// whatever the user's locale), cut or rounded into their units and refused outside their ranges.

#include "options/field_parse.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace {

struct TFieldCase {
  const char* Text;
  // nullopt means the text is refused. Zero cannot play that part, since some fields accept 0 as a
  // value.
  std::optional<int> Want;
};

// Runs the cases under the C locale and again under a comma-decimal locale when one exists.
template <typename F>
void CheckFieldCases(const char* what, const std::vector<TFieldCase>& cases, F parse) {
  // Copied into a string because the pointer that setlocale returns may be overwritten by the next
  // call.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  for (const char* locale : {"C", "de_DE.UTF-8", "ru_RU.UTF-8"}) {
    // A locale that is not installed is skipped without a failure. On a machine with neither comma
    // locale, only the C run is made and the comma rule stays untested.
    if (!std::setlocale(LC_NUMERIC, locale)) continue;
    for (const TFieldCase& c : cases)
      EXPECT_EQ(parse(c.Text), c.Want) << what << " \"" << c.Text << "\" in " << locale;
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow. The loop
  // uses EXPECT and not ASSERT, so a failed case does not leave the function before this line.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// One millimetre is 16000 units, and the fraction is cut before the range is checked. "0.30001" is
// 4800.16, cut to the limit 4800 and taken, while "0.3001" is 4801.6, cut to 4801 and refused. At
// the lower end "0.002" gives 32 and "0.0019" gives 30.
TEST(OptionFieldParse, StepLengthsAreCutToFineUnitsWithinTheAxisRange) {
  CheckFieldCases("step X",
                  {{"0.3", 4800},
                   {"0.0019", std::nullopt},
                   {"0.002", 32},
                   {" 0.1 ", 1600},
                   {"0.30001", 4800},
                   {"0.3001", std::nullopt},
                   {"0,1", std::nullopt},
                   {"", std::nullopt},
                   {"0.1mm", std::nullopt},
                   {"-0.1", std::nullopt},
                   {"1e-1", 1600},
                   {"nan", std::nullopt},
                   {"1e999", std::nullopt}},
                  [](const char* t) { return ParseStepValue(t, 0); });
  // Axis 2 has the lower limit of 3200 units: "0.2001" is cut to 3201 and refused.
  CheckFieldCases("step Z", {{"0.2", 3200}, {"0.2001", std::nullopt}, {"0.0625", 1000}},
                  [](const char* t) { return ParseStepValue(t, 2); });
}

TEST(OptionFieldParse, WholeAndPercentFieldsKeepTheirRanges) {
  CheckFieldCases("resume",
                  {{"0", 0},
                   {"120", 120},
                   {"121", std::nullopt},
                   {"-1", std::nullopt},
                   {"12.5", std::nullopt},
                   {"x", std::nullopt},
                   {"+7", 7}},
                  [](const char* t) { return ParseResumeTimeValue(t); });
  // The range is checked on the typed number, before rounding. "42.5" rounds up to 43, so "0.5"
  // would become 1 and pass if it were rounded first, yet it is refused.
  CheckFieldCases("percent",
                  {{"1", 1},
                   {"99", 99},
                   {"0.5", std::nullopt},
                   {"99.5", std::nullopt},
                   {"42.5", 43},
                   {"1.49", 1}},
                  [](const char* t) { return ParsePercentFieldValue(t); });
  CheckFieldCases("count",
                  {{"10", 10}, {"10000", 10000}, {"9", std::nullopt}, {"10001", std::nullopt}},
                  [](const char* t) { return ParseCountFieldValue(t); });
  // Here the rounding comes first, unlike the percent field: "0.0495" is 49.5 micrometres, rounds
  // to 50 and passes, while "0.049" stays 49 and is refused. The second argument is the upper
  // limit in micrometres.
  CheckFieldCases(
      "step field",
      {{"0.05", 50}, {"0.0495", 50}, {"0.049", std::nullopt}, {"2", 2000}, {"2.001", std::nullopt}},
      [](const char* t) { return ParseStepFieldValue(t, 2000); });
}

TEST(OptionFieldParse, LengthsInInchesMeetTheirLimitInTheDisplayUnit) {
  // 254 is exactly 10 inches: typed as the limit shows it, it passes.
  CheckFieldCases("inches",
                  {{"10", 254}, {"10.02", std::nullopt}, {"0.01", std::nullopt}, {"0.04", 1}},
                  [](const char* t) { return ParseLengthFieldValue(t, true, 254); });
  // With 0 passed as the limit, the field still ends at 80000. "0.4" rounds to 0, which is no
  // valid length.
  CheckFieldCases("mm",
                  {{"80000", 80000}, {"80001", std::nullopt}, {"0.4", std::nullopt}, {"1", 1}},
                  [](const char* t) { return ParseLengthFieldValue(t, false, 0); });
  // Zero is allowed here, unlike in the length field. The value is rounded to micrometres before
  // the limit is applied, so "2.0004" becomes 2000 and passes, and "2.001" becomes 2001 and does
  // not.
  CheckFieldCases("Z up",
                  {{"0", 0},
                   {"1.5", 1500},
                   {"2", 2000},
                   {"2.0004", 2000},
                   {"2.001", std::nullopt},
                   {"-0.1", std::nullopt}},
                  [](const char* t) { return ParseZFinishUpValue(t, false, 2000); });
  // The limit stays in micrometres when inches are typed: 0.05 inch is 1270, and 0.08 inch is
  // 2032, above 2000.
  CheckFieldCases("Z up in inches", {{"0.05", 1270}, {"0.08", std::nullopt}},
                  [](const char* t) { return ParseZFinishUpValue(t, true, 2000); });
}

}  // namespace
