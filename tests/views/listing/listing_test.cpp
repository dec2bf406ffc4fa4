// The listing's top line, cursor and scroll range over toolpaths of any line count: the 32-bit
// range, the thumb's mapping, the keys, the scroll bar at its ends and clicks.

#include "views/listing/listing.h"

#include <gtest/gtest.h>

#include <climits>

#include "listing_stand_in.h"

namespace {

// 20-pixel rows on a client of the given height.
TListing ListingOf(TListingStandIn& source, int height = 200) {
  // The listing keeps this pointer, so the source must outlive the returned listing.
  TListing l(&source);
  l.RowHeight = 20;
  l.Layout(300, height);
  l.SetLineCount(source.Lines, false);
  return l;
}

struct TStepCase {
  int Lines;
  int Step;
};

// The total is (lines + 1) times the step, and the step falls from 20 to 1 when that would pass
// INT_MAX. 107374181 lines give 2147483640, which still fits; one line more gives 2147483660,
// which does not.
TEST(Listing, ScrollRangeStaysWithin32Bits) {
  // 107,374,182 lines: the lines alone stay below 2^31 - 1 pixels, with the extra row they do not.
  for (const TStepCase c : {TStepCase{200000000, 1}, {50000000, 20}, {107374182, 1}, {107374181, 20},
                            {INT_MAX - 1, 1}, {0, 20}}) {
    TListingStandIn source(c.Lines);
    const TListing l = ListingOf(source);
    EXPECT_EQ(l.ScrollStep, c.Step) << c.Lines;
    // Compared in 64 bits so that the expected product cannot overflow itself.
    EXPECT_EQ(int64_t{l.Total}, int64_t{c.Step} * (int64_t{c.Lines} + 1)) << c.Lines;
    EXPECT_GE(l.MaxScroll(), 0) << c.Lines;
    EXPECT_EQ(l.Page, c.Step * l.LinesPerPage) << c.Lines;
  }
}

TEST(Listing, TheThumbMapsToTheTopLine) {
  for (const int lines : {200000000, 50000000}) {
    TListingStandIn source(lines);
    TListing l = ListingOf(source);
    l.BarMoved(l.ScrollStep * 123456);
    EXPECT_EQ(l.Top, 123456) << lines;
    EXPECT_EQ(source.Cur, 123456) << lines;
    EXPECT_EQ(source.Fetched.back(), 123456) << lines;
    l.BarMoved(l.MaxScroll());
    // The extra row counts here too: at the bar's end 50000000 lines have 49999991 on top, which
    // leaves one empty row under the last line.
    EXPECT_EQ(l.Top, lines + 1 - l.LinesPerPage) << lines;
    EXPECT_EQ(source.Cur, l.Top) << lines;
  }
}

TEST(Listing, APageCountsARowThatShowsFivePixels) {
  TListingStandIn source(100);
  // Ten rows take 200 pixels. The eleventh counts with 16 pixels left over, but not with 15.
  for (const auto& [height, rows] : {std::pair{200, 10}, {215, 10}, {216, 11}, {219, 11}}) {
    TListing l = ListingOf(source, height);
    EXPECT_EQ(l.LinesPerPage, rows) << height;
  }
}

// Cursor is a row of the page, not a line; the current line is Top + Cursor.
struct TKeyCase {
  const char* Name;
  int StartTop, StartCursor;
  TListingKey Key;
  int Top, Cursor;
};

TEST(Listing, KeysMoveTheCursorAndThePage) {
  // 100 lines, 10 rows a page; the scroll bar's end has line 91 on top.
  const TKeyCase cases[] = {
      {"down", 0, 0, TListingKey::Down, 0, 1},
      {"down at the page's foot", 0, 9, TListingKey::Down, 1, 9},
      {"up at the page's head", 5, 0, TListingKey::Up, 4, 0},
      {"up at the top", 0, 0, TListingKey::Up, 0, 0},
      {"page down", 0, 3, TListingKey::PageDown, 10, 3},
      {"page down on the last page", 91, 2, TListingKey::PageDown, 91, 8},
      {"page up on the first page", 0, 6, TListingKey::PageUp, 0, 0},
      {"page up", 30, 6, TListingKey::PageUp, 20, 6},
      {"end", 0, 0, TListingKey::End, 91, 8},
      {"home", 50, 4, TListingKey::Home, 0, 0},
      {"down on the last line", 91, 8, TListingKey::Down, 91, 8},
  };
  for (const TKeyCase& c : cases) {
    TListingStandIn source(100);
    TListing l = ListingOf(source);
    l.ScrollTo(c.StartTop, c.StartCursor);
    l.Key(c.Key, false);
    EXPECT_EQ(l.Top, c.Top) << c.Name;
    EXPECT_EQ(l.Cursor, c.Cursor) << c.Name;
    EXPECT_EQ(source.Cur, c.Top + c.Cursor) << c.Name;
    EXPECT_EQ(l.ScrollPos, l.Top * l.ScrollStep) << c.Name;
  }
}

TEST(Listing, CtrlPageKeysGoToTheFastLines) {
  TListingStandIn source(100);
  TListing l = ListingOf(source);
  l.ScrollTo(20, 0);
  l.Key(TListingKey::PageDown, true);
  l.Key(TListingKey::PageUp, true);
  EXPECT_EQ(source.GoneTo, (std::vector<int>{25, 15}));
  EXPECT_EQ(l.Top, 20) << "the program scrolls there, not the key";
}

TEST(Listing, ClicksAndBarStepsAtTheEndsMoveTheCursor) {
  TListingStandIn few(5);
  TListing l = ListingOf(few);
  // Pixel 180 falls on row 9, but only rows 0 to 4 hold lines.
  l.Click(180);
  EXPECT_EQ(l.Cursor, 4) << "below the last line: the last visible row";
  EXPECT_EQ(few.Cur, 4);
  // With nothing to scroll, the bar's steps move the cursor instead: 4, 3, 4, 0, 1.
  l.BarAtEnd(TListingBarStep::LineUp);
  EXPECT_EQ(l.Cursor, 3);
  l.BarAtEnd(TListingBarStep::PageDown);
  EXPECT_EQ(l.Cursor, 4);
  l.BarAtEnd(TListingBarStep::PageUp);
  EXPECT_EQ(l.Cursor, 0);
  l.BarAtEnd(TListingBarStep::LineDown);
  EXPECT_EQ(l.Cursor, 1);
  EXPECT_EQ(few.Cur, 1);
  EXPECT_EQ(l.MaxScroll(), 0) << "all lines fit";
}

TEST(Listing, ScrollToMovesThePageBelowTheRowAndRepaintsOnlyMovedRows) {
  TListingStandIn source(1000);
  TListing l = ListingOf(source);
  l.ScrollTo(100, 14);
  EXPECT_EQ(l.Top, 105);
  EXPECT_EQ(l.Cursor, 9);
  EXPECT_EQ(source.Cur, 114);
  // Clears what ScrollTo marked for repainting, so that only the key's effect is seen below.
  l.DirtyAll = false;
  l.DirtyRows.clear();
  l.Key(TListingKey::Up, false);
  EXPECT_FALSE(l.DirtyAll);
  // The row the cursor left comes first, then the row it reached.
  EXPECT_EQ(l.DirtyRows, (std::vector<int>{9, 8}));
  // SetTop is limited by the last line, 999, and not by the bar's end, which would have 991 on
  // top.
  EXPECT_TRUE(l.SetTop(5000, false));
  EXPECT_EQ(l.Top, 999);
  EXPECT_EQ(l.Cursor, 0) << "one line shows";
}

TEST(Listing, ScrollToKeepsTheLineWhenTheTopIsLimited) {
  TListingStandIn few(9);
  TListing l = ListingOf(few);
  l.ScrollTo(1, 3);
  EXPECT_EQ(l.Top, 0) << "all lines fit";
  EXPECT_EQ(few.Cur, 4);
  TListingStandIn many(100);
  TListing m = ListingOf(many);
  m.ScrollTo(120, 0);
  EXPECT_EQ(m.Top, 99);
  EXPECT_EQ(many.Cur, 99);
}

TEST(Listing, AToolpathReadWithoutTellingTheListingIsFollowed) {
  TListingStandIn source(0);
  TListing l = ListingOf(source);
  // Changed behind the listing's back; ScrollTo has to pick up the new count before it limits the
  // top.
  source.Lines = 50;
  l.ScrollTo(2, 1);
  EXPECT_EQ(l.LineCount, 50);
  EXPECT_EQ(source.Cur, 3);
  EXPECT_EQ(l.Total, 51 * 20);
}

TEST(Listing, ResizeKeepsTheCursorOnThePage) {
  TListingStandIn source(1000);
  TListing l = ListingOf(source);
  l.ScrollTo(0, 9);
  // Five rows remain, so the cursor moves from row 9 to row 4 and the source's current line
  // follows it.
  l.Resized(300, 100);
  EXPECT_EQ(l.LinesPerPage, 5);
  EXPECT_EQ(l.Cursor, 4);
  EXPECT_EQ(source.Cur, 4);
}

TEST(Listing, ResetEmptiesItAndAnEmptyListingIgnoresKeys) {
  TListingStandIn source(1000);
  TListing l = ListingOf(source);
  l.ScrollTo(300, 2);
  // The listing is emptied when the toolpath has no lines.
  source.Lines = 0;
  l.Reset();
  EXPECT_EQ(l.LineCount, 0);
  EXPECT_EQ(l.Top, 0);
  EXPECT_EQ(l.Cursor, 0);
  EXPECT_EQ(source.Cur, -1);
  // Keys must not select a line when there is none, so the current line stays -1.
  l.Key(TListingKey::Down, false);
  l.Key(TListingKey::End, false);
  EXPECT_EQ(l.Top, 0);
  EXPECT_EQ(source.Cur, -1);
}

}  // namespace
