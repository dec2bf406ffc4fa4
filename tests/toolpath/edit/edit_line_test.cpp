// One line of the loaded program edited: the text checked as the reader takes it, and the
// program written as "<name>_ex.<ext>" beside the unchanged source and opened, with the edited
// line current.

#include "toolpath/edit/edit_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/files/file_info.h"
#include "document/open/doc_open_test_env.h"
#include "document/seams/null/core/null_work_thread_services.h"
#include "support/installed_seam.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "toolpath/writer/working_file.h"

namespace {

// Twelve lines: a lift, a plunge and "G1 X3" .. "G1 X12" (line 10 is "G1 X10").
std::string TwelveLines() {
  std::string text = "G0 Z5\nG1 Z-1 F600\n";
  for (int i = 3; i <= 12; ++i) text += "G1 X" + std::to_string(i) + "\n";
  return text;
}

// Opens the twelve-line program before each test. Target is the name the rewrite must derive from
// Source by itself; the tests never pass it in.
class EditLine : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    XOptions.Mode = MD_MILL;
    Source = HomeFile("part.tap");
    Target = HomeFile("part_ex.tap");
    Open(TwelveLines());
  }
  // A failed ASSERT here leaves this helper alone, not the test that called it, so the test would
  // go on with whatever program was loaded before.
  void Open(const std::string& text) {
    ASSERT_TRUE(WriteText(Source, text));
    ASSERT_EQ(1, Doc.OpenFile(Source, 2));
  }

  std::string Source, Target;
};

TEST_F(EditLine, TheCheckTakesCommentsWholeAndReadsTheRest) {
  // Blanks around the text are trimmed before it is handed back, as in "G1 X5 Y5". A refused text
  // gives its error code and leaves the accepted text empty, and blanks alone count as empty for a
  // replacement as well as an insertion.
  struct Case {
    const char* typed;
    int action;
    int code;
    const char* accepted;
  } cases[] = {
      {"( comment )", EDIT_LINE_REPLACE, 0, "( comment )"},
      {"G1 X1 (feed)", EDIT_LINE_REPLACE, 0, "G1 X1 (feed)"},
      {"  G1 X5 Y5 \t", EDIT_LINE_INSERT_AFTER, 0, "G1 X5 Y5"},
      {"; note", EDIT_LINE_INSERT_BEFORE, 0, "; note"},
      {"   ", EDIT_LINE_REPLACE, EDIT_LINE_EMPTY, ""},
      {"", EDIT_LINE_INSERT_AFTER, EDIT_LINE_EMPTY, ""},
      {"G1 X1 #(feed)", EDIT_LINE_REPLACE, GERR_COMMAND, ""},
      {"G1 X1 X2", EDIT_LINE_REPLACE, GERR_FORMAT, ""},
      {"G1 F-5 (bad feed)", EDIT_LINE_REPLACE, GERR_NUMBER, ""},
  };
  for (const Case& c : cases) {
    std::string accepted;
    EXPECT_EQ(c.code, CheckEditedLine(c.typed, c.action, 9, accepted)) << c.typed;
    EXPECT_EQ(c.accepted, accepted) << c.typed;
  }
  // At most 1023 characters are taken.
  std::string accepted;
  // The typed text has 2002 characters and is cut to 1023, which loses the closing parenthesis. It
  // is still accepted as a comment.
  EXPECT_EQ(0, CheckEditedLine("(" + std::string(2000, 'a') + ")", EDIT_LINE_REPLACE, 9,
                               accepted));
  EXPECT_EQ(1023u, accepted.size());
}

TEST_F(EditLine, EachActionWritesTheExFileAndMakesTheRightLineCurrent) {
  // The line index is 9 throughout. Inserting after it makes the new line current, index 10; the
  // other actions stay at 9, which after a deletion is the line that followed.
  struct Case {
    int action;
    const char* text;
    const char* line10;  // line 10 (index 9) of the written file and the one after it
    const char* line11;
    int lines, current;
  } cases[] = {
      {EDIT_LINE_INSERT_AFTER, "G1 X5 Y5", "G1 X10", "G1 X5 Y5", 13, 10},
      {EDIT_LINE_INSERT_BEFORE, "G1 X5 Y5", "G1 X5 Y5", "G1 X10", 13, 9},
      {EDIT_LINE_REPLACE, "( comment )", "( comment )", "G1 X11", 12, 9},
      {EDIT_LINE_REPLACE, "G1 X1 (feed)", "G1 X1 (feed)", "G1 X11", 12, 9},
      {EDIT_LINE_DELETE, "", "G1 X11", "G1 X12", 11, 9},
  };
  for (const Case& c : cases) {
    // Needed in each round, because a successful rewrite leaves the written file loaded in place
    // of the source.
    Open(TwelveLines());
    ASSERT_EQ(1, RewriteToolpathLine(c.action, 9, c.text)) << c.action;
    EXPECT_EQ(TwelveLines(), ReadText(Source));
    EXPECT_EQ(Target, gToolpath.FilePath);
    EXPECT_EQ(c.lines, gToolpath.LineCount) << c.action;
    EXPECT_EQ(c.current, gToolpath.CurLine) << c.action;
    const std::string written = ReadText(Target);
    // The source ends its lines with "\n" and the written file with "\r\n". Searching for both
    // lines with the breaks around them proves that they are whole and adjacent.
    EXPECT_NE(std::string::npos, written.find(std::string("\r\n") + c.line10 + "\r\n" +
                                              c.line11 + "\r\n"))
        << written;
    EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
  }
  // From the second round on the target already exists, yet no question comes up, since the
  // program wrote that file itself.
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(EditLine, DeletingTheLastLineKeepsALineCurrent) {
  // Index 11 is the last of twelve. It no longer exists after the deletion, so the current line
  // falls back to 10.
  ASSERT_EQ(1, RewriteToolpathLine(EDIT_LINE_DELETE, 11, ""));
  EXPECT_EQ(11, gToolpath.LineCount);
  EXPECT_EQ(10, gToolpath.CurLine);
}

TEST_F(EditLine, NothingForALineOutsideOrAnEmptyText) {
  // Valid indexes run from 0 to 11. One outside gives 0, whereas inserting an empty text gives 1,
  // and neither writes a file or changes the loaded program.
  EXPECT_EQ(0, RewriteToolpathLine(EDIT_LINE_REPLACE, -1, "G1 X1"));
  EXPECT_EQ(0, RewriteToolpathLine(EDIT_LINE_REPLACE, 12, "G1 X1"));
  EXPECT_EQ(1, RewriteToolpathLine(EDIT_LINE_INSERT_AFTER, 3, ""));
  EXPECT_FALSE(FileExists(Target));
  EXPECT_EQ(Source, gToolpath.FilePath);
}

// What the program writes into its log.
class TLogLines final : public TNullWorkThreadServices {
 public:
  // Appends, so a message logged in several pieces can still be searched as one text.
  void LogUi(const char* text) override { Text += text; }
  std::string Text;
};

TEST_F(EditLine, TheEditIsLoggedWithTheLineItReplacesWhileLoggingIsOn) {
  TLogLines log;
  // Declared after the log it points to, so it is destroyed first and the seam does not outlive
  // the object.
  TInstalledSeam<IWorkThreadServices> logging(gWorkThreadServices, &log);
  XOptions.IsLogFile = 0;
  ASSERT_EQ(1, RewriteToolpathLine(EDIT_LINE_REPLACE, 9, "G1 X5 Y5"));
  EXPECT_EQ(log.Text.find("Edit mill line:"), std::string::npos);
  XOptions.IsLogFile = 1;
  ASSERT_EQ(1, RewriteToolpathLine(EDIT_LINE_REPLACE, 9, "G1 X6 Y6"));
  XOptions.IsLogFile = 0;
  // The original line is "G1 X5 Y5" and not "G1 X10", because the first edit, though not logged,
  // had already changed the loaded program.
  EXPECT_NE(log.Text.find("Edit mill line:\n Orig: G1 X5 Y5\n Edit: G1 X6 Y6\n"),
            std::string::npos)
      << log.Text;
}

TEST_F(EditLine, AUsersFileIsKeptUnlessTheUserSaysYes) {
  ASSERT_TRUE(WriteText(Target, "mine"));
  // The target holds a text the program did not write, so the rewrite asks. A refusal gives -1,
  // distinct from the 0 of a failure and the 1 of success.
  Ui.Answer(IDNO);
  EXPECT_EQ(-1, RewriteToolpathLine(EDIT_LINE_REPLACE, 0, "G0 Z9"));
  EXPECT_EQ("mine", ReadText(Target));
  EXPECT_EQ(Source, gToolpath.FilePath);
}

// The folder of the source went while the program was open: nothing can be put beside it.
TEST_F(EditLine, AFailedWriteSaysSoAndChangesNothing) {
  const std::string folder = HomeFile("gone");
  const std::string source = folder + "/part.tap";
  ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
  ASSERT_TRUE(WriteText(source, "G1 X10 Y5 F600\nG1 X2\n"));
  // The open must come before the removal, as it reads the file. The file then goes before its
  // folder because rmdir takes only an empty one.
  ASSERT_EQ(1, Doc.OpenFile(source, 2));
  ASSERT_EQ(0, unlink(source.c_str()));
  ASSERT_EQ(0, rmdir(folder.c_str()));
  Ui.Answer(IDOK);
  EXPECT_EQ(0, RewriteToolpathLine(EDIT_LINE_INSERT_AFTER, 0, "G1 X5 Y5"));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("The file \"" + folder + "/part_ex.tap\" cannot be written: No such file or directory.",
            Ui.Shown()[0].Text);
  EXPECT_EQ("Error", Ui.Shown()[0].Caption);
  EXPECT_EQ(source, gToolpath.FilePath);
  // The insertion would have made three lines; two show that the loaded program was left alone.
  EXPECT_EQ(2, gToolpath.LineCount);
}

// A disk that takes no more data: the edit written before stays whole and the message says why.
TEST_F(EditLine, AFullDiskKeepsTheOldFileAndSaysWhy) {
  // This first edit creates the target and loads it, so the edit below reads from and writes to
  // the same file. That is the case in which a half-finished write would destroy the program.
  ASSERT_EQ(1, RewriteToolpathLine(EDIT_LINE_DELETE, 0, ""));
  const std::string before = ReadText(Target);
  Ui.Answer(IDOK);
  {
    // Confined to this block so that the disk takes data again before the checks. "File too large"
    // in the message is the system's text for the error code EFBIG.
    const TFullDisk full;
    EXPECT_EQ(0, RewriteToolpathLine(EDIT_LINE_DELETE, 0, ""));
  }
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("The file \"" + Target + "\" cannot be written: File too large.", Ui.Shown()[0].Text);
  EXPECT_EQ(before, ReadText(Target));
  EXPECT_EQ(Target, gToolpath.FilePath);
  // The failed attempt must not leave its working file behind either.
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
}

}  // namespace
