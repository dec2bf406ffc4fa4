/*
 * Checks what happens when a recent item is chosen: the id is turned into an entry, its file is
 * looked for, and the document's own steps are called in order. Those steps are stubs that write
 * their names into Calls, so a test can compare the whole sequence. Messages go to the scripted
 * interface, and each test also checks what is left in the list.
 */
#include "common/config/recent_open.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

// The document's side of opening, recorded.
class RecentOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    Steps.Ready = true;
    Steps.ActiveDocPath = Folder.File("current.bmp");
    Steps.SaveModified = [this] {
      Calls.push_back("save");
      return SaveAnswer;
    };
    Steps.ForgetChanges = [this] { Calls.push_back("forget"); };
    Steps.OpenFile = [this](const std::string& path) {
      Calls.push_back("open " + path);
      // OpenRecentLayout passes this 1 on as its own result; 0 means nothing was opened.
      return 1;
    };
    Steps.UpdateMenu = [this] { Calls.push_back("menu"); };
  }
  // A file that exists, recorded as the newest entry.
  std::string Present(const std::string& name) {
    const std::string path = Folder.File(name);
    WriteText(path, "x");
    List.Record(path, false);
    return path;
  }
  std::string Absent(const std::string& name) {
    List.Record(Folder.File(name), false);
    return Folder.File(name);
  }

  TTempFolder Folder;
  TScriptedUi Ui;
  TRecentDocs List;
  TRecentOpenSteps Steps;
  bool SaveAnswer = true;
  std::vector<std::string> Calls;
};

TEST_F(RecentOpen, AnItemOpensItsFileAfterTheSaveQuestion) {
  const std::string older = Present("older.bmp");
  Present("newer.kwl");
  // The second item is the second newest entry, here index 0 of two.
  EXPECT_EQ(1, OpenRecentLayout(List, 57617, Steps));
  EXPECT_EQ(Calls, (std::vector<std::string>{"save", "forget", "open " + older}));
  EXPECT_TRUE(Ui.Shown().empty());
  // The stub records nothing, so opening leaves the list at two entries.
  EXPECT_EQ(1, List.GetHighestUsed());
}

TEST_F(RecentOpen, NothingOpens) {
  Present("a.bmp");
  struct TCase {
    const char* What;
    bool Ready;
    int Id;
    std::string Active;
    bool Save;
    std::vector<std::string> Calls;
  };
  // Each row spoils one condition for opening a.bmp. The active document is recognised although
  // its name is spelt in another case. A refused save ends the sequence before the changes are
  // forgotten.
  const std::vector<TCase> cases = {
      {"before start-up ends", false, 57616, "", true, {}},
      {"no entry for the id", true, 57617, "", true, {}},
      {"outside the range", true, 57615, "", true, {}},
      {"the active document", true, 57616, Folder.File("A.BMP"), true, {}},
      {"the save refused", true, 57616, "", false, {"save"}},
  };
  for (const TCase& c : cases) {
    Calls.clear();
    Steps.Ready = c.Ready;
    Steps.ActiveDocPath = c.Active;
    SaveAnswer = c.Save;
    EXPECT_EQ(0, OpenRecentLayout(List, c.Id, Steps)) << c.What;
    EXPECT_EQ(c.Calls, Calls) << c.What;
    EXPECT_EQ(0, List.GetHighestUsed()) << c.What;
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(RecentOpen, AVanishedFileIsReportedOnceAndLeavesTheList) {
  const std::string kept = Present("kept.bmp");
  // Quotes and a '%' of the path's own go into the message untouched.
  const std::string gone = Absent("gone 100%s 'x'.bmp");
  Present("newest.bmp");
  Ui.Answer(IDOK);
  // The list holds kept, gone and newest, so the second item is index 1. The missing file is
  // noticed before the save question, hence only the menu is updated.
  EXPECT_EQ(0, OpenRecentLayout(List, 57617, Steps));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("File not found: '" + gone + "'", Ui.Shown()[0].Text);
  EXPECT_EQ("Error", Ui.Shown()[0].Caption);
  EXPECT_EQ(Calls, (std::vector<std::string>{"menu"}));
  EXPECT_EQ(1, List.GetHighestUsed());
  EXPECT_EQ(kept, List.Entries[0].Path);
  // The same item now stands for the next older document.
  Calls.clear();
  // With the vanished entry out, the same id leads to index 0.
  EXPECT_EQ(1, OpenRecentLayout(List, 57617, Steps));
  EXPECT_EQ(Calls, (std::vector<std::string>{"save", "forget", "open " + kept}));
}

TEST_F(RecentOpen, AVanishedUntitledDocumentGoesSilentlyAndTheNextIsTried) {
  const std::string older = Present("older.bmp");
  // These entries are written directly above older.bmp at index 0, and no files are made for them.
  // newest.bmp then takes index 3.
  List.Entries[1] = {-1, Folder.File("Untitled.kwl")};
  List.Entries[2] = {-1, Folder.File("untitled.bmp")};
  Present("newest.bmp");
  // The id first stands for index 2, untitled.bmp. As both untitled entries leave, its place falls
  // to older.bmp at index 0. The menu is updated once, after the opening.
  EXPECT_EQ(1, OpenRecentLayout(List, 57617, Steps));
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(Calls, (std::vector<std::string>{"save", "forget", "open " + older, "menu"}));
  EXPECT_EQ(1, List.GetHighestUsed());
}

TEST(RecentOpenText, TheMessageHoldsThePathAsItIs) {
  EXPECT_EQ("File not found: '/a/%d %s \"b\".bmp'", FileNotFoundText("/a/%d %s \"b\".bmp"));
}

}  // namespace
