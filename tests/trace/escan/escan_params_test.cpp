/*
 * Tests the table of edge-scan parameters and the ways its values travel. Ten integers in a fixed
 * order go to and from TOptions, are read from edit texts against the table's limits, and are
 * packed in pairs for the controller. The array index ties these together: it selects the limits,
 * names the refused text and decides the half of the word.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "trace/escan/escan_params.h"

namespace {

using TTexts = std::array<std::string, ESCAN_PARAM_COUNT>;

TTexts TextsOf(const TEScanValues& v) {
  TTexts t;
  for (size_t i = 0; i < t.size(); ++i) t[i] = std::to_string(v[i]);
  return t;
}

TEST(EScanParamsTest, TheDefaultsInTheirOrder) {
  EXPECT_EQ(DefaultEScanValues(),
            (TEScanValues{100, 700, 700, 350, 1000, 1200, 1600, 2700, 50, 25}));
  TOptions o;
  SetEScanValues(o, DefaultEScanValues());
  EXPECT_EQ(GetEScanValues(o), DefaultEScanValues());
  // Spot checks at indices 6 and 9 tie positions to named option fields; a round trip alone would
  // not notice two fields swapped in both directions.
  EXPECT_EQ(o.RCircDef, 1600);
  EXPECT_EQ(o.KPtDistRcDef, 25);
}

TEST(EScanParamsTest, EveryLimitIsTakenAndOneBeyondIsRefusedAtItsBox) {
  TEScanValues low{}, high{};
  for (size_t i = 0; i < low.size(); ++i) {
    low[i] = kEScanParams[i].Min;
    high[i] = kEScanParams[i].Max;
  }
  for (const TEScanValues& v : {low, high}) {
    const TEScanRead r = ReadEScanTexts(TextsOf(v));
    EXPECT_EQ(r.BadIndex, -1);
    EXPECT_EQ(r.Values, v);
  }
  for (int i = 0; i < ESCAN_PARAM_COUNT; ++i) {
    // Only one value is out of range at a time, so BadIndex has to name exactly that one.
    for (int beyond : {kEScanParams[static_cast<size_t>(i)].Min - 1,
                       kEScanParams[static_cast<size_t>(i)].Max + 1}) {
      TEScanValues v = DefaultEScanValues();
      v[static_cast<size_t>(i)] = beyond;
      EXPECT_EQ(ReadEScanTexts(TextsOf(v)).BadIndex, i) << kEScanParams[static_cast<size_t>(i)].Key;
    }
  }
}

TEST(EScanParamsTest, OnlyWholeNumbersAreValues) {
  const struct {
    const char* Text;
    // Blanks around the number and a plus sign are accepted. The last text is all digits but does
    // not fit a 32-bit int.
    bool Valid;
  } cases[] = {{" 120 ", true}, {"+120", true}, {"120.5", false}, {"12a", false},
               {"", false},      {"-", false},    {"0x64", false},  {"99999999999", false}};
  for (const auto& c : cases) {
    TTexts t = TextsOf(DefaultEScanValues());
    t[0] = c.Text;
    EXPECT_EQ(ReadEScanTexts(t).BadIndex, c.Valid ? -1 : 0) << c.Text;
  }
}

// The angle is the arctangent of the second value over the first: 500 / 500 gives 45.0 degrees and
// 350 / 700 gives 26.6. The indices select the range each text is checked against.
TEST(EScanParamsTest, TheSlopeShowsOnlyForValidPairs) {
  EXPECT_EQ(EScanSlopeText("100", 0, "99", 1), "");  // Z of the edge below its range
  EXPECT_EQ(EScanSlopeText("500", 0, "500", 1), "45.0 dgr");
  EXPECT_EQ(EScanSlopeText("700", 2, "350", 3), "26.6 dgr");
  EXPECT_EQ(EScanSlopeText("x", 2, "350", 3), "");
}

// The value at an even index fills the low 16 bits and the next one the high 16. The first word is
// 700 * 65536 + 100 = 45875300.
TEST(EScanParamsTest, TheCommandBlockCarriesTwoValuesAWordFirstLow) {
  TOptions o;
  SetEScanValues(o, DefaultEScanValues());
  EXPECT_EQ(PackEScanParams(o), (std::array<int32_t, 5>{(700 << 16) | 100, (350 << 16) | 700,
                                                        (1200 << 16) | 1000, (2700 << 16) | 1600,
                                                        (25 << 16) | 50}));
}

}  // namespace
