/*
 * Checks the probe of the data folder and the one warning that follows when it can't be made or
 * written to. Two pieces of state outlast a single call: the folder once found, and the fact that
 * a fault was reported. Tests therefore reset both before they point HOME elsewhere. The reported
 * folder also decides whether a failed configuration write shows a message of its own.
 */
#include "common/files/data_folder_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/config/config_file.h"
#include "common/config/config_sections.h"
#include "common/files/data_folder.h"
#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace fs = std::filesystem;

namespace {

// Both fault texts end with this paragraph.
const std::string kNotSaved =
    "Vorblen runs, but its configuration, the state of its windows, its log and the working "
    "copies of pictures cannot be saved until this is mended.";

class DataFolderCheck : public ::testing::Test {
 protected:
  // The report state lives outside the fixture, so it is cleared at both ends and no test inherits
  // another's report.
  DataFolderCheck() { ResetDataFolderReport(); }
  ~DataFolderCheck() override { ResetDataFolderReport(); }
  // HOME names the folder; the data folder is found again.
  void UseHome(const std::string& home) {
    // Changing HOME alone has no effect once the folder has been found; the reset makes the next
    // call look again.
    setenv("HOME", home.c_str(), 1);
    ResetDataFolder();
  }

  TTempHome Home;
  TOptionsGuard Options;
};

}  // namespace

TEST_F(DataFolderCheck, AFolderThatTakesFilesIsNoFault) {
  TScriptedUi ui;
  const TDataFolderCheck check = CheckDataFolder();
  EXPECT_EQ(check.Fault, TDataFolderFault::None);
  EXPECT_EQ(check.Folder, Home.Path + "/vorblen/");
  EXPECT_FALSE(ReportDataFolderFault());
  EXPECT_TRUE(ui.Shown().empty());
  // The check leaves nothing behind.
  EXPECT_TRUE(fs::is_empty(Home.Path + "/vorblen"));
}

TEST_F(DataFolderCheck, AFolderThatCannotBeMadeIsToldOnceAndTheProgramGoesOn) {
  // Only the last folder of the path is made, so a missing HOME gives ENOENT, while a plain file
  // of the same name gives EEXIST.
  const struct {
    const char* what;
    std::string home;
    int error;
  } cases[] = {
      {"HOME names no folder", Home.Path + "/missing", ENOENT},
      {"a file stands where the folder should be", Home.Path + "/file-home", EEXIST},
  };
  fs::create_directory(Home.Path + "/file-home");
  std::ofstream(Home.Path + "/file-home/vorblen") << "not a folder";
  for (const auto& c : cases) {
    // Stands for a new run. Without it the second case would count as already reported.
    ResetDataFolderReport();
    UseHome(c.home);
    const std::string folder = c.home + "/vorblen/";
    const TDataFolderCheck check = CheckDataFolder();
    EXPECT_EQ(check.Fault, TDataFolderFault::CannotMake) << c.what;
    EXPECT_EQ(check.Folder, folder) << c.what;
    EXPECT_EQ(check.Error, c.error) << c.what;

    TScriptedUi ui;
    ui.Answer(IDOK);
    EXPECT_TRUE(ReportDataFolderFault()) << c.what;
    // The fault is still there, but false now says that no message was shown.
    EXPECT_FALSE(ReportDataFolderFault()) << c.what << ": once per run";
    ASSERT_EQ(ui.Shown().size(), 1u) << c.what;
    EXPECT_EQ(ui.Shown()[0].Text, "The data folder \"" + folder +
                                      "\" cannot be made: " + std::strerror(c.error) + ".\n" +
                                      kNotSaved);
    EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
    EXPECT_EQ(ui.Shown()[0].Flags, MB_OK | MB_ICONWARNING);

    // The configuration written at exit fails there without a second message.
    EXPECT_TRUE(IsInReportedDataFolder(folder + "cfg122a1.kwv"));
    // The write fails, yet the count stays at one because the file lies in the folder already
    // reported.
    EXPECT_FALSE(WriteCfgFile(folder + "cfg122a1.kwv", XOptions, CFG_ALL_SECTIONS));
    EXPECT_EQ(ui.Shown().size(), 1u) << c.what;
  }
  // The last case left file-home/vorblen as the reported folder. Only files directly in it count,
  // not those in a subfolder.
  EXPECT_FALSE(IsInReportedDataFolder(Home.Path + "/file-home/vorblen/sub/cfg122a1.kwv"));
  EXPECT_FALSE(IsInReportedDataFolder(Home.Path + "/elsewhere/cfg122a1.kwv"));
}

TEST_F(DataFolderCheck, AFolderWithoutWriteAccessSpeaksTheConfigurationWritersWords) {
  // Filled in by hand, so the wording can be checked without a read-only file system.
  const TDataFolderCheck check{TDataFolderFault::CannotWrite, "/srv/vorblen/", EROFS};
  EXPECT_EQ(DataFolderFaultText(check),
            "Error writing config file. Vorblen folder should not be read only.\n\n"
            "No file can be written in the data folder \"/srv/vorblen/\": " +
                std::string(std::strerror(EROFS)) + ".\n" + kNotSaved);
  EXPECT_EQ(DataFolderFaultText(TDataFolderCheck{}), "");

  // A read-only folder; the superuser writes there all the same.
  const std::string folder = GetDataPath("");
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // Write access is given back right after the check, before any expectation, so the folder does
  // not stay locked.
  const TDataFolderCheck now = CheckDataFolder();
  ::chmod(folder.c_str(), 0755);
  if (::geteuid() == 0) {
    EXPECT_EQ(now.Fault, TDataFolderFault::None);
  } else {
    EXPECT_EQ(now.Fault, TDataFolderFault::CannotWrite);
    EXPECT_EQ(now.Error, EACCES);
  }
}
