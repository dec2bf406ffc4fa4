/*
 * Covers the zoom presets and the rules that choose among them. What the view shows, given as a
 * TZoomContext, decides the step table, the list of values and whether a zoom is rounded to whole
 * hundreds; stepping, limiting and parsing then work on plain percentages.
 */
#include "views/mapping/zoom_presets.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(ZoomTables, AreAscendingWithTheirSizes) {
  struct Case {
    TZoomTable table;
    size_t size;
    unsigned first, last;
  } cases[] = {{TZoomTable::Relief, 14, 10, 1000},       {TZoomTable::WholePixels, 10, 100, 1000},
               {TZoomTable::CellLayers, 20, 10, 1000},   {TZoomTable::General, 24, 1, 1000},
               {TZoomTable::ContourModes, 38, 100, 100000}};
  for (const Case& c : cases) {
    const auto v = ZoomTableValues(c.table);
    EXPECT_EQ(v.size(), c.size);
    EXPECT_EQ(v.front(), c.first);
    EXPECT_EQ(v.back(), c.last);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
  }
  EXPECT_EQ(ZoomListValues(TZoomList::A)[7], 75u);
  EXPECT_EQ(ZoomListValues(TZoomList::B)[9], 100u);
  // This list opens with the largest ContourModes value, so the lists need not ascend as the
  // tables do.
  EXPECT_EQ(ZoomListValues(TZoomList::C)[0], 100000u);
}

// A step goes to the nearest preset strictly beyond the zoom, which need not be a preset itself:
// 101 steps out to 100, 99 steps in to 100. Past the table both directions give its last value, so
// 5000 becomes 1000.
TEST(NextZoomPreset, StepsToTheNeighbourAndStopsAtTheEnds) {
  struct Case {
    TZoomTable table;
    unsigned zoom;
    bool in;
    unsigned expected;
  } cases[] = {
      {TZoomTable::General, 100, true, 112},   {TZoomTable::General, 100, false, 75},
      {TZoomTable::General, 101, false, 100},  {TZoomTable::General, 99, true, 100},
      {TZoomTable::General, 1000, true, 1000}, {TZoomTable::General, 1, false, 1},
      {TZoomTable::General, 5000, true, 1000}, {TZoomTable::General, 5000, false, 1000},
      {TZoomTable::Relief, 10, false, 10},     {TZoomTable::ContourModes, 1000, true, 1250},
      {TZoomTable::CellLayers, 34, false, 33},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextZoomPreset(c.table, c.zoom, c.in), c.expected) << c.zoom << (c.in ? " in" : " out");
}

// The layout view outranks the stone preview, which then falls back to the general table. Outside
// it, a cell layer swaps the preview's whole-pixel table for its own.
TEST(ZoomRules, PickTheTableAndListForWhatTheViewShows) {
  struct Case {
    TZoomContext c;
    TZoomTable table;
    TZoomList list;
  } cases[] = {
      {{}, TZoomTable::General, TZoomList::A},
      {{.ReliefMode = true}, TZoomTable::Relief, TZoomList::A},
      {{.LayoutView = true, .ContourModes = true}, TZoomTable::ContourModes, TZoomList::C},
      {{.LayoutView = true, .StonePreview = true}, TZoomTable::General, TZoomList::A},
      {{.StonePreview = true}, TZoomTable::WholePixels, TZoomList::B},
      {{.StonePreview = true, .CellLayer = true}, TZoomTable::CellLayers, TZoomList::A},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoomTableFor(c.c), c.table);
    EXPECT_EQ(ZoomListFor(c.c), c.list);
  }
}

// Under the preview a zoom goes to the nearest hundred, a half going down: 250 gives 200, 251
// gives 300. It never drops below 100, so 25 gives 100. A cell layer or the layout view turns the
// rounding off, and 249 stays.
TEST(LimitZoom, KeepsTheRangeAndSnapsToWholePixelsUnderTheStonePreview) {
  const TZoomContext plain{};
  const TZoomContext preview{.StonePreview = true};
  const TZoomContext cell{.StonePreview = true, .CellLayer = true};
  const TZoomContext layout{.LayoutView = true, .StonePreview = true};
  struct Case {
    TZoomContext c;
    unsigned zoom, expected;
  } cases[] = {{plain, 0, 1},       {plain, 5000, 1000},  {plain, 249, 249},  {preview, 249, 200},
               {preview, 250, 200}, {preview, 251, 300},  {preview, 25, 100}, {cell, 249, 249},
               {layout, 249, 249},  {preview, 1500, 1000}};
  for (const Case& c : cases) EXPECT_EQ(LimitZoom(c.c, c.zoom, 1, 1000), c.expected) << c.zoom;
}

// Text outside 1 to 1000 is refused rather than limited, unlike in LimitZoom, and so is a number
// too long for an unsigned.
TEST(ParseZoomText, TakesOnlyDigitsWithinTheRange) {
  struct Case {
    const char* text;
    std::optional<unsigned> expected;
  } cases[] = {{"75", 75u},         {"1000", 1000u},    {"75x", std::nullopt}, {"", std::nullopt},
               {" 75", std::nullopt}, {"-5", std::nullopt}, {"5000", std::nullopt}, {"0", std::nullopt},
               {"99999999999999999999", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseZoomText(c.text, 1, 1000), c.expected) << c.text;
}

}  // namespace
