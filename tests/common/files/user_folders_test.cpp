/*
 * Checks where the program finds its folders: the last visited one, the desktop, the home folder
 * and its own executable. TTempHome gives each folder test a home of its own, and TScopedEnv
 * changes single variables and puts them back. The desktop is tested in two layers, first the
 * parser of user-dirs.dirs on written texts, then GetDesktopDir, which finds that file through the
 * environment and falls back to Desktop in the home folder.
 */
#include "common/files/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/files/data_folder.h"
#include "support/temp_home.h"
#include "support/fake_main_frame.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Sets or clears an environment variable for one test.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const char* value) : Name(name) {
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) Old = old;
    // A null value clears the variable, which is not the same as setting it to an empty string.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Two of these on one variable restore correctly because locals are destroyed in reverse order:
  // the inner one puts back the outer one's value, then the outer one the original.
  ~TScopedEnv() {
    if (Old)
      setenv(Name, Old->c_str(), 1);
    else
      unsetenv(Name);
  }

 private:
  // Kept as a pointer, so the name must outlive the object; the tests pass literals.
  const char* Name;
  // Empty when the variable was not set, so that the destructor removes it again.
  std::optional<std::string> Old;
};

}  // namespace

TEST(UserFolders, LastVisitedFolderOrDataFolder) {
  TTempHome tmp;
  EXPECT_EQ(GetLastVisitedDir("a.kwl"), GetDataPath("a.kwl"));
  SetLastVisitedDir("/srv/stone");
  EXPECT_EQ(GetLastVisitedDir("a.kwl"), "/srv/stone/a.kwl");
  SetLastVisitedDir("/srv/stone/");
  EXPECT_EQ(GetLastVisitedDir("a.kwl"), "/srv/stone/a.kwl");
  // An empty folder forgets the visited one, and names go to the data folder again.
  SetLastVisitedDir("");
  EXPECT_EQ(GetLastVisitedDir("a.kwl"), tmp.Path + "/vorblen/a.kwl");
}

TEST(UserFolders, XdgDesktopEntry) {
  TTempHome tmp;
  const std::string file = tmp.Path + "/user-dirs.dirs";
  const std::string home = "/home/ann";
  // The value must be in closed double quotes and be absolute or start with $HOME as a whole word,
  // so "$HOMEX/desk" gives nothing. Backslash escapes are undone, a closing '/' is dropped and the
  // last of several entries wins. Broken, binary or overlong input gives an empty string.
  struct {
    std::string text;
    const char* desktop;
  } cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/ann/Desktop"},
      {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Dl\"\n  XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n",
       "/home/ann/Рабочий стол"},
      {"XDG_DESKTOP_DIR=\"/data/desk/\"\r\n", "/data/desk"},
      {"XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"\"\n", "/home/ann/My \"Desk\""},
      {"XDG_DESKTOP_DIR=\"$HOME\"\n", "/home/ann"},
      {"XDG_DESKTOP_DIR=\"/a\"\nXDG_DESKTOP_DIR=\"/b\"\n", "/b"},
      {"XDG_DESKTOP_DIR=\"relative/desk\"\n", ""},
      {"XDG_DESKTOP_DIR=\"$HOMEX/desk\"\n", ""},
      {"XDG_DESKTOP_DIR=$HOME/Desktop\n", ""},
      {"XDG_DESKTOP_DIR=\"$HOME/Desk", ""},
      {"XDG_DESKTOP_DIR=\"$HOME/Desk\\", ""},
      {"XDG_DESKTOP_DIR_OLD=\"/old\"\n", ""},
      {"XDG_DESKTOP_DIR=\"\"\n", ""},
      {std::string("\x7f" "ELF\0\x01\x02\xff\n", 9), ""},
      {"XDG_DESKTOP_DIR=\"/" + std::string(100000, 'a') + "\"\n", ""},
      {"", ""},
  };
  for (auto& c : cases) {
    WriteFile(file, c.text);
    EXPECT_EQ(ReadXdgDesktopDir(file, home), c.desktop) << c.text.substr(0, 60);
  }
  WriteFile(file, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
  // With no home folder to put in, an entry that uses $HOME gives nothing, not "/Desktop".
  EXPECT_EQ(ReadXdgDesktopDir(file, ""), "");
  EXPECT_EQ(ReadXdgDesktopDir(tmp.Path + "/missing.dirs", home), "");
}

TEST(UserFolders, DesktopNeedsAMainFrame) {
  TTempHome tmp;
  TScopedEnv config("XDG_CONFIG_HOME", (tmp.Path + "/conf").c_str());
  // Without a main frame the answer is empty, even though a home folder exists.
  EXPECT_EQ(GetDesktopDir(), "");

  TFakeMainFrame frame;
  EXPECT_EQ(GetDesktopDir(), tmp.Path + "/Desktop");  // no user-dirs.dirs
  fs::create_directories(tmp.Path + "/conf");
  WriteFile(tmp.Path + "/conf/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
  EXPECT_EQ(GetDesktopDir(), tmp.Path + "/Schreibtisch");

  // Without XDG_CONFIG_HOME the file is looked for in ~/.config.
  TScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
  EXPECT_EQ(GetDesktopDir(), tmp.Path + "/Desktop");
  fs::create_directories(tmp.Path + "/.config");
  WriteFile(tmp.Path + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"/srv/desk\"\n");
  EXPECT_EQ(GetDesktopDir(), "/srv/desk");
}

TEST(UserFolders, ProgramPathAndHome) {
  std::string exe = GetExePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe[0], '/');
  EXPECT_EQ(fs::path(exe).filename(), "vorblen_core_tests");

  TScopedEnv relative("HOME", "not/absolute");
  // A relative HOME must not be handed on; the result is either empty or an absolute path found
  // some other way.
  std::string home = GetHomeDir();
  EXPECT_TRUE(home.empty() || home[0] == '/') << home;
}
