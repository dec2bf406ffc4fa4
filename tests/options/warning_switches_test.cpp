// The switchable warnings of the Warnings list against the options' Warning section.

#include "options/warning_switches.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/options/option_table.h"

namespace {

// Checks the list of warning switches against the option table in both directions, then the
// defaults written through the switches' member pointers. Equal counts and distinct ids and
// numbers rule out a box without an option or one listed twice.
TEST(WarningSwitches, EachOptionOfTheWarningSectionHasOneBox) {
  int warningRows = 0;
  for (const TOptionDef& d : OptionTable()) {
    if (d.Section != CFG_WARNING) continue;
    ++warningRows;
    const auto key = std::get<int TOptions::*>(d.Field);
    int boxes = 0;
    for (const TWarningSwitch& s : WarningSwitches()) boxes += s.Key == key ? 1 : 0;
    EXPECT_EQ(boxes, 1) << d.Key;
  }
  EXPECT_EQ(warningRows, N_WARNINGS);
  // Sets drop duplicates, so a repeated id or number would leave fewer than N_WARNINGS entries.
  std::set<int> ids;
  std::set<std::string> numbers;
  for (const TWarningSwitch& s : WarningSwitches()) {
    ids.insert(s.CheckBox);
    numbers.insert(s.Number);
  }
  EXPECT_EQ(ids.size(), size_t{N_WARNINGS});
  EXPECT_EQ(numbers.size(), size_t{N_WARNINGS});
}

TEST(WarningSwitches, DefaultsAreThoseOfANewRecordWithTheSensorReportsOff) {
  const TOptions fresh;
  TOptions o;
  // Clearing the switches first proves that the 1s found below were written by
  // SetDefaultWarningSwitches.
  for (const TWarningSwitch& s : WarningSwitches()) o.*s.Key = 0;
  SetDefaultWarningSwitches(o);
  for (const TWarningSwitch& s : WarningSwitches()) {
    const bool sensorReport = std::string(s.Number) == "1.1." || std::string(s.Number) == "1.2.";
    EXPECT_EQ(o.*s.Key, sensorReport ? 0 : 1) << s.Number;
    EXPECT_EQ(fresh.*s.Key, o.*s.Key) << s.Number;
  }
}

}  // namespace
