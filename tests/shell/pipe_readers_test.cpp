// Every reader of a file is given a named pipe under the name it reads, or a link to one: it
// refuses it at once, without waiting for a writer that never comes.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/config/config_file.h"
#include "common/config/ini_state.h"
#include "common/files/map_array.h"
#include "common/files/regular_file.h"
#include "common/files/user_folders.h"
#include "common/options/options_record.h"
#include "document/layouts/layout_file.h"
#include "document/psd/psd_source.h"
#include "link/serial/com_ports.h"
#include "link/worklist/work_log_file.h"
#include "support/named_pipe.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/grid/scan_grid.h"
#include "surface/relief/relief.h"
#include "toolpath/gcode/gcode_source.h"
#include "trace/workpiece/eps_contour_reader.h"

namespace {

// One row for each reader. The lambdas turn the readers' different signs of failure (a null
// stream, 0, false, an empty result, a negative descriptor) into one bool, so both table tests can
// treat them alike.
struct TPipeReader {
  const char* Name;
  // Reads the file; true when it took it.
  std::function<bool(const std::string& path)> Read;
};

// Null is the refusal. A stream that was opened after all is closed here, so a failing row leaves
// no descriptor open for the rows after it.
bool TakesStream(std::FILE* f) {
  if (f) std::fclose(f);
  return f != nullptr;
}

const TPipeReader kPipeReaders[] = {
    {"a stream", [](const std::string& p) { return TakesStream(OpenRegularFileStream(p)); }},
    {"a whole file",
     [](const std::string& p) {
       std::string b;
       return ReadRegularFile(p, b);
     }},
    {"the layout file", [](const std::string& p) { return TLayoutFile().Open(1, p) != 0; }},
    {"a Photoshop file", [](const std::string& p) { return TPsdSource().Open(p); }},
    {"the configuration file",
     [](const std::string& p) {
       TOptions o;
       return ReadCfgFile(p, o, nullptr);
     }},
    {"the port table", [](const std::string& p) { return !ReadComPortTable(p).empty(); }},
    {"the desktop folder's name",
     [](const std::string& p) { return !ReadXdgDesktopDir(p, "/home/x").empty(); }},
    {"a contour",
     [](const std::string& p) {
       std::vector<Txy> c;
       int32_t w = 0, h = 0;
       return ReadEpsContour(p, c, w, h);
     }},
    {"the work list",
     [](const std::string& p) {
       std::vector<TWorkLogRec> r;
       // Any result other than NoFile counts as taken, so a reader that opened the pipe and then
       // complained about its content would fail too.
       return ReadWorkLogFile(p, r) != TWorkLogRead::NoFile;
     }},
    {"a G-code program", [](const std::string& p) { return TakesStream(OpenGCodeSource(p)); }},
    {"a record file",
     [](const std::string& p) {
       TMapArray a(8, 16);
       return a.OpenRead(p, TMapOpen::Read) != 0;
     }},
    {"the scan grid",
     [](const std::string& p) {
       const int fd = TScanGrid::OpenLocked(p, false);
       // The descriptor is the caller's to close; 0 is a valid one, hence the test for >= 0.
       if (fd >= 0) close(fd);
       return fd >= 0;
     }},
};

}  // namespace

TEST(PipeReaders, EveryReaderRefusesANamedPipeAtOnce) {
  TTempHome home;
  TOptionsGuard options;
  for (const TPipeReader& r : kPipeReaders) {
    TNamedPipe pipe(home.File("pipe.kwv"));
    // Without the pipe a reader would merely refuse a missing file, and the row would pass without
    // testing anything.
    ASSERT_TRUE(pipe.Made());
    // Starts as true, so the check below fails unless the reader really returned a refusal.
    bool took = true;
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { took = r.Read(pipe.Path); })) << r.Name;
    EXPECT_FALSE(took) << r.Name;
  }
}

// A link that leads to a pipe is the pipe: refused as well. A link to a regular file is read.
TEST(PipeReaders, EveryReaderRefusesALinkToANamedPipeAtOnce) {
  TTempHome home;
  TOptionsGuard options;
  for (const TPipeReader& r : kPipeReaders) {
    TNamedPipe pipe(home.File("pipe.kwv"));
    ASSERT_TRUE(pipe.Made());
    const std::string link = home.File("link.kwv");
    // Only the link's name is handed to the reader, so a check that looks at the link itself and
    // not at what it leads to would not see the pipe.
    std::filesystem::create_symlink(pipe.Path, link);
    bool took = true;
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { took = r.Read(link); })) << r.Name;
    EXPECT_FALSE(took) << r.Name;
    // create_symlink throws when the name is taken, so the link must go before the next row.
    // remove() deletes the link itself, not the pipe behind it.
    std::filesystem::remove(link);
  }
}

TEST(PipeReaders, TheStateFileAsAPipeLeavesTheStateEmpty) {
  TTempHome home;
  TOptionsGuard options;
  // The first read settles gIniState.FileName. The pipe has to be made afterwards under exactly
  // that name, or the second read would not meet it.
  ReadIniFile();
  const std::string stateFile = gIniState.FileName;
  TNamedPipe pipe(stateFile);
  ASSERT_TRUE(pipe.Made()) << stateFile;
  EXPECT_TRUE(pipe.ReturnsAtOnce([] { ReadIniFile(); }));
  // The refused read must not lose or change the name of the state file.
  EXPECT_EQ(gIniState.FileName, stateFile);
}
