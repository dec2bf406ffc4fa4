/*
 * Checks the writing and reading of desktop entry files. MakeDesktopEntry turns a name, an
 * argument list and a folder into text, ParseDesktopEntry turns such text into a map of keys, and
 * SplitExecLine breaks the Exec value into arguments again. Both readers answer malformed input
 * with an empty optional instead of a partial result, so callers must test it before use.
 */
#include "link/search/desktop_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The paths hold spaces, quotes, a dollar sign, a backslash, backquotes and a semicolon, each of
// which must come back unchanged. The percent sign has to be written doubled, because
// SplitExecLine reads %% as one and refuses a stray one.
TEST(DesktopEntryTest, AWrittenEntryReadsBackWithEveryArgumentWhole) {
  const std::vector<std::vector<std::string>> commands = {
      {"/usr/bin/vorblen", "-cfg3"},
      {"/opt/My Programs/vorblen", "-cfg0"},
      {"/home/a\"b/$HOME/back\\slash/it's`x`/vorblen", "-cfg15"},
      {"/tmp/100%/vorblen;rm", "-cfg7"},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    const std::string folder = "/home/user/my data/vorblen/";
    const auto keys = ParseDesktopEntry(MakeDesktopEntry("Vorblen 12.2(3)", command, folder));
    ASSERT_TRUE(keys.has_value());
    EXPECT_EQ(keys->at("Type"), "Application");
    EXPECT_EQ(keys->at("Name"), "Vorblen 12.2(3)");
    EXPECT_EQ(keys->at("Path"), folder);
    const auto args = SplitExecLine(keys->at("Exec"));
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(*args, command);
  }
}

TEST(DesktopEntryTest, APlainProgramIsWrittenWithoutQuotes) {
  const std::string text = MakeDesktopEntry("V", {"/usr/bin/vorblen", "-cfg3"}, "/d/");
  // The line breaks on both sides pin the whole line, so added quotes would make the search fail.
  EXPECT_NE(text.find("\nExec=/usr/bin/vorblen -cfg3\n"), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so the group header must
  // come first.
  EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
}

// Runs of blanks separate arguments and are dropped at the ends. Inside quotes a backslash frees a
// quote, backslash, dollar sign or backquote. An empty line is valid and gives no arguments,
// unlike a malformed one, which gives no value.
TEST(DesktopEntryTest, ExecLinesAreSplitAsDesktopsSplitThem) {
  const struct {
    const char* Exec;
    std::vector<std::string> Args;
  } cases[] = {
      {"a b", {"a", "b"}},
      {"  a\t b  ", {"a", "b"}},
      {"\"a b\" -x", {"a b", "-x"}},
      {"\"a\\\"b\\\\c\\$d\\`e\"", {"a\"b\\c$d`e"}},
      {"a%%b", {"a%b"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Exec);
    const auto args = SplitExecLine(c.Exec);
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(*args, c.Args);
  }
}

TEST(DesktopEntryTest, MalformedExecLinesAreRefused) {
  // Quotes must enclose a whole argument, so text touching them on either side is refused, as are
  // bare special characters, unknown escapes, field codes such as %f and a percent sign at the
  // end.
  for (const char* exec : {"\"open quote", "\"a\"b", "a\"b", "\"bad \\n escape\"", "a\\b",
                           "a$b", "a'b'", "prog %f", "prog 50%", "\"\\"}) {
    SCOPED_TRACE(exec);
    EXPECT_FALSE(SplitExecLine(exec).has_value());
  }
}

TEST(DesktopEntryTest, MalformedFilesAreRefusedWithoutHarm) {
  const std::string good = MakeDesktopEntry("V", {"/usr/bin/vorblen", "-cfg3"}, "/d/");
  // The binary case passes its length because it begins with a zero byte; without it the string
  // would be empty and repeat the first case.
  const struct {
    const char* Name;
    std::string Text;
  } cases[] = {
      {"empty", ""},
      {"no group", "Type=Application\nExec=a\n"},
      {"another group only", "[Other]\nExec=a\n"},
      {"group cut short", "[Desktop Ent"},
      {"a line that is no key", "[Desktop Entry]\nExec\n"},
      {"a key without a name", "[Desktop Entry]\n=a\n"},
      {"a key twice", "[Desktop Entry]\nExec=a\nExec=b\n"},
      {"the group twice", "[Desktop Entry]\nExec=a\n[Desktop Entry]\nPath=/\n"},
      {"a value ending in a backslash", "[Desktop Entry]\nPath=/d\\\n"},
      {"binary", std::string("\0\xff\x01[", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(ParseDesktopEntry(c.Text).has_value());
  }
  // Every cut of a good entry either reads or is refused; none misreads a key.
  for (size_t n = 0; n < good.size(); ++n) {
    const auto keys = ParseDesktopEntry(good.substr(0, n));
    if (!keys) continue;
    // The value read must be the start of the real one: a cut after "Exec=/usr/b" may give
    // "/usr/b", found at the same place as "Exec=". A wrong value would be found elsewhere or not
    // at all.
    for (const auto& [key, value] : *keys) EXPECT_EQ(good.find(key + "=" + value), good.find(key + "="));
  }
}

TEST(DesktopEntryTest, CommentsBlankLinesAndOtherGroupsAreSkipped) {
  // The second Exec belongs to another group, so it neither replaces "a b" nor counts as a
  // repeated key. Carriage returns and the blanks around the equals sign must not end up in keys
  // or values.
  const auto keys = ParseDesktopEntry(
      "# made by hand\r\n\r\n[Desktop Entry]\r\nType = Application\r\nExec=a b\r\n"
      "[Desktop Action new]\r\nExec=c\r\n");
  ASSERT_TRUE(keys.has_value());
  EXPECT_EQ(keys->at("Type"), "Application");
  EXPECT_EQ(keys->at("Exec"), "a b");
}

}  // namespace
