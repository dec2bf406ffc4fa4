/*
 * Checks the names built from the program version and the configuration number, for configuration
 * files, other per-configuration files and the window title. ChooseConfiguration sets the running
 * number from the switches, and the naming functions follow it from then on. That number is global
 * state, so tests that depend on it use the CfgFileNames fixture.
 */
#include "common/config/config_file_names.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/log_sink_recorder.h"
#include "common/log/log_sink.h"

namespace {

class CfgFileNames : public ::testing::Test {
 protected:
  // Reset before and after, so a number chosen in one test cannot reach another.
  void SetUp() override { ResetCfgFileName(); }
  void TearDown() override { ResetCfgFileName(); }

  TLogSinkRecorder Log;
};

// MakeCfgFileName changes the string in place; this wrapper returns it instead. The default of -1
// stands for the running configuration.
std::string Named(std::string path, int cfg = -1) {
  MakeCfgFileName(path, cfg);
  return path;
}

}  // namespace

TEST(CfgVersion, TextTagAndPattern) {
  EXPECT_EQ(GetVersionText(), "12.2A");
  EXPECT_EQ(GetVersionTag(), "122a");
  EXPECT_EQ(GetCfgNamePattern(), "cfg122a%d.kwv");
  // In these cases the tag goes right before the number or percent sign, and a text with neither
  // stays as it is.
  EXPECT_EQ(InsertVersionTag("cfg%d.kwv"), "cfg122a%d.kwv");
  EXPECT_EQ(InsertVersionTag("cfg3"), "cfg122a3");
  EXPECT_EQ(InsertVersionTag("abc"), "abc");
  EXPECT_EQ(InsertVersionTag(""), "");
  EXPECT_EQ(InsertVersionTag("%s.bmp"), "122a%s.bmp");
}

// A name that does not end in digits once .kwv is removed gives -1. One that does, but has another
// lead, another version or a number above 15, falls back to 1. Case and leading zeros do not
// matter.
TEST(CfgNumber, OfNamesAndSwitchTexts) {
  struct {
    const char* name;
    int number;
  } cases[] = {
      {"cfg122a3.kwv", 3},   {"cfg3", 3},           {"notes.txt", -1},
      {"cfg122a20.kwv", 1},  {"cfg122a0.kwv", 0},   {"CFG122A15.KWV", 15},
      {"cfg122a16.kwv", 1},  {"x7", 1},             {"x122a7.kwv", 1},
      {"cfg122b3.kwv", 1},   {"cfg122a%d.kwv", -1}, {"", -1},
      {".kwv", -1},          {".cfg3", 1},          {"cfg122a3x.kwv", -1},
      {"cfg122a.kwv", -1},   {"cfg122a%dXkwvxxxx5", 1}, {"cfg99999999999999999999999.kwv", 1},
      {"cfg0000000003", 3},  {"cfg122a3.kwv.bak", -1},
  };
  for (auto& c : cases) EXPECT_EQ(GetCfgNumber(c.name), c.number) << c.name;
}

TEST_F(CfgFileNames, PerConfigurationNames) {
  EXPECT_EQ(GetCfgFileName(), "cfg122a1.kwv");
  EXPECT_EQ(GetRunningCfgNumber(), 1);
  EXPECT_EQ(Named("ini.kwv", 2), "ini122a2.kwv");
  EXPECT_EQ(Named("lst.txt", 2), "lst122a2.txt");
  EXPECT_EQ(Named("ws%d.kwv"), "ws%d122a1.kwv");
  EXPECT_EQ(Named("/home/u/vorblen/wlog.kwv", 0), "/home/u/vorblen/wlog122a0.kwv");
  EXPECT_EQ(Named("noext", 2), "noext");
  // A dot in a folder name is not the file's extension.
  EXPECT_EQ(Named("/home/first.last/vorblen/noext", 2), "/home/first.last/vorblen/noext");
  EXPECT_EQ(Named("/home/first.last/vorblen/lst.txt", 2), "/home/first.last/vorblen/lst122a2.txt");

  std::string layer = Named("imgb%02dl.kwv");
  EXPECT_EQ(layer, "imgb%02dl122a1.kwv");
  char formatted[64];
  // The layer number's placeholder must survive the renaming, because the name is used as a format
  // afterwards: 7 turns it into imgb07l122a1.kwv.
  std::snprintf(formatted, sizeof formatted, layer.c_str(), 7);
  EXPECT_EQ(std::string(formatted), "imgb07l122a1.kwv");
}

TEST_F(CfgFileNames, SwitchChoosesTheConfiguration) {
  // The last valid switch wins, and a rejected one leaves an earlier choice alone: -cfg4 followed
  // by an oversized number stays at 4. The last row holds texts that neither choose a
  // configuration nor count as ignored.
  struct {
    std::vector<std::string> args;
    const char* cfgFile;
    std::vector<std::string> ignored;
  } cases[] = {
      {{}, "cfg122a1.kwv", {}},
      {{"-cfg3"}, "cfg122a3.kwv", {}},
      {{"-cfg0"}, "cfg122a0.kwv", {}},
      {{"/CFG15"}, "cfg122a15.kwv", {}},
      {{"-Cfg03"}, "cfg122a3.kwv", {}},
      {{"-nologo", "-cfg2", "picture.bmp"}, "cfg122a2.kwv", {}},
      {{"-cfg2", "-cfg5"}, "cfg122a5.kwv", {}},
      {{"-cfg16"}, "cfg122a1.kwv", {"-cfg16"}},
      {{"-cfg20"}, "cfg122a1.kwv", {"-cfg20"}},
      {{"-x7"}, "cfg122a1.kwv", {"-x7"}},
      {{"-cfg+3", "-cfg-1", "/cfg 4"}, "cfg122a1.kwv", {"-cfg+3", "-cfg-1", "/cfg 4"}},
      {{"-cfg4", "-cfg99999999999999999999"}, "cfg122a4.kwv", {"-cfg99999999999999999999"}},
      {{"-cfg", "cfg3", "-", "-cfg3x"}, "cfg122a1.kwv", {}},
  };
  for (auto& c : cases) {
    Log.Clear();
    // No reset happens between rows, so each call must start again from 1: the -cfg16 row expects
    // 1 although the row before chose 5.
    EXPECT_EQ(ChooseConfiguration(c.args), c.ignored) << c.cfgFile;
    EXPECT_EQ(GetCfgFileName(), c.cfgFile);
    const std::vector<std::string> logged = Log.UiTexts();
    // Stops here on a mismatch, since the loop indexes the log by the ignored switches.
    ASSERT_EQ(logged.size(), c.ignored.size());
    for (std::size_t i = 0; i < c.ignored.size(); ++i)
      EXPECT_EQ(logged[i], "ChooseConfiguration(): switch \"" + c.ignored[i] +
                                "\" ignored; a configuration is chosen with -cfg0 .. -cfg15\n");
  }
}

TEST_F(CfgFileNames, RunningConfigurationNamesEveryFile) {
  ChooseConfiguration({"-cfg3"});
  EXPECT_EQ(GetRunningCfgNumber(), 3);
  EXPECT_EQ(Named("ini.kwv"), "ini122a3.kwv");
  // The first argument decides whether the number is shown in the title.
  EXPECT_EQ(MakeWindowTitle(true, true), "Vorblen 12.2A (3)");
  EXPECT_EQ(MakeWindowTitle(false, true), "Vorblen 12.2A");
  // A rejected switch leaves every file, the title included, with configuration 1.
  ChooseConfiguration({"-cfg20"});
  EXPECT_EQ(Named("wlog.kwv"), "wlog122a1.kwv");
  EXPECT_EQ(MakeWindowTitle(true, true), "Vorblen 12.2A (1)");
}

TEST(AppTitle, FromTitleStringOrProgramFile) {
  // With false the title comes from the program's file name, its first letter made a capital.
  EXPECT_EQ(GetAppTitle(true), "Vorblen");
  // The test program's file is vorblen_core_tests.
  EXPECT_EQ(GetAppTitle(false), "Vorblen_core_tests");
  EXPECT_EQ(MakeWindowTitle(false, false), "Vorblen_core_tests 12.2A");
}
