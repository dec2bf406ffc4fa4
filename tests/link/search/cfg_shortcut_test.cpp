/*
 * Checks the desktop shortcuts that start the program with a numbered configuration: creating,
 * checking and deleting them. CreateCfgShortcut writes a .desktop file at CfgShortcutPath, with
 * this program and its -cfgN switch as the command and the data folder as the working folder.
 * CheckCfgShortcut reads that file back and returns 1 when it still matches; whether a file is
 * there at all is reported separately through an optional pointer. The tests work in a temporary
 * home, and most damage a good shortcut by hand between the two calls.
 */
#include "link/search/cfg_shortcut.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/files/data_folder.h"
#include "common/files/user_folders.h"
#include "link/search/desktop_entry.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/temp_home.h"

namespace {

// Truncating matters because the same file is rewritten with shorter texts. The temporary stream
// closes at the end of the statement, so the next check reads the complete file.
void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Changes the first match only. A pattern that is not found fails here, since an unedited text
// would still be a valid shortcut; the assertion leaves only this helper, not the calling test.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

class CfgShortcutTest : public ::testing::Test {
 protected:
  TTempHome Home;
  // Not used by name, but needed: without a frame CfgShortcutPath is empty and nothing is created,
  // as the last test shows.
  TFakeMainFrame Frame;
};

TEST_F(CfgShortcutTest, TheShortcutOfAConfigurationStartsThisProgramWithItsSwitchInTheDataFolder) {
  EXPECT_EQ(CfgShortcutName(3), "Vorblen 12.2(3)");
  const std::string path = CfgShortcutPath(3);
  EXPECT_EQ(path, Home.Path + "/Desktop/Vorblen 12.2(3).desktop");
  ASSERT_EQ(CreateCfgShortcut(3), 1);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  const auto keys = ParseDesktopEntry(ReadText(path));
  ASSERT_TRUE(keys.has_value());
  // Comparing the split arguments rather than the raw line keeps the test independent of how the
  // program's path is quoted.
  EXPECT_EQ(SplitExecLine(keys->at("Exec")), (std::vector<std::string>{GetExePath(), "-cfg3"}));
  EXPECT_EQ(keys->at("Path"), GetDataPath(""));
  bool exists = false;
  EXPECT_EQ(CheckCfgShortcut(3, &exists), 1);
  EXPECT_TRUE(exists);
}

TEST_F(CfgShortcutTest, TheDesktopFolderOfTheUserDirectoriesIsUsed) {
  std::filesystem::create_directories(Home.Path + "/.config");
  // The test does not make this folder itself, and $HOME has to be expanded for the shortcut to
  // land in it.
  WriteAll(Home.Path + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Arbeitsfläche\"\n");
  ASSERT_EQ(CreateCfgShortcut(5), 1);
  EXPECT_TRUE(std::filesystem::exists(Home.Path + "/Arbeitsfläche/Vorblen 12.2(5).desktop"));
  EXPECT_EQ(CheckCfgShortcut(5), 1);
}

TEST_F(CfgShortcutTest, AnEditedShortcutExistsButIsNotValid) {
  ASSERT_EQ(CreateCfgShortcut(3), 1);
  const std::string path = CfgShortcutPath(3);
  const std::string good = ReadText(path);
  // Putting X- before a key hides it while the line stays well formed, so those cases test a
  // missing key and not a broken file.
  const struct {
    const char* Name;
    std::string From, To;
  } edits[] = {
      {"another switch", " -cfg3", " -cfg4"},
      {"another program", "Exec=/", "Exec=/usr/bin/other /"},
      {"a switch in other case", " -cfg3", " -CFG3"},
      {"another folder", "Path=/", "Path=/tmp/"},
      {"no type", "Type=Application\n", ""},
      {"no working folder", "Path=", "X-Path="},
      {"no command", "Exec=", "X-Exec="},
      {"a field code", " -cfg3", " -cfg3 %f"},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.Name);
    std::string text = good;
    Replace(text, e.From, e.To);
    WriteAll(path, text);
    // Starts as the opposite of what is expected, so the true must come from the call.
    bool exists = false;
    EXPECT_EQ(CheckCfgShortcut(3, &exists), 0);
    EXPECT_TRUE(exists);
  }
}

TEST_F(CfgShortcutTest, MalformedOrMissingShortcutsAreNotValidAndNeverCrash) {
  ASSERT_EQ(CreateCfgShortcut(2), 1);
  const std::string path = CfgShortcutPath(2);
  const std::string good = ReadText(path);
  bool exists = true;
  EXPECT_EQ(CheckCfgShortcut(9, &exists), 0);
  EXPECT_FALSE(exists);
  // Every cut before the working folder is whole leaves a key out or cut short.
  const size_t whole = good.find("\nTerminal=");
  ASSERT_NE(whole, std::string::npos);
  // The longest cut still lacks the last character of the Path line, so even a folder that is one
  // character short must be refused.
  for (size_t n = 0; n < whole; ++n) {
    WriteAll(path, good.substr(0, n));
    EXPECT_EQ(CheckCfgShortcut(2), 0) << n;
  }
  // In turn: a quote that is never closed, an entry without a working folder, and a long text with
  // no group at all.
  for (const std::string& text :
       {std::string("[Desktop Entry]\nExec=\"") + GetExePath() + " -cfg2\nPath=" + GetDataPath(""),
        std::string("[Desktop Entry]\nType=Application\nExec=") + GetExePath() + " -cfg2\n",
        std::string(200000, 'x')}) {
    WriteAll(path, text);
    EXPECT_EQ(CheckCfgShortcut(2, &exists), 0);
  }
  std::filesystem::remove(path);
  // A folder of the same name takes the shortcut's place; it must not be reported as an existing
  // shortcut.
  std::filesystem::create_directory(path);
  EXPECT_EQ(CheckCfgShortcut(2, &exists), 0);
  EXPECT_FALSE(exists);
}

TEST_F(CfgShortcutTest, DeletingRemovesOnlyThatShortcutAndAMissingOneIsNoError) {
  ASSERT_EQ(CreateCfgShortcut(1), 1);
  ASSERT_EQ(CreateCfgShortcut(2), 1);
  DeleteCfgShortcut(1);
  // Number 7 was never created, so this call must pass quietly and leave number 2 valid.
  DeleteCfgShortcut(7);
  EXPECT_FALSE(std::filesystem::exists(CfgShortcutPath(1)));
  EXPECT_EQ(CheckCfgShortcut(2), 1);
}

TEST(CfgShortcutNoFrameTest, WithoutADesktopFolderNothingIsMade) {
  TTempHome home;
  EXPECT_EQ(CfgShortcutPath(1), "");
  EXPECT_EQ(CreateCfgShortcut(1), 0);
  EXPECT_EQ(CheckCfgShortcut(1), 0);
}

}  // namespace
