/*
 * Takes the text form of a Fopt list through ParseFoptList into values, a threshold and two
 * references, and back through FormatFoptList. Values are held as ten times the number in the
 * text, so 1.5 is stored as 15. A leading t marks the threshold and r a reference, in either case.
 * The tests go through Parse, which fills the outputs with odd values first, so an output the
 * parser leaves alone shows up.
 */
#include "common/config/fopt_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TParsed {
  bool Ok = false;
  TFoptArray List{};
  // No test expects -1, so an output that ParseFoptList does not set fails its comparison.
  int Count = -1, Threshold = -1, RefLow = -1, RefHigh = -1;

  // Needs Count between 0 and the array size; at the starting -1 the end would lie before the
  // beginning. The test that calls it asserts Ok first.
  std::vector<int> Values() const { return {List.begin(), List.begin() + Count}; }
};

TParsed Parse(const std::string& text) {
  TParsed p;
  // With -7 in every entry, the zeros expected after the last value must have been written by the
  // parser.
  p.List.fill(-7);
  p.Ok = ParseFoptList(text, p.List, p.Count, p.Threshold, p.RefLow, p.RefHigh);
  return p;
}

}  // namespace

TEST(FoptList, DefaultListFormatsAndParsesBack) {
  TOptions o;
  o.SetDefaultFopt();
  const std::string text =
      FormatFoptList(o.Fopt, o.FoptCount, o.FoptThreshold, o.FoptRefLow, o.FoptRefHigh);
  EXPECT_EQ(text,
            "r800.0, 750.0, 700.0, 650.0, 600.0, 550.0, 500.0, 480.0, 450.0, t400.0, 375.0, "
            "350.0, 333.0, r300.0, 250.0, 200.0");
  const TParsed p = Parse(text);
  ASSERT_TRUE(p.Ok);
  // Compares the whole arrays, so the unused tail must match too.
  EXPECT_EQ(p.List, o.Fopt);
  EXPECT_EQ(p.Count, o.FoptCount);
  EXPECT_EQ(p.Threshold, o.FoptThreshold);
  EXPECT_EQ(p.RefLow, o.FoptRefLow);
  EXPECT_EQ(p.RefHigh, o.FoptRefHigh);
}

TEST(FoptList, ValidTextsGiveSortedListsThresholdsAndReferences) {
  struct Case {
    const char* text;
    std::vector<int> values;
    int threshold, refLow, refHigh;
  };
  const Case cases[] = {
      {"t400, 500", {5000, 4000}, 4000, 0, 0},
      {"800, 750, t400, 300", {8000, 7500, 4000, 3000}, 4000, 0, 0},
      {"900, 600", {6000, 4000}, 4000, 0, 0},
      {"r700, rt350", {7000, 3500}, 3500, 3500, 7000},
      {"R700, TR350", {7000, 3500}, 3500, 3500, 7000},
      {"500, 450", {5000, 4500, 4000}, 4000, 0, 0},
      {"400, 400, 500", {5000, 4000}, 4000, 0, 0},
      // A low reference above the threshold falls back to 300 Hz; a high reference at or
      // below it to 800 Hz.
      {"t300, r350", {3500, 3000}, 3000, 3000, 0},
      {"r300, t400", {4000, 3000}, 4000, 0, 8000},
      // The marker of a value that is not kept has no effect.
      {"t900, 500", {5000, 4000}, 4000, 0, 0},
      {"  t 450 , 1.5", {4500, 15}, 4500, 0, 0},
      {"2000.04, 801", {8010, 4000}, 4000, 0, 0},
  };
  // In "900, 600" the 900 is dropped and, with no t given, 4000 joins as the default threshold:
  // {6000, 4000}. A repeated 400 is held once.
  for (const Case& c : cases) {
    const TParsed p = Parse(c.text);
    ASSERT_TRUE(p.Ok) << c.text;
    EXPECT_EQ(p.Values(), c.values) << c.text;
    EXPECT_EQ(p.Threshold, c.threshold) << c.text;
    EXPECT_EQ(p.RefLow, c.refLow) << c.text;
    EXPECT_EQ(p.RefHigh, c.refHigh) << c.text;
    for (int i = p.Count; i < MAX_FOPT; ++i) EXPECT_EQ(p.List[static_cast<size_t>(i)], 0) << c.text;
  }
}

TEST(FoptList, InvalidTextsClearEverything) {
  // One bad item refuses the whole text, as in "500, x", and so does a text whose values are all
  // dropped, such as "900" alone.
  for (const char* text : {"abc", "1.0", "1.4", "900", "", "500, x", "500,, 400", "500,",
                           "2000.1", "-500", "nan", "t", "rt", "500, 400, 20001"}) {
    const TParsed p = Parse(text);
    EXPECT_FALSE(p.Ok) << text;
    EXPECT_EQ(p.Count, 0) << text;
    EXPECT_EQ(p.Threshold, 0) << text;
    EXPECT_EQ(p.RefLow, 0) << text;
    EXPECT_EQ(p.RefHigh, 0) << text;
    for (int v : p.List) EXPECT_EQ(v, 0) << text;
  }
}

TEST(FoptList, KeepsTheFirst32ValuesAndIgnoresTheRest) {
  std::string text;
  // Gives 700, 690 and so on down to 310. The 32nd value is 390, stored as 3900, and the garbage
  // after the limit does not make the parse fail.
  for (int i = 0; i < 40; ++i) text += std::to_string(700 - 10 * i) + ", ";
  text += "garbage";
  const TParsed p = Parse(text);
  ASSERT_TRUE(p.Ok);
  ASSERT_EQ(p.Count, 32);
  EXPECT_EQ(p.List.front(), 7000);
  EXPECT_EQ(p.List.back(), 7000 - 100 * 31);
  // No room is left for the default threshold value, but the threshold is still set.
  EXPECT_EQ(p.Threshold, 4000);
}

TEST(FoptList, FormatsMarkersOnceAndRoundTrips) {
  struct Case {
    const char* text;
    const char* formatted;
  };
  const Case cases[] = {
      {"800, 750, t400, 300", "800.0, 750.0, t400.0, 300.0"},
      {"900, 600", "600.0, t400.0"},
      {"r700, rt350", "r700.0, rt350.0"},
      {"r700, t500, r333.3", "r700.0, t500.0, r333.3"},
  };
  for (const Case& c : cases) {
    const TParsed p = Parse(c.text);
    ASSERT_TRUE(p.Ok) << c.text;
    const std::string text = FormatFoptList(p.List, p.Count, p.Threshold, p.RefLow, p.RefHigh);
    EXPECT_EQ(text, c.formatted);
    // The formatted text, not the original one, must be stable: "900, 600" becomes "600.0,
    // t400.0", and that has to parse to the same list and marks.
    const TParsed back = Parse(text);
    ASSERT_TRUE(back.Ok) << text;
    EXPECT_EQ(back.List, p.List);
    EXPECT_EQ(back.Threshold, p.Threshold);
    EXPECT_EQ(back.RefLow, p.RefLow);
    EXPECT_EQ(back.RefHigh, p.RefHigh);
  }
}
