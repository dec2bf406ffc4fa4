/*
 * Checks how the recent list becomes menu items and how a command id leads back to an entry. Items
 * run from newest to oldest, against the order of the indices, with ids from 57616 up. Building
 * the items also drops untitled documents from the list, so ids are looked up in the list as it
 * stands afterwards.
 */
#include "common/config/recent_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RecentMenu, TheNewestEntryIsItemOneAndTheOldestComesLast) {
  TRecentDocs list;
  list.Record("/w/old.kwl", true);
  list.Record("/w/untitled.bmp", false);
  list.Record("/w/mid.bmp", false);
  list.Record("/w/new.bmp", false);
  const std::vector<TRecentMenuItem> items = MakeRecentMenuItems(list);
  EXPECT_EQ(items, (std::vector<TRecentMenuItem>{{57616, "1. /w/new.bmp", true},
                                                  {57617, "2. /w/mid.bmp", true},
                                                  {57618, "3. /w/old.kwl", true}}));
  // The untitled document left the list itself, not only the menu.
  EXPECT_EQ(2, list.GetHighestUsed());
  // The index is the highest used one less the id's offset: 2 - 0 = 2 for 57616 and 2 - 2 = 0 for
  // 57618. One further, 57619, has no entry.
  EXPECT_EQ(2, GetRecentIndexOfCommand(list, 57616));
  EXPECT_EQ(0, GetRecentIndexOfCommand(list, 57618));
  EXPECT_EQ(-1, GetRecentIndexOfCommand(list, 57619));
  EXPECT_EQ(-1, GetRecentIndexOfCommand(list, 57615));
  EXPECT_EQ(-1, GetRecentIndexOfCommand(list, 57632));
}

TEST(RecentMenu, AnEmptyListShowsOneGrayedItem) {
  TRecentDocs list;
  EXPECT_EQ(MakeRecentMenuItems(list),
            (std::vector<TRecentMenuItem>{{57616, "Recent documents", false}}));
  list.Record("/w/Untitled.kwl", true);
  EXPECT_EQ(MakeRecentMenuItems(list),
            (std::vector<TRecentMenuItem>{{57616, "Recent documents", false}}));
  EXPECT_EQ(-1, GetRecentIndexOfCommand(list, 57616));
}

TEST(RecentMenu, LongPathsAreShortenedAndAFullListUsesTwelveIds) {
  TRecentDocs list;
  for (int i = 1; i <= 12; ++i) list.Record("/w/p" + std::to_string(i) + ".bmp", false);
  list.Record("/home/operator/engraving/customers/2026/december/plate.bmp", false);
  const std::vector<TRecentMenuItem> items = MakeRecentMenuItems(list);
  ASSERT_EQ(12u, items.size());
  // Leading folders give way to "/..." while the file name stays whole.
  EXPECT_EQ("1. /.../customers/2026/december/plate.bmp", items[0].Text);
  // 57616 + 11. The thirteenth document pushed out p1, so p2 is the oldest left.
  EXPECT_EQ(57627, items[11].Id);
  EXPECT_EQ("12. /w/p2.bmp", items[11].Text);
}

}  // namespace
