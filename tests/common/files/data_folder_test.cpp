#include "common/files/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

bool IsDir(const std::string& path) { return fs::is_directory(path); }

}  // namespace

TEST(DataFolder, FirstExistingFolderElseCreatedInHome) {
  TTempHome tmp;
  const std::string home = tmp.Path + "/home";
  const std::string prog = tmp.Path + "/opt/vorblen-bin";
  fs::create_directories(home);
  fs::create_directories(prog);

  // Neither exists: made in the home folder.
  EXPECT_EQ(FindDataFolderIn(home, prog), home + "/vorblen/");
  EXPECT_TRUE(IsDir(home + "/vorblen"));
  EXPECT_FALSE(fs::exists(prog + "/vorblen"));

  // Both exist: the home folder's comes first.
  fs::create_directory(prog + "/vorblen");
  EXPECT_EQ(FindDataFolderIn(home + "/", prog + "/"), home + "/vorblen/");

  // Only the program's folder has one.
  fs::remove(home + "/vorblen");
  EXPECT_EQ(FindDataFolderIn(home, prog), prog + "/vorblen/");
  EXPECT_FALSE(fs::exists(home + "/vorblen"));
}

TEST(DataFolder, TheProgramFileItselfIsNoDataFolder) {
  TTempHome tmp;
  const std::string home = tmp.Path + "/home";
  const std::string prog = tmp.Path + "/bin";
  fs::create_directories(home);
  fs::create_directories(prog);
  std::ofstream(prog + "/vorblen") << "program";
  EXPECT_EQ(FindDataFolderIn(home, prog), home + "/vorblen/");
  EXPECT_TRUE(IsDir(home + "/vorblen"));
}

TEST(DataFolder, RelativeOrMissingFoldersArePassedOver) {
  TTempHome tmp;
  const std::string prog = tmp.Path + "/bin";
  fs::create_directories(prog);
  EXPECT_EQ(FindDataFolderIn("", ""), "");
  EXPECT_EQ(FindDataFolderIn("relative/home", ""), "");
  // Without a usable home the folder is made beside the program.
  EXPECT_EQ(FindDataFolderIn("relative/home", prog), prog + "/vorblen/");
  EXPECT_TRUE(IsDir(prog + "/vorblen"));
  EXPECT_FALSE(fs::exists("relative"));
}

TEST(DataFolder, RemovableMediaPaths) {
  struct {
    const char* path;
    bool removable;
  } cases[] = {
      {"/media/usb/vorblen/vorblen", true}, {"/run/media/ann/STICK/vorblen", true},
      {"/opt/vorblen/vorblen", false},      {"/home/ann/media/vorblen", false},
      {"/mediaextra/vorblen", false},       {"", false},
  };
  for (auto& c : cases) EXPECT_EQ(IsRemovableMediaPath(c.path), c.removable) << c.path;
}

TEST(DataFolder, FoundOnceAndAbsolute) {
  TTempHome tmp;
  TScriptedUi ui;  // the test program does not run from removable media: no warning
  const std::string expected = tmp.Path + "/vorblen/";
  EXPECT_EQ(GetDataPath(""), expected);
  EXPECT_EQ(GetDataPath("cfg122a1.kwv"), expected + "cfg122a1.kwv");
  EXPECT_TRUE(IsDir(expected));

  // Fixed for the rest of the run, whatever the environment does later.
  setenv("HOME", "/nonexistent-home", 1);
  EXPECT_EQ(GetDataPath("x"), expected + "x");
  ResetDataFolder();
  EXPECT_EQ(GetDataPath(""), "/nonexistent-home/vorblen/");
  EXPECT_TRUE(ui.Shown().empty());
}
