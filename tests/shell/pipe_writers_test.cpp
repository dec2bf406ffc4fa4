// Every file the program makes or rewrites of its own is given a named pipe, and a link to a
// file elsewhere, in its place. A pipe is refused at once, never waited on for a reader and
// never replaced; a link is refused where the file is opened in place (the log, the lock, a
// working picture: the link may lead anywhere) and kept, its target rewritten, where the file
// is rewritten whole (the configuration and the state).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/config/config_file.h"
#include "common/config/config_sections.h"
#include "common/config/ini_state.h"
#include "common/files/file_lock.h"
#include "common/log/log.h"
#include "common/options/options_record.h"
#include "raster/pictures/img_file.h"
#include "support/file_contents.h"
#include "support/named_pipe.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"

namespace {

struct TOwnFileWriter {
  const char* Name;
  // Writes or opens the file for writing; true when it did.
  std::function<bool(const std::string& path)> Write;
  // Whether a link in the file's place is written through (kept, its target rewritten).
  bool ThroughLink;
  // Whether a failure shows a message (the user is told what was not saved). The state file is
  // written on many small occasions and fails silently; the start-up's check of the data folder
  // has told the user when nothing can be saved there.
  bool Says;
};

const TOwnFileWriter kOwnFileWriters[] = {
    {"the log",
     [](const std::string& p) {
       TWorkLog log;
       return log.OpenLogFile(p, true);
     },
     false, false},
    {"the lock file", [](const std::string& p) { return TFileLock(p).Held(); }, false, false},
    {"a working picture", [](const std::string& p) { return TImgFile::Create(p) != nullptr; },
     false, false},
    {"the configuration",
     [](const std::string& p) { return WriteCfgFile(p, TOptions(), CFG_ALL_SECTIONS); }, true,
     true},
    {"the state file",
     [](const std::string& p) {
       gIniState.FileName = p;
       return WriteIniFile();
     },
     true, false},
};

class OwnFileWriters : public ::testing::Test {
 protected:
  void TearDown() override { gIniState.Reset(); }
  TTempHome Home;
  TOptionsGuard Options;
};

}  // namespace

TEST_F(OwnFileWriters, APipeInTheFilesPlaceIsRefusedAtOnceAndKept) {
  for (const TOwnFileWriter& w : kOwnFileWriters) {
    TScriptedUi ui;
    if (w.Says) ui.Answer(IDOK);
    TNamedPipe pipe(Home.File("pipe.kwv"));
    ASSERT_TRUE(pipe.Made());
    bool wrote = true;
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { wrote = w.Write(pipe.Path); })) << w.Name;
    EXPECT_FALSE(wrote) << w.Name;
    EXPECT_TRUE(std::filesystem::is_fifo(pipe.Path)) << w.Name;
    ASSERT_EQ(ui.Shown().size(), w.Says ? 1u : 0u) << w.Name;
    if (w.Says) {
      EXPECT_NE(ui.Shown()[0].Text.find("The file \"" + pipe.Path +
                                        "\" cannot be written: Invalid argument."),
                std::string::npos)
          << w.Name;
    }
  }
}

TEST_F(OwnFileWriters, ALinkInTheFilesPlaceIsKeptAndOnlyWrittenThroughWhereSafe) {
  for (const TOwnFileWriter& w : kOwnFileWriters) {
    TScriptedUi ui;
    const std::string target = Home.File("elsewhere.kwv");
    const std::string link = Home.File("link.kwv");
    ASSERT_TRUE(WriteText(target, "kept"));
    std::filesystem::create_symlink(target, link);
    EXPECT_EQ(w.Write(link), w.ThroughLink) << w.Name;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << w.Name;
    EXPECT_EQ(ReadText(target) != "kept", w.ThroughLink) << w.Name;
    EXPECT_TRUE(ui.Shown().empty()) << w.Name;
    std::filesystem::remove(link);
    std::filesystem::remove(target);
  }
}
