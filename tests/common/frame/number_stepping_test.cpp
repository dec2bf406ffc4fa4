/*
 * Checks how the number in an edit field is stepped up or down, kept within its range, snapped to
 * multiples and written back as text. The first test drives a table through StepEditText, so
 * reading, stepping and formatting are covered in one pass. The later tests pin the parts on their
 * own: the old and new value reported, the fallback for odd formats, the reading of text and the
 * bare step arithmetic. They share no state and may run in any order.
 */
#include "common/frame/number_stepping.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TStepCase {
  const char* Name;
  TNumberEditParams Params;
  std::string Text;
  bool Down;
  int Count;
  const char* Expected;  // null: the text is no number and stays
};

TNumberEditParams Params(unsigned options, double min, double max, double step,
                         const std::string& format, bool callback = false) {
  TNumberEditParams p;
  p.Options = options;
  p.Min = min;
  p.Max = max;
  p.Step = step;
  p.CtrlStep = step;
  p.Format = format;
  p.HasCallback = callback;
  return p;
}

}  // namespace

TEST(NumberStepping, StepsSnapsLimitsAndWritesBack) {
  // With default parameters the result is 0 wherever the text starts: 7 stepped up, -3 stepped
  // down and 12 stepped three times all give "0".
  const TNumberEditParams never;
  const TNumberEditParams tenths = Params(NUMEDIT_STEP_KEYS, 0, 10, 0.5, "%.2lf");
  // With snapping, a step goes to the next multiple of 0.5 instead of adding 0.5: 1.2 becomes 1.5
  // upwards and 1.0 downwards, while 1.5 is a multiple already and moves on to 2.0.
  const TNumberEditParams snapped =
      Params(NUMEDIT_STEP_KEYS | NUMEDIT_SNAP, -100, 100, 0.5, "%.2lf");
  // The format governs the reading as well as the writing: "1F" is read as 31 and comes back as
  // "20".
  const TNumberEditParams hex = Params(NUMEDIT_STEP_KEYS, 0, 0xFFFF, 1, "%X");
  const TNumberEditParams longFormat = Params(NUMEDIT_STEP_KEYS, 0, 1000, 2, "%8.3lf mm/min");
  // In the integer rows 1 + 0.7 = 1.7 is written as 1, so a step below one leaves the text as it
  // was. In the callback row 0 + 5 gives 5 although Max is 1, because the range is not applied
  // there.
  const TStepCase cases[] = {
      {"never configured, up", never, "7", false, 1, "0"},
      {"never configured, down", never, "-3", true, 1, "0"},
      {"never configured, three notches", never, "12", false, 3, "0"},
      {"limited to the top", tenths, "9.8", false, 1, "10.00"},
      {"limited to the bottom", tenths, "0.2", true, 1, "0.00"},
      {"within the range", tenths, "3", false, 1, "3.50"},
      {"three notches at once", tenths, "1", false, 3, "2.50"},
      {"snap up to the next multiple", snapped, "1.2", false, 1, "1.50"},
      {"snap down to the next multiple", snapped, "1.2", true, 1, "1.00"},
      {"a multiple steps a whole step", snapped, "1.5", false, 1, "2.00"},
      {"a near multiple counts as one", snapped, "1.0002", false, 1, "1.50"},
      {"snap below zero", snapped, "-1.2", true, 1, "-1.50"},
      {"hexadecimal", hex, "1F", false, 1, "20"},
      {"hexadecimal with its prefix", hex, "0x1f", true, 1, "1E"},
      {"integer truncates", Params(1, -10, 10, 0.7, "%d"), "1", false, 1, "1"},
      {"integer truncates toward zero", Params(1, -10, 10, 0.7, "%d"), "-1", true, 1, "-1"},
      {"a format of eight characters and more", longFormat, "10", false, 1,
       "  12.000 mm/min"},
      {"leading blanks and trailing text", tenths, "  4.5 mm", true, 1, "4.00"},
      {"no number", tenths, "abc", false, 1, nullptr},
      {"empty text", tenths, "", false, 1, nullptr},
      {"no hexadecimal digit", hex, "zz", false, 1, nullptr},
      {"a callback takes the range's place", Params(1, 0, 1, 5, "%d", true), "0", false, 1, "5"},
  };
  for (const TStepCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<TEditStep> step =
        StepEditText(c.Text, c.Params, c.Params.Step, c.Down, c.Count);
    if (!c.Expected) {
      EXPECT_FALSE(step.has_value());
      continue;
    }
    // An empty optional must not be dereferenced, so a missing result ends the whole test here.
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(step->Text, c.Expected);
  }
}

TEST(NumberStepping, TheStepReportsTheValueReadAndTheNewOne) {
  const std::optional<TEditStep> step =
      StepEditText("2.25", Params(NUMEDIT_STEP_KEYS, 0, 10, 0.5, "%.1f"), 0.5, true, 2);
  ASSERT_TRUE(step.has_value());
  // Two steps of 0.5 down from 2.25 give 1.25. Both values are reported in full, not rounded to
  // the single decimal of "%.1f".
  EXPECT_DOUBLE_EQ(step->Old, 2.25);
  EXPECT_DOUBLE_EQ(step->New, 1.25);
}

TEST(NumberStepping, FormatsThatAreNotOneNumberConversionFallBack) {
  struct TCase {
    const char* Format;
    double Value;
    const char* Expected;
  } cases[] = {
      {"%.2lf", 1.5, "1.50"},
      {"%5d", 42.9, "   42"},
      {"%ld", 7.0, "7"},
      {"%Lf", 0.25, "0.250000"},
      {"%x", 255, "ff"},
      {"%d%%", 50, "50%"},
      {"%s", 3.5, "3.5"},
      {"%d %d", 4, "4"},
      {"no conversion", 2.5, "2.5"},
      {"%", 1, "1"},
      {"%n", 9, "9"},
      {"", 0.5, "0.5"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Format);
    EXPECT_EQ(FormatEditNumber(c.Value, c.Format), c.Expected);
  }
  // Far beyond any small buffer.
  const std::string wide = FormatEditNumber(1, "%600d");
  // 599 blanks and one digit: the text must not be cut at a fixed size.
  EXPECT_EQ(wide.size(), 600u);
  EXPECT_EQ(wide.back(), '1');
}

TEST(NumberStepping, TheKindComesFromTheFormatsLastCharacter) {
  EXPECT_TRUE(IsIntegerFormat("%d"));
  EXPECT_TRUE(IsIntegerFormat("%04X"));
  EXPECT_FALSE(IsIntegerFormat("%.2lf"));
  EXPECT_FALSE(IsIntegerFormat(""));
  EXPECT_TRUE(IsHexFormat("%x"));
  EXPECT_FALSE(IsHexFormat("%d"));
  // Only the first 80 characters are read.
  std::string padded(81, ' ');
  padded.back() = '5';
  EXPECT_FALSE(ParseEditNumber(padded, false).has_value());
  // Moves the 5 from the 81st place to the 80th, the last one read.
  padded.erase(0, 1);
  EXPECT_EQ(ParseEditNumber(padded, false), 5.0);
  // Eight hexadecimal digits are taken as a signed 32-bit pattern, so this is -1 and not
  // 4294967295.
  EXPECT_EQ(ParseEditNumber("FFFFFFFF", true), -1.0);
}

TEST(NumberStepping, AZeroStepLeavesASnappedValue) {
  EXPECT_DOUBLE_EQ(StepEditValue(1.3, 0, 1, true), 1.3);
}
