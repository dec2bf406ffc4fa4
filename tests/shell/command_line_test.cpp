/*
 * Checks how an argument list splits into switches and a document name, and which leading
 * characters make an argument a switch.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CommandLine, NologoInAnyCaseAndPrefixTurnsTheSplashOff) {
  for (const char* arg : {"-nologo", "/NOLOGO", "-NoLogo"}) {
    EXPECT_FALSE(ParseCommandLine({arg}).Splash) << arg;
  }
  // The name has to match whole after exactly one prefix character, so longer, shorter and doubly
  // prefixed spellings leave the splash on.
  for (const char* arg : {"nologo", "-nologo2", "-nolog", "--nologo"}) {
    EXPECT_TRUE(ParseCommandLine({arg}).Splash) << arg;
  }
  EXPECT_TRUE(ParseCommandLine({}).Splash);
}

TEST(CommandLine, TheFirstArgumentThatIsNoSwitchNamesTheDocument) {
  struct {
    std::vector<std::string> args;
    // Expected as a full path: a relative name is joined to the current directory, and empty means
    // no argument qualified. An empty argument and a lone "-" are passed over.
    std::string document;
  } cases[] = {
      {{"-cfg3", "photo.bmp", "other.bmp"}, (std::filesystem::current_path() / "photo.bmp").string()},
      {{"/home/user/stones/photo.bmp", "-nologo"}, "/home/user/stones/photo.bmp"},
      {{"/cfg3", "/nologo"}, ""},
      {{"", "-", "x.kwl"}, (std::filesystem::current_path() / "x.kwl").string()},
      {{"-cfg2"}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseCommandLine(c.args).Document, c.document) << c.args.size();
  }
}

TEST(CommandLine, ASlashStartsASwitchOnlyWithoutASecondSlash) {
  EXPECT_TRUE(IsCommandLineSwitch("/cfg3"));
  EXPECT_TRUE(IsCommandLineSwitch("-cfg3"));
  EXPECT_TRUE(IsCommandLineSwitch("-a/b"));
  EXPECT_FALSE(IsCommandLineSwitch("/tmp/cfg3"));
  EXPECT_TRUE(IsCommandLineSwitch("/"));
  EXPECT_TRUE(IsCommandLineSwitch("-"));
  EXPECT_FALSE(IsCommandLineSwitch(""));
  EXPECT_FALSE(IsCommandLineSwitch("cfg3"));
}
