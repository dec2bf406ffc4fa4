/*
 * Searches a 3000-line program for text, from the plain match within one line up to the command
 * that moves the current line and reports to the user. FindTextInLines answers a line index
 * counted from zero, or FIND_END or FIND_REFUSED, without asking anything. FindNextText adds the
 * question at either end of the program and sets gToolpath.CurLine on a hit, and FindInToolpath
 * runs it with the saved text. The saved text, the current line and the worker's flags are global,
 * so the fixture clears what would reach the next test.
 */
#include "toolpath/services/find_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/scripted_ui.h"
#include "toolpath/model/tp_read_fixture.h"
#include "common/frame/ui_services.h"
#include "link/worker/work_thread.h"

namespace {

TEST(LineHasText, EveryStartPositionIsTried) {
  struct TCase {
    const char* Line;
    const char* Text;
    bool Want;
  };
  // In "GGG1" the match begun at the first G fails on its third character, and the real one starts
  // inside the part already compared. A search that went on after the failed part would miss it.
  // Empty text matches nothing.
  const TCase cases[] = {
      {"GGG1", "GG1", true},        // a partial match that overlaps the real one
      {"X1X1X12", "X1X12", true},
      {"G1 X10.5 Y2", "X10", true},
      {"g1 x10.5", "X10", true},     // the program's case is ignored
      {"G1 X1", "X10", false},
      {"X1", "X1", true},
      {"", "X", false},
      {"G0 X0", "", false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(LineHasText(c.Line, std::strlen(c.Line), c.Text), c.Want) << c.Line << " " << c.Text;
}

// Lines: "G0 X0", then 2998 feed lines, "G1 X10.5 (end)" last; line 1500 is "(middle X77)".
class FindText : public TTpReadTest {
 protected:
  void SetUp() override {
    TTpReadTest::SetUp();
    SavedFindText().clear();
    std::string text = "G0 X0\n";
    // The index i equals the line's index in the program, as "G0 X0" already holds 0; the texts
    // looked for thus sit at known places: 0, 1500 and 2999.
    for (int i = 1; i < 2999; ++i) text += i == 1500 ? "(middle X77)\n" : "G1 X1 Y1\n";
    text += "G1 X10.5 (end)\n";
    ASSERT_EQ(Read(text), 0);
    ASSERT_EQ(gToolpath.LineCount, 3000);
  }
  void TearDown() override {
    gWorkThread.Flags.StartPending = false;
    SavedFindText().clear();
    TTpReadTest::TearDown();
  }
  TScriptedUi Ui;
};

TEST_F(FindText, TheTextIsFoundForwardAndBackAcrossBlocks) {
  EXPECT_EQ(FindTextInLines("x77", 0, -1, false), 1500);
  EXPECT_EQ(FindTextInLines("x10", 0, -1, false), 2999);
  EXPECT_EQ(FindTextInLines("G0", 2999, -1, true), 0);
  EXPECT_EQ(FindTextInLines("X77", 2999, -1, true), 1500);
  // Running out of lines in either direction is only answered with FIND_END; the question about
  // going on belongs to FindNextText.
  EXPECT_EQ(FindTextInLines("Z", 0, -1, false), FIND_END);
  EXPECT_EQ(FindTextInLines("Z", 2999, -1, true), FIND_END);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(FindText, TheTextIsSavedUpperCaseAndCut) {
  EXPECT_EQ(FindTextInLines("x10", 0, -1, false), 2999);
  EXPECT_EQ(SavedFindText(), "X10");
  const std::string longText(100, 'q');
  // The text is saved even though no line holds it, in upper case and cut from 100 to 80
  // characters.
  FindTextInLines(longText, 0, -1, false);
  EXPECT_EQ(SavedFindText(), std::string(80, 'Q'));
}

// Start lines run from 0 to 2999, so 3000, the line count itself, is already outside.
TEST_F(FindText, RefusedSearches) {
  EXPECT_EQ(FindTextInLines("", 0, -1, false), FIND_REFUSED);
  EXPECT_EQ(FindTextInLines("G1", -1, -1, false), FIND_REFUSED);
  EXPECT_EQ(FindTextInLines("G1", 3000, -1, false), FIND_REFUSED);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(FindText, NoSearchWhileWorkRuns) {
  gWorkThread.Flags.StartPending = true;
  const int answer = FindTextInLines("X77", 0, -1, false);
  gWorkThread.Flags.StartPending = false;
  EXPECT_EQ(answer, FIND_REFUSED);
  gToolpath.CurLine = 0;
  SavedFindText() = "X77";
  gWorkThread.Flags.StartPending = true;
  FindInToolpath(false);
  gWorkThread.Flags.StartPending = false;
  EXPECT_EQ(gToolpath.CurLine, 0);
  EXPECT_TRUE(Ui.Shown().empty()) << "refused without a question";
}

TEST_F(FindText, ForwardFromTheLastLineAsksAndYesSearchesUpToTheOrigin) {
  gToolpath.CurLine = 2999;
  // The answers are used in order: Yes to going on from the beginning, then OK to the message that
  // nothing was found.
  Ui.Answer(IDYES);
  Ui.Answer(IDOK);
  EXPECT_EQ(FindNextText("nothing", false), 0);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text, "End of document is reached. Continue search from begin?");
  EXPECT_EQ(shown[0].Caption, "Warning");
  EXPECT_EQ(shown[1].Text, "Text not found");
  EXPECT_EQ(shown[1].Caption, "Warning");
  EXPECT_EQ(gToolpath.CurLine, 2999);
}

TEST_F(FindText, NoEndsTheSearchAtTheEnd) {
  gToolpath.CurLine = 10;
  Ui.Answer(IDNO);
  EXPECT_EQ(FindNextText("G0", false), 0);
  EXPECT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(gToolpath.CurLine, 10);
  // Back from line 10 it is found at once.
  EXPECT_EQ(FindNextText("G0", true), 1);
  EXPECT_EQ(gToolpath.CurLine, 0);
  // Back from line 0: the question, and Yes goes on from the last line.
  Ui.Answer(IDYES);
  EXPECT_EQ(FindNextText("x10", true), 1);
  EXPECT_EQ(gToolpath.CurLine, 2999);
  EXPECT_EQ(Ui.Shown().back().Text, "Begin of document is reached. Continue search from the end?");
}

TEST_F(FindText, FindNextUsesTheSavedTextAndSaysWhatItFound) {
  EXPECT_FALSE(FindInToolpath(false)) << "no text saved: the dialog opens instead";
  gToolpath.CurLine = 0;
  SavedFindText() = "X77";
  EXPECT_TRUE(FindInToolpath(false));
  EXPECT_EQ(gToolpath.CurLine, 1500);
  EXPECT_EQ(Ui.StatusText(), "Find forward, \"X77\" is found");
  Ui.Answer(IDNO);
  EXPECT_TRUE(FindInToolpath(true));
  EXPECT_EQ(gToolpath.CurLine, 1500);
}

}  // namespace
