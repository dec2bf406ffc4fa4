// Whether a file exists, kept while a folder watch reports no change in its folder, and asked
// of the file system without a watch or for a folder the watch cannot follow.

#include "common/files/file_presence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "support/temp_folder.h"

namespace {

// A watch whose changes the test makes; it follows only the folders it is told to.
class TScriptedFolderWatch final : public IFolderWatch {
 public:
  TScriptedFolderWatch() : Before(gFolderWatch) { gFolderWatch = this; }
  ~TScriptedFolderWatch() override {
    gFolderWatch = Before;
    ForgetKeptFiles();
  }
  bool Follow(const std::string& folder) override {
    Asked.insert(folder);
    return Followable.count(folder) != 0;
  }
  int64_t ChangeCount() override { return Changes; }

  std::set<std::string> Followable, Asked;
  int64_t Changes = 0;

 private:
  IFolderWatch* Before;
};

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

}  // namespace

TEST(FilePresence, WithoutAWatchEveryQuestionGoesToTheFileSystem) {
  TTempFolder dir;
  const std::string file = dir.File("imgus.kwv");
  EXPECT_FALSE(FileExistsKept(file));
  Touch(file);
  EXPECT_TRUE(FileExistsKept(file));
  std::remove(file.c_str());
  EXPECT_FALSE(FileExistsKept(file));
  EXPECT_FALSE(FileExistsKept(""));
}

TEST(FilePresence, AnAnswerIsKeptUntilTheFollowedFolderChanges) {
  TTempFolder dir;
  TScriptedFolderWatch watch;
  watch.Followable.insert(dir.Path);
  const std::string file = dir.File("imgu00l.kwv");
  EXPECT_FALSE(FileExistsKept(file));
  EXPECT_EQ(watch.Asked.count(dir.Path), 1u);
  Touch(file);
  // No change notice yet: the kept answer stands.
  EXPECT_FALSE(FileExistsKept(file));
  ++watch.Changes;
  EXPECT_TRUE(FileExistsKept(file));
  std::remove(file.c_str());
  EXPECT_TRUE(FileExistsKept(file));
  ++watch.Changes;
  EXPECT_FALSE(FileExistsKept(file));
}

TEST(FilePresence, AFolderTheWatchCannotFollowIsAskedEveryTime) {
  TTempFolder dir;
  TScriptedFolderWatch watch;
  const std::string file = dir.File("layout.psd");
  EXPECT_FALSE(FileExistsKept(file));
  Touch(file);
  EXPECT_TRUE(FileExistsKept(file));
  std::remove(file.c_str());
  EXPECT_FALSE(FileExistsKept(file));
}

TEST(FilePresence, AnotherWatchDoesNotTakeTheAnswersOfTheFirst) {
  TTempFolder dir;
  const std::string file = dir.File("imgus.kwv");
  auto first = std::make_unique<TScriptedFolderWatch>();
  first->Followable.insert(dir.Path);
  EXPECT_FALSE(FileExistsKept(file));
  Touch(file);
  TScriptedFolderWatch second;
  second.Followable.insert(dir.Path);
  EXPECT_TRUE(FileExistsKept(file));
}
