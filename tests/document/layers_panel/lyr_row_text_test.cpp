#include "document/layers_panel/lyr_row_text.h"

#include <gtest/gtest.h>

namespace {

// Every byte 6 pixels wide.
double Width(const std::string& text) { return 6.0 * static_cast<double>(text.size()); }

}  // namespace

TEST(LyrRowText, NamesAreCutToTheirRoom) {
  struct TCase {
    std::string Name;
    int NameW;
    std::string Want;
  } cases[] = {
      {"", 100, "???"},
      {"short", 100, "short"},
      {"exactly_fits", 12 * 6 + 12, "exactly_fits"},
      {"a_name_far_too_long_for_the_row", 72, "a_name_far.."},  // 60 px of text, then ".."
      {"x", 18, "x"},
      {"wide", 0, ".."},
  };
  for (const TCase& c : cases) EXPECT_EQ(FitNameText(c.Name, c.NameW, 12, Width), c.Want) << c.Name;
}

TEST(LyrRowText, CutsNoCharacterInHalf) {
  // "é" is two bytes: the cut falls before it, not inside it.
  EXPECT_EQ(FitNameText("abcdé", 12 + 30, 12, Width), "abcd..");
}

TEST(LyrRowText, WorkTimeRoundsMinutesUp) {
  struct TCase {
    int64_t Ms;
    std::string Want;
  } cases[] = {
      {-1, ""},
      {0, ""},
      {1, "00:01"},
      {60000, "00:01"},
      {(59 * 60 + 30) * 1000, "01:00"},
      {3600000, "01:00"},
      {3600000 + 60001, "01:02"},
      {int64_t{100} * 3600000, "100:00"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FormatLyrWorkTime(c.Ms), c.Want) << c.Ms;
}

TEST(LyrRowText, ItemsThatDoNotFitGetNoRectangle) {
  const std::vector<TItemBox> items = {
      {20, true, true}, {10, false, false}, {15, true, false}, {30, true, true}, {5, true, false}};
  const std::vector<TRect> r = PlaceLyrItems(items, 100, 40, 12, 165, 4);
  EXPECT_EQ(r[0], (TRect{100, 40, 120, 52}));
  EXPECT_EQ(r[1], TRect{});                    // not shown
  EXPECT_EQ(r[2], (TRect{124, 40, 139, 52}));  // after the gap
  EXPECT_EQ(r[3], TRect{});                    // would end at 169, beyond 165
  EXPECT_EQ(r[4], TRect{});                    // would fit, but comes after one that did not
}
