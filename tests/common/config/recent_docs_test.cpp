/*
 * Exercises the list of recently opened documents against a temporary folder that holds its
 * numbered working layouts. Entries run from the oldest to the newest without gaps. One recorded
 * as a layout carries -1, any other a number from 1 to 12 that also names its working layout file.
 * Tests that read a stored list create the working layouts first, because a "*n" piece gets its
 * path only from the callback the fixture hands to Parse. The fixture's Sources map plays the part
 * of the layouts' contents.
 */
#include "common/config/recent_docs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace {

// The list's entries from the oldest, as "number path".
std::vector<std::string> Listed(const TRecentDocs& list) {
  std::vector<std::string> out;
  for (const TRecentDoc& e : list.Entries) {
    // A used entry behind a gap would not show up here, which is why tests pair this with
    // ExpectNoGaps.
    if (!e.IsUsed()) break;
    out.push_back(std::to_string(e.Number) + " " + e.Path);
  }
  return out;
}

// Every used entry lies below every empty one.
void ExpectNoGaps(const TRecentDocs& list) {
  bool empty = false;
  for (const TRecentDoc& e : list.Entries) {
    if (!e.IsUsed()) {
      // The flag is never cleared, so after one empty entry each later used one fails. An empty
      // entry must also have lost its path.
      empty = true;
      EXPECT_TRUE(e.Path.empty());
    }
    EXPECT_FALSE(empty && e.IsUsed()) << "a used entry after an empty one";
  }
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

class RecentDocList : public ::testing::Test {
 protected:
  // The number is padded to two digits: 1 gives doc01_122a1.kwv and 12 gives doc12_122a1.kwv.
  void SetUp() override { List.WorkLayoutPattern = Folder.File("doc%02d_122a1.kwv"); }

  // Creates working layout n, standing for the source.
  void MakeWorkLayout(int n, const std::string& source) {
    WriteText(List.GetWorkLayoutPath(n), "layout " + std::to_string(n));
    // The key is the layout's full path, since that is what the callback in Parse receives, not
    // the number.
    Sources[List.GetWorkLayoutPath(n)] = source;
  }
  // Sources keeps its record when a layout file is deleted, so the Exists check is what makes such
  // a layout unreadable. Returning false makes the list skip the piece.
  int Parse(const std::string& text) {
    return List.Parse(text, [this](const std::string& layout, std::string& name) {
      const auto it = Sources.find(layout);
      if (it == Sources.end() || !Exists(layout)) return false;
      name = it->second;
      return true;
    });
  }

  TTempFolder Folder;
  TRecentDocs List;
  std::map<std::string, std::string> Sources;
};

TEST_F(RecentDocList, OpeningTheSameDocumentTwiceKeepsOneEntryAsTheNewest) {
  EXPECT_EQ(0, List.Record("/w/a.bmp", false));
  EXPECT_EQ(1, List.Record("/w/plate.kwl", true));
  EXPECT_EQ(2, List.Record("/w/c.bmp", false));
  // The same picture again, spelt in another case: the list matches it all the same.
  EXPECT_EQ(2, List.Record("/w/A.BMP", false));
  // The picture comes back under number 1, the lowest free once its old entry is out, and with the
  // path as last spelt.
  EXPECT_EQ(Listed(List), (std::vector<std::string>{"-1 /w/plate.kwl", "2 /w/c.bmp", "1 /w/A.BMP"}));
  ExpectNoGaps(List);
  // The newest entry again changes nothing but its place.
  EXPECT_EQ(2, List.Record("/w/a.bmp", false));
  // GetHighestUsed gives an index, 2 here, so adding one yields the count of entries.
  EXPECT_EQ(3, List.GetHighestUsed() + 1);
}

TEST_F(RecentDocList, AThirteenthDocumentDropsTheOldestAndLeavesItsWorkingLayout) {
  for (int i = 1; i <= MAX_RECENT_DOCS; ++i) {
    // The lowest free number is handed out, so picture i gets number i and the layout made next
    // belongs to it.
    ASSERT_EQ(i - 1, List.Record("/w/p" + std::to_string(i) + ".bmp", false));
    MakeWorkLayout(i, "/w/p" + std::to_string(i) + ".bmp");
  }
  EXPECT_EQ(1, List.Entries[0].Number);
  EXPECT_EQ(MAX_RECENT_DOCS - 1, List.Record("/w/p13.bmp", false));
  // Each entry moves one place down: p2 goes from index 1 to 0, which leaves index 11 for the
  // newcomer.
  EXPECT_EQ("/w/p2.bmp", List.Entries[0].Path);
  EXPECT_EQ("/w/p13.bmp", List.Entries[11].Path);
  // The freed number goes to the newcomer, whose own layout will be written over it.
  EXPECT_EQ(1, List.Entries[11].Number);
  EXPECT_TRUE(Exists(List.GetWorkLayoutPath(1)));
  ExpectNoGaps(List);
}

// MoveToFront only makes room. It takes out the path's old entry, or the oldest when all twelve
// are used, closes the gap and returns the index where the newest entry belongs. For /b in /a, /b,
// /c, the last moves from 2 to 1 and 2 is returned. That place stays empty for the caller to fill,
// so After never holds the path. An empty path gives -1 and changes nothing.
TEST_F(RecentDocList, MoveToFrontFindsThePlaceOfTheNewestEntry) {
  struct TCase {
    std::vector<std::string> Before;
    std::string Path;
    int Index;
    std::vector<std::string> After;  // paths, oldest first
  };
  const std::vector<TCase> cases = {
      {{}, "", -1, {}},
      {{"/a"}, "", -1, {"/a"}},
      {{}, "/a", 0, {}},
      {{"/a", "/b"}, "/c", 2, {"/a", "/b"}},
      {{"/a", "/b", "/c"}, "/A", 2, {"/b", "/c"}},
      {{"/a", "/b", "/c"}, "/b", 2, {"/a", "/c"}},
      {{"/a", "/b", "/c"}, "/c", 2, {"/a", "/b"}},
      {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10", "/11", "/12"},
       "/12", 11, {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10", "/11"}},
      {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10", "/11", "/12"},
       "/13", 11, {"/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10", "/11", "/12"}},
  };
  for (const TCase& c : cases) {
    List.Clear();
    for (const std::string& p : c.Before) List.Record(p, true);
    EXPECT_EQ(c.Index, List.MoveToFront(c.Path)) << c.Path;
    std::vector<std::string> after;
    for (const TRecentDoc& e : List.Entries)
      if (e.IsUsed()) after.push_back(e.Path);
    EXPECT_EQ(c.After, after) << c.Path;
    ExpectNoGaps(List);
  }
}

// With 1 and 3 taken the first picture gets 2, and the next one 4. A layout needs no number and
// gets -1. Zero can't be a number, so it reports refusal: an entry in use, or an index outside 0
// to 11.
TEST_F(RecentDocList, SetEntryTakesTheLowestFreeNumberAndOnlyAnEmptyEntry) {
  List.Entries[0] = {1, "/a.bmp"};
  List.Entries[1] = {3, "/b.bmp"};
  List.Entries[2] = {-1, "/c.kwl"};
  EXPECT_EQ(2, List.SetEntry(3, "/d.bmp", false));
  EXPECT_EQ(4, List.SetEntry(4, "/e.bmp", false));
  EXPECT_EQ(-1, List.SetEntry(5, "/f.kwl", true));
  EXPECT_EQ(0, List.SetEntry(0, "/g.bmp", false));  // in use
  EXPECT_EQ(0, List.SetEntry(12, "/g.bmp", false));
  EXPECT_EQ(0, List.SetEntry(-1, "/g.bmp", false));
  EXPECT_EQ("/a.bmp", List.Entries[0].Path);
}

TEST_F(RecentDocList, TheStoredFormReadsBackWhole) {
  // Odd characters a path may hold: blanks inside, '%', quotes, '*' past the start, non-ASCII.
  const std::vector<std::string> paths = {"/w/my plate.kwl", "/w/100% 'grey\".bmp",
                                          "/w/a*b/Камень.png", "/w/odd, comma.bmp"};
  List.Record(paths[0], true);
  List.Record(paths[1], false);
  List.Record(paths[2], false);
  List.Record(paths[3], false);
  // The three pictures were given 1, 2 and 3 in the order recorded, so the layouts must carry the
  // same numbers for Parse to find their sources.
  MakeWorkLayout(1, paths[1]);
  MakeWorkLayout(2, paths[2]);
  MakeWorkLayout(3, paths[3]);
  std::string text;
  EXPECT_EQ(4, List.Format(text));
  // A layout is stored by its path, a picture only as its number. That is how "/w/odd, comma.bmp"
  // survives although a comma separates pieces: it is written as *3 and its path comes back from
  // working layout 3.
  EXPECT_EQ("/w/my plate.kwl, *1, *2, *3", text);

  // Parse replaces the list's contents, so the comparison needs a copy taken beforehand.
  TRecentDocs before = List;
  EXPECT_EQ(4, Parse(text));
  for (size_t i = 0; i < before.Entries.size(); ++i) {
    EXPECT_EQ(before.Entries[i].Number, List.Entries[i].Number) << i;
    EXPECT_EQ(before.Entries[i].Path, List.Entries[i].Path) << i;
  }
  List.Clear();
  EXPECT_EQ(0, List.Format(text));
  EXPECT_EQ("", text);
}

TEST_F(RecentDocList, MalformedStoredListsKeepOnlyWhatReads) {
  // Only 2 and 12 can be resolved, so a well-formed *5 or *1 is dropped as well.
  MakeWorkLayout(2, "/w/two.bmp");
  MakeWorkLayout(12, "/w/twelve.bmp");
  struct TCase {
    std::string Text;
    std::vector<std::string> Entries;
  };
  // After the star a whole number from 1 to 12 is needed. Signs, letters and values too large cost
  // the piece, blanks before the number do not. Spellings that differ only in case end as one
  // entry.
  const std::vector<TCase> cases = {
      {"", {}},
      {" ,, ,\t, ", {}},
      {"*", {}},
      {"*x, *2x, **2, *0, *13, *-1, *99999999999, *+2", {}},
      {"*5", {}},  // its working layout is missing
      {"* 2", {"2 /w/two.bmp"}},
      {"  /w/a.kwl  ,*2,", {"-1 /w/a.kwl", "2 /w/two.bmp"}},
      {"/w/a.kwl, /W/A.KWL, /w/a.kwl", {"-1 /w/a.kwl"}},
      // Cut off in the middle of a piece: what is left is a path of its own.
      {"/w/a.kwl, *1", {"-1 /w/a.kwl"}},
      {"/w/a.kwl, /w/b.k", {"-1 /w/a.kwl", "-1 /w/b.k"}},
      {"*12, *2", {"12 /w/twelve.bmp", "2 /w/two.bmp"}},
  };
  // The list is not cleared between cases, so each also shows that nothing from the previous Parse
  // remains.
  for (const TCase& c : cases) {
    EXPECT_EQ(static_cast<int>(c.Entries.size()), Parse(c.Text)) << c.Text;
    EXPECT_EQ(c.Entries, Listed(List)) << c.Text;
    ExpectNoGaps(List);
  }
}

TEST_F(RecentDocList, AtMostTwelvePiecesAreRead) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "/w/p" + std::to_string(i) + ".kwl, ";
  EXPECT_EQ(MAX_RECENT_DOCS, Parse(text));
  EXPECT_EQ("/w/p1.kwl", List.Entries[0].Path);
  EXPECT_EQ("/w/p12.kwl", List.Entries[11].Path);
  // Unreadable pieces count among the twelve.
  EXPECT_EQ(1, Parse("*x, *x, *x, *x, *x, *x, *x, *x, *x, *x, *x, /w/a.kwl, /w/b.kwl"));
}

TEST_F(RecentDocList, ANumberedPieceReplacesAnEarlierEntryOfItsSource) {
  // Two working layouts for one picture (an older list): the older one is the program's own
  // file and goes; the entry that replaces it reads one more piece in its place.
  MakeWorkLayout(4, "/w/photo.bmp");
  MakeWorkLayout(7, "/w/PHOTO.bmp");
  MakeWorkLayout(1, "/w/other.bmp");
  // *4 goes in first. *7 names the same picture in another case, so it takes that entry's place
  // and layout 4 is deleted; *1 follows at index 1.
  EXPECT_EQ(2, Parse("*4, *7, *1"));
  EXPECT_EQ(Listed(List), (std::vector<std::string>{"7 /w/PHOTO.bmp", "1 /w/other.bmp"}));
  EXPECT_FALSE(Exists(List.GetWorkLayoutPath(4)));
  EXPECT_TRUE(Exists(List.GetWorkLayoutPath(7)));

  std::string text;
  for (int i = 0; i < 11; ++i) text += "/w/p" + std::to_string(i) + ".kwl, ";
  MakeWorkLayout(4, "/w/p0.kwl");
  // The eleven paths fill indices 0 to 10. The twelfth piece, *4, has p0 as its source and
  // replaces it, so the count stays at eleven and a thirteenth piece may be read into index 11.
  EXPECT_EQ(MAX_RECENT_DOCS, Parse(text + "*4, /w/last.kwl"));
  EXPECT_EQ("/w/last.kwl", List.Entries[11].Path);
}

TEST_F(RecentDocList, TheSameNumberTwiceKeepsItsWorkingLayout) {
  MakeWorkLayout(3, "/w/photo.bmp");
  // Both pieces share one file. Deleting the layout of the replaced entry, as is done for *4 and
  // *7 above, would take away the one the new entry needs.
  EXPECT_EQ(1, Parse("*3, *3"));
  EXPECT_EQ(Listed(List), (std::vector<std::string>{"3 /w/photo.bmp"}));
  EXPECT_TRUE(Exists(List.GetWorkLayoutPath(3)));
}

TEST_F(RecentDocList, AUsersFileIsNeverDeletedWhateverTheStoredListSays) {
  // A stale or crafted list: a named entry whose path a working layout also records, and a
  // named entry that is itself a file of the data folder.
  const std::string plate = Folder.File("plate.kwl");
  const std::string lookalike = List.GetWorkLayoutPath(9);
  WriteText(plate, "the user's layout");
  WriteText(lookalike, "a user's file");
  MakeWorkLayout(2, plate);
  MakeWorkLayout(5, lookalike);
  // The first two pieces go in with -1, then *2 and *5 replace them because their sources are
  // those paths. An entry with -1 owns no working layout, so nothing is deleted, even where its
  // path fits the pattern.
  EXPECT_EQ(2, Parse(plate + ", " + lookalike + ", *2, *5"));
  EXPECT_EQ(Listed(List), (std::vector<std::string>{"2 " + plate, "5 " + lookalike}));
  EXPECT_EQ("the user's layout", ReadText(plate));
  EXPECT_EQ("a user's file", ReadText(lookalike));
  EXPECT_TRUE(Exists(List.GetWorkLayoutPath(2)));
}

TEST_F(RecentDocList, UntitledDocumentsAreDropped) {
  for (const char* p : {"/w/untitled.bmp", "/w/keep.kwl", "/w/Untitled.KWL", "/w/untitled2.bmp",
                        "/w/untitled", "/w/untitled.d/photo.bmp"})
    List.Record(p, true);
  // The file name without its extension must be "untitled" in any case. So untitled2 stays, and so
  // does photo.bmp, where only the folder has such a name.
  EXPECT_EQ(3, List.DropUntitled());
  EXPECT_EQ(Listed(List), (std::vector<std::string>{"-1 /w/keep.kwl", "-1 /w/untitled2.bmp",
                                                     "-1 /w/untitled.d/photo.bmp"}));
  ExpectNoGaps(List);
  EXPECT_EQ(0, List.DropUntitled());
}

TEST_F(RecentDocList, EntryPathsAndWorkingLayoutNames) {
  List.Entries[0] = {-1, "/w/plate.kwl"};
  List.Entries[1] = {12, "/w/photo.bmp"};
  std::string path;
  ASSERT_TRUE(List.GetEntryPath(0, path));
  EXPECT_EQ("/w/plate.kwl", path);
  ASSERT_TRUE(List.GetEntryPath(1, path));
  // A numbered entry leads to its working layout, not to the picture it was made from.
  EXPECT_EQ(Folder.File("doc12_122a1.kwv"), path);
  EXPECT_FALSE(List.GetEntryPath(2, path));
  EXPECT_EQ(1, List.GetHighestUsed());
}

}  // namespace
