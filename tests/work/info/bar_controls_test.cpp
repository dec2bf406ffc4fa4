/*
 * Checks the rules behind the bar's controls as tables of inputs and results, without a window.
 * The parsers take the typed text, a step and the stored value, and fall back to the stored value
 * when the entry cannot be used. The other functions work out the state of the second pass option
 * from XOptions and the next notice from a list of switches.
 */
#include "work/info/bar_controls.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/options_guard.h"

TEST(BarControls, TheFeedOverrideTakesValuesIn5To400AndStepsWithinThem) {
  struct TCase {
    int Value;
    const char* Text;
    int Step, Stored;
    int Result;
    bool Accepted;
  };
  // A Value of -1 means that the text is read; another Value is taken instead of it. An entry
  // outside the range is refused and the stored 120 stays, but a step past the end is clamped and
  // accepted: 395 + 10 gives 400, and 6 - 10 gives 5.
  const TCase cases[] = {
      {-1, "450", 0, 120, 120, false},  {-1, "250", 0, 120, 250, true},
      {-1, "4", 0, 120, 120, false},    {-1, "abc", 0, 120, 120, false},
      {-1, "", 1, 120, 120, false},     {-1, "400", 1, 400, 400, true},
      {-1, "395", 10, 395, 400, true},  {-1, "6", -10, 6, 5, true},
      {-1, "100", -1, 100, 99, true},   {80, "", 0, 120, 80, true},
      {401, "", 0, 120, 120, false},    {4, "", 0, 120, 120, false},
  };
  for (const TCase& c : cases) {
    const TOverrideEntry e = ParseFeedOverride(c.Value, c.Text, c.Step, c.Stored);
    EXPECT_EQ(e.Value, c.Result) << c.Value << " '" << c.Text << "' " << c.Step;
    EXPECT_EQ(e.Accepted, c.Accepted) << c.Value << " '" << c.Text << "' " << c.Step;
  }
}

TEST(BarControls, TheFilterRadiusIsReadInTenthsAndTheDetailIn0To4) {
  struct TCase {
    const char* Text;
    int Step, Stored, Result;
  };
  // Steps are in tenths as well: "1.5" with 10 gives 15 + 10 = 25. The range is 5 to 50, and
  // "1e300" and "nan" must be refused like other unusable text.
  const TCase radius[] = {{"0.26", 0, 15, 15}, {"2.5", 0, 15, 25}, {"5", 0, 15, 50},
                          {"5.1", 0, 15, 15},  {"x", 0, 15, 15},   {"4.9", 1, 15, 50},
                          {"0.5", -1, 15, 5},  {"1e300", 0, 15, 15}, {"nan", 0, 15, 15},
                          {"1.5", 10, 15, 25}};
  for (const TCase& c : radius)
    EXPECT_EQ(ParseFilterRadius(c.Text, c.Step, c.Stored), c.Result) << c.Text << " " << c.Step;
  const TCase detail[] = {{"5", 0, 2, 2}, {"4", 0, 2, 4}, {"-1", 0, 2, 2},
                          {"4", 1, 2, 4}, {"0", -1, 2, 0}, {"", 0, 2, 2}};
  for (const TCase& c : detail)
    EXPECT_EQ(ParseReliefDetail(c.Text, c.Step, c.Stored), c.Result) << c.Text << " " << c.Step;
}

TEST(BarControls, TheSecondPassIsOfferedWithTheReturnAndLaserOrAutoClearance) {
  TOptionsGuard guard;
  struct TCase {
    int ReturnFinish, Laser, AutoClrn, RepeatPass;
    bool Enabled, Checked;
  };
  // In the last two rows the repeat option is on but the control is disabled, and then it must not
  // show as checked.
  const TCase cases[] = {{1, 1, 0, 1, true, true},   {1, 0, 1, 0, true, false},
                         {1, 0, 0, 1, false, false}, {0, 1, 1, 1, false, false}};
  for (const TCase& c : cases) {
    XOptions.IsReturnFinish = c.ReturnFinish;
    XOptions.IsLaserEngrave = c.Laser;
    XOptions.IsSetAutoClrn = c.AutoClrn;
    XOptions.IsRepeatPass = c.RepeatPass;
    EXPECT_EQ(IsSecondPassEnabled(), c.Enabled);
    EXPECT_EQ(IsSecondPassChecked(), c.Checked);
  }
}

TEST(BarControls, NoticesRotateAmongThoseSwitchedOn) {
  struct TCase {
    int Index, Direction;
    std::array<int, 5> Switches;
    int Next;
  };
  // Direction 0 keeps the index if its notice is on and otherwise searches forward, wrapping
  // round: from 1 with only 0 on it gives 0. A single notice leads back to itself, and none gives
  // -1.
  const TCase cases[] = {
      {0, 0, {1, 1, 1, 1, 1}, 0},  {0, 1, {1, 1, 1, 1, 1}, 1}, {4, 1, {1, 1, 1, 1, 1}, 0},
      {0, -1, {1, 1, 1, 1, 1}, 4}, {0, 0, {0, 0, 0, 1, 0}, 3}, {3, 1, {0, 0, 0, 1, 0}, 3},
      {3, -1, {0, 0, 0, 1, 0}, 3}, {2, 1, {0, 0, 0, 0, 0}, -1}, {1, 0, {1, 0, 0, 0, 0}, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(NextNoticeIndex(c.Index, c.Direction, c.Switches), c.Next) << c.Index << " " << c.Direction;
}
