// The listing's context menu and the selection marks it applies.

#include "views/listing/listing_menu.h"

#include <gtest/gtest.h>

#include "toolpath/services/sel_marks.h"

namespace {

// First and Last are -1 when nothing is selected. Items are command codes in menu order, with 0
// between the groups.
struct TMenuCase {
  int Cur, First, Last;
  bool Saved;
  std::vector<int> Items;
};

TEST(ListingMenu, ItemsFollowTheRange) {
  const TMenuCase cases[] = {
      {7, -1, -1, false, {541, 0, 598, 537}},
      {7, -1, -1, true, {541, 0, 598, 537, 0, 546}},
      {7, 3, 9, true, {541, 542, 0, 598, 537, 0, 543, 0, 544}},
      {3, 3, 9, false, {542, 0, 598, 537, 0, 543, 0, 544}},
      {9, 3, 9, false, {541, 0, 598, 537, 0, 543, 0, 544}},
      {1, 3, 9, false, {541, 0, 598, 537, 0, 543, 0, 544}},
      {3, 3, 3, false, {598, 537, 0, 543, 0, 544}},
  };
  for (const TMenuCase& c : cases)
    EXPECT_EQ(ListingMenuItems(c.Cur, c.First, c.Last, c.Saved), c.Items) << c.Cur << " " << c.First;
}

struct TMarkCase {
  int Code;
  TSelMarks Before;
  bool Applies;
  TSelMarks After;
};

TEST(SelMarks, MarksSetTheRangeAndTheSavedRange) {
  // Current line 7, last line 99.
  const TMarkCase cases[] = {
      {SELMARK_TO_END, {3, 5, -1, -1}, true, {7, 99, 3, 5}},
      {SELMARK_TO_END, {-1, -1, 1, 2}, true, {7, 99, 1, 2}},
      {SELMARK_BEGIN, {3, 5, 1, 2}, true, {7, 7, -1, -1}},
      {SELMARK_BEGIN, {3, 9, -1, -1}, true, {7, 9, -1, -1}},
      {SELMARK_END, {3, 9, 1, 2}, true, {3, 7, -1, -1}},
      {SELMARK_END, {9, 12, -1, -1}, true, {9, 9, -1, -1}},
      {SELMARK_FROM_BEGIN, {3, 5, -1, -1}, true, {0, 7, 3, 5}},
      {SELMARK_DESELECT, {3, 5, -1, -1}, true, {-1, -1, 3, 5}},
      {SELMARK_DESELECT, {-1, -1, 3, 5}, false, {-1, -1, 3, 5}},
      {SELMARK_RESTORE, {-1, -1, 3, 5}, true, {3, 5, -1, -1}},
      {SELMARK_RESTORE, {1, 2, 3, 5}, false, {1, 2, 3, 5}},
      {SELMARK_START, {1, 2, -1, -1}, false, {1, 2, -1, -1}},
  };
  for (const TMarkCase& c : cases) {
    // ApplySelMark edits the marks in place, so each case works on a copy.
    TSelMarks m = c.Before;
    EXPECT_EQ(ApplySelMark(c.Code, 7, 99, m), c.Applies) << c.Code;
    EXPECT_EQ(m.First, c.After.First) << c.Code;
    EXPECT_EQ(m.Last, c.After.Last) << c.Code;
    EXPECT_EQ(m.SavedFirst, c.After.SavedFirst) << c.Code;
    EXPECT_EQ(m.SavedLast, c.After.SavedLast) << c.Code;
  }
}

TEST(SelMarks, DeselectThenRestoreBringsTheRangeBack) {
  TSelMarks m{12, 40, -1, -1};
  ASSERT_TRUE(ApplySelMark(SELMARK_DESELECT, 20, 99, m));
  // The saved range alone makes the menu end with the restore command.
  EXPECT_EQ(ListingMenuItems(20, m.First, m.Last, m.SavedFirst >= 0).back(), SELMARK_RESTORE);
  ASSERT_TRUE(ApplySelMark(SELMARK_RESTORE, 20, 99, m));
  EXPECT_EQ(m.First, 12);
  EXPECT_EQ(m.Last, 40);
}

}  // namespace
