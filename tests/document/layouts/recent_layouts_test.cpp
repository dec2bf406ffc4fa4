#include "document/layouts/recent_layouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/config/ini_state.h"
#include "document/layout_test_env.h"
#include "document/layouts/layout_open.h"

namespace {

class RecentLayoutFiles : public TLayoutTest {
 protected:
  void SetUp() override {
    TLayoutTest::SetUp();
    List.WorkLayoutPattern = HomeFile("doc%02d_122a1.kwv");
  }
  void TearDown() override {
    gRecentDocs = TRecentDocs();
    gIniState.Reset();
    TLayoutTest::TearDown();
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
  TRecentDocs List;
};

TEST_F(RecentLayoutFiles, APictureGetsItsNumberedWorkingLayoutAndALayoutItsOwnFile) {
  AddPicture("photo.bmp", 4, 4);
  const TLayoutContext context;
  EXPECT_EQ(1, SaveLayoutToSlot(List, HomeFile("photo.bmp"), false, &context));
  EXPECT_EQ(1, List.Entries[0].Number);
  std::string source;
  ASSERT_TRUE(GetLayoutSourceName(HomeFile("doc01_122a1.kwv"), source));
  EXPECT_EQ(HomeFile("photo.bmp"), source);

  gLayers->IsLayout = 1;
  EXPECT_EQ(1, SaveLayoutToSlot(List, HomeFile("plate.kwl"), true, &context));
  EXPECT_EQ(-1, List.Entries[1].Number);
  EXPECT_TRUE(Exists(HomeFile("plate.kwl")));
  EXPECT_FALSE(Exists(HomeFile("doc02_122a1.kwv")));

  // Recording without writing leaves the files alone.
  EXPECT_EQ(1, SaveLayoutToSlot(List, HomeFile("other.bmp"), false, nullptr));
  EXPECT_FALSE(Exists(HomeFile("doc02_122a1.kwv")));
  EXPECT_EQ(0, SaveLayoutToSlot(List, "", false, &context));
  EXPECT_EQ(2, List.GetHighestUsed());
}

TEST_F(RecentLayoutFiles, AFailedWriteIsTheResultAndTheEntryStays) {
  AddPicture("photo.bmp", 4, 4);
  List.WorkLayoutPattern = HomeFile("no such folder/doc%02d_122a1.kwv");
  const TLayoutContext context;
  EXPECT_EQ(0, SaveLayoutToSlot(List, HomeFile("photo.bmp"), false, &context));
  EXPECT_EQ(HomeFile("photo.bmp"), List.Entries[0].Path);
}

TEST_F(RecentLayoutFiles, TheStoredListReadsBackThroughItsWorkingLayouts) {
  AddPicture("photo one.bmp", 4, 4);
  const TLayoutContext context;
  ASSERT_EQ(1, SaveLayoutToSlot(List, HomeFile("photo one.bmp"), false, &context));
  ASSERT_EQ(1, SaveLayoutToSlot(List, HomeFile("plate.kwl"), true, nullptr));
  ASSERT_EQ(1, SaveLayoutToSlot(List, HomeFile("untitled.kwl"), true, nullptr));
  std::string text;
  List.Format(text);
  EXPECT_EQ("*1, " + HomeFile("plate.kwl") + ", " + HomeFile("untitled.kwl"), text);

  TRecentDocs read;
  read.WorkLayoutPattern = List.WorkLayoutPattern;
  EXPECT_EQ(2, ReadRecentDocs(read, text + ", *2, *1x"));
  EXPECT_EQ(1, read.Entries[0].Number);
  EXPECT_EQ(HomeFile("photo one.bmp"), read.Entries[0].Path);
  EXPECT_EQ(HomeFile("plate.kwl"), read.Entries[1].Path);

  // A working layout cut short no longer names its source: its entry is dropped.
  const std::vector<uint8_t> bytes = ReadBytes(HomeFile("doc01_122a1.kwv"));
  WriteBytes(HomeFile("doc01_122a1.kwv"), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 60));
  EXPECT_EQ(1, ReadRecentDocs(read, text));
  EXPECT_EQ(HomeFile("plate.kwl"), read.Entries[0].Path);
}

TEST_F(RecentLayoutFiles, TheStateFileCarriesTheList) {
  AddPicture("photo.bmp", 4, 4);
  gIniState.WorkLayoutPattern = List.WorkLayoutPattern;
  const TLayoutContext context;
  ASSERT_EQ(1, SaveLayoutToSlot(gRecentDocs, HomeFile("plate.kwl"), true, nullptr));
  gRecentDocs.WorkLayoutPattern = List.WorkLayoutPattern;
  ASSERT_EQ(1, SaveLayoutToSlot(gRecentDocs, HomeFile("photo.bmp"), false, &context));
  StoreRecentDocs();
  EXPECT_EQ(HomeFile("plate.kwl") + ", *1", gIniState.Values[INI_RECENT_DOCS]);
  gRecentDocs.Clear();
  LoadRecentDocs();
  EXPECT_EQ(HomeFile("photo.bmp"), gRecentDocs.Entries[1].Path);
  EXPECT_EQ(1, gRecentDocs.GetHighestUsed());
}

// Two copies of the program started on the same state file, each with a picture: each keeps its
// own working layout and both entries stay in the list, whichever closes last.
TEST_F(RecentLayoutFiles, TwoCopiesKeepTheirOwnWorkingLayoutsAndEntries) {
  ReadIniFile();
  TRecentDocs first, second;
  first.WorkLayoutPattern = second.WorkLayoutPattern = gIniState.WorkLayoutPattern;
  gRecentDocs.WorkLayoutPattern = gIniState.WorkLayoutPattern;
  // Both read the same (empty) list at start.
  ReadRecentDocs(first, ReadStoredIniValue(INI_RECENT_DOCS));
  ReadRecentDocs(second, ReadStoredIniValue(INI_RECENT_DOCS));
  const TLayoutContext context;
  AddPicture("a.bmp", 4, 4);
  ASSERT_EQ(1, SaveLayoutToSlot(first, HomeFile("a.bmp"), false, &context));
  gLayers->DeleteLyrAt(0, false);
  AddPicture("b.bmp", 4, 4);
  ASSERT_EQ(1, SaveLayoutToSlot(second, HomeFile("b.bmp"), false, &context));
  gLayers->DeleteLyrAt(0, false);
  AddPicture("a.bmp", 4, 4);
  EXPECT_EQ(1, first.Entries[0].Number);
  EXPECT_EQ(2, second.Entries[1].Number);
  std::string source;
  ASSERT_TRUE(GetLayoutSourceName(first.GetWorkLayoutPath(1), source));
  EXPECT_EQ(HomeFile("a.bmp"), source);
  ASSERT_TRUE(GetLayoutSourceName(second.GetWorkLayoutPath(2), source));
  EXPECT_EQ(HomeFile("b.bmp"), source);
  // The first saves again: its own layout, not the second's.
  ASSERT_EQ(1, SaveLayoutToSlot(first, HomeFile("a.bmp"), false, &context));
  ASSERT_TRUE(GetLayoutSourceName(first.GetWorkLayoutPath(2), source));
  EXPECT_EQ(HomeFile("b.bmp"), source);

  // Each closes with the list it holds; the one closing last keeps the other's entry.
  for (TRecentDocs* closing : {&second, &first}) {
    gRecentDocs = *closing;
    ASSERT_TRUE(WriteStateWithRecentDocs());
  }
  TRecentDocs next;
  next.WorkLayoutPattern = gIniState.WorkLayoutPattern;
  ASSERT_EQ(2, ReadRecentDocs(next, ReadStoredIniValue(INI_RECENT_DOCS)));
  EXPECT_EQ(HomeFile("b.bmp"), next.Entries[0].Path);
  EXPECT_EQ(HomeFile("a.bmp"), next.Entries[1].Path);
}

// A copy's own entries the stored list lacks come first; an entry whose working layout another
// copy has taken since gives way.
TEST_F(RecentLayoutFiles, TheMergeKeepsTheStoredListAndAddsWhatItLacks) {
  ReadIniFile();
  const std::string pattern = gIniState.WorkLayoutPattern;
  AddPicture("b.bmp", 4, 4);
  TRecentDocs other;
  other.WorkLayoutPattern = pattern;
  const TLayoutContext context;
  ASSERT_EQ(1, SaveLayoutToSlot(other, HomeFile("b.bmp"), false, &context));  // takes 1
  TRecentDocs mine;
  mine.WorkLayoutPattern = pattern;
  mine.Entries[0] = {1, HomeFile("stale.bmp")};  // layout 1 is b.bmp's now
  mine.Entries[1] = {-1, HomeFile("plate.kwl")};
  MergeStoredRecentDocs(mine);
  EXPECT_EQ(1, mine.GetHighestUsed());
  EXPECT_EQ(HomeFile("plate.kwl"), mine.Entries[0].Path);
  EXPECT_EQ(HomeFile("b.bmp"), mine.Entries[1].Path);
  EXPECT_EQ(1, mine.Entries[1].Number);
}

// A copy that writes its whole state file (a new workpiece zero, say) holds an old copy of the
// list: the list the file holds stays, with the other copy's entry.
TEST_F(RecentLayoutFiles, AWholeStateWriteKeepsTheListAnotherCopyStored) {
  ReadIniFile();
  gRecentDocs.WorkLayoutPattern = gIniState.WorkLayoutPattern;
  AddPicture("b.bmp", 4, 4);
  TRecentDocs other;
  other.WorkLayoutPattern = gIniState.WorkLayoutPattern;
  const TLayoutContext context;
  const std::string before = gIniState.Values[INI_RECENT_DOCS];
  ASSERT_EQ(1, SaveLayoutToSlot(other, HomeFile("b.bmp"), false, &context));
  const std::string stored = ReadStoredIniValue(INI_RECENT_DOCS);
  EXPECT_EQ("*1", stored);
  // This copy's values are the ones read at its start.
  gIniState.Values[INI_RECENT_DOCS] = before;
  gIniState.Values[INI_WZERO] = "(1,2,3)";
  ASSERT_TRUE(WriteIniFile());
  EXPECT_EQ(stored, ReadStoredIniValue(INI_RECENT_DOCS));
  EXPECT_EQ("(1,2,3)", ReadStoredIniValue(INI_WZERO));
  // And closing, it keeps the other's entry beside its own.
  gRecentDocs.Entries[0] = {-1, HomeFile("plate.kwl")};
  ASSERT_TRUE(WriteStateWithRecentDocs());
  EXPECT_EQ(HomeFile("plate.kwl") + ", *1", ReadStoredIniValue(INI_RECENT_DOCS));
}

}  // namespace
