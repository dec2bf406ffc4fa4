// The toolpath's navigation and search in the program on Qt's offscreen platform: the fast-feed
// steps of the Toolpath menu, Ctrl-G's "Go to line" refusing a line outside the program, Alt-F's
// "Find in text" and Ctrl-F, Ctrl-Shift-F with the saved text; the current line shows in the
// status bar.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <optional>
#include <string>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/frame/ui_services.h"
#include "document/doc/kwelt_doc.h"
#include "document/layouts/recent_layouts.h"
#include "document/seams/doc_frame_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/find_text.h"

namespace {

// Drives navigation over a nine-line G-code program in a real main frame and checks the outcome
// through the shared gToolpath.CurLine, which counts from 0. The fixture writes and opens the
// program before a test body runs. Menu steps go straight to OnCommand, while the dialogs and
// repeated searches are reached by key presses. A TModalAnswerer has to exist before the key press
// that opens a dialog, since its callback fills in and closes that dialog; TScriptedUi supplies
// message box answers and records the texts shown.
void NavClick(QWidget* dlg, int id) {
  auto* b = dlg->findChild<QAbstractButton*>(QString::number(id));
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

// A missing field ends only this helper; the calling callback still goes on to its next click.
void NavType(QWidget* dlg, int id, const char* text) {
  auto* edit = dlg->findChild<QLineEdit*>(QString::number(id));
  ASSERT_NE(edit, nullptr) << id;
  edit->setText(text);
}

// Rapid runs on lines 0..1 and 4..5 of nine lines; "X10.5" on the last.
class ToolpathNavWindow : public TFrameTest {
 protected:
  // Checks here are EXPECT because the ASSERT macros return, which a constructor cannot compile.
  ToolpathNavWindow() {
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    // The search text outlives a frame, so it is cleared here and again in the destructor to keep
    // tests independent of order.
    SavedFindText().clear();
    Frame.emplace();
    Frame->OnCreate();
    Frame->show();
    Frame->activateWindow();
    EXPECT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
    const std::string path = Home.Path + "/part.tap";
    // Binary mode keeps each line end a single \n on any platform.
    std::ofstream(path, std::ios::binary)
        << "G0 Z5\nG0 X1\nG1 Z-1 F600\nG1 X2\nG0 Z5\nG0 X3\nG1 Z-1\nG1 X4\nG1 X10.5 (end)\n";
    EXPECT_NE(gDoc->OpenFile(path, 0), 0);
    EXPECT_EQ(gToolpath.LineCount, 9);
  }
  ~ToolpathNavWindow() override {
    Frame.reset();
    SavedFindText().clear();
    gRecentDocs = TRecentDocs();
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers mods) {
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*Frame));
    Frame->OnIdleStep();
    QTest::keyClick(&*Frame, key, mods);
  }

  // Optional so that the constructor can load the settings and recent list first; a plain member
  // would be built before its body runs.
  std::optional<CMainFrame> Frame;
};

TEST_F(ToolpathNavWindow, FastFeedStepsGoBetweenRapidRuns) {
  TScriptedUi ui;
  Frame->OnCommand(ID_NEXT_FAST_FEED);
  EXPECT_EQ(gToolpath.CurLine, 4);
  Frame->OnCommand(ID_NEXT_FAST_FEED);
  EXPECT_EQ(gToolpath.CurLine, 8) << "after the last run: the last line";
  Frame->OnCommand(ID_PREVIOUS_FAST_FEED);
  EXPECT_EQ(gToolpath.CurLine, 4);
  Frame->OnCommand(ID_PREVIOUS_FAST_FEED);
  EXPECT_EQ(gToolpath.CurLine, 0);
}

TEST_F(ToolpathNavWindow, GoToLineRefusesALineOutsideTheProgram) {
  AnswerModalsInTest();
  TScriptedUi ui;
  bool seen = false;
  {
    TModalAnswerer answer([&](QWidget* dlg) {
      seen = true;
      EXPECT_EQ(dlg->objectName(), "443");
      EXPECT_EQ(dlg->windowTitle(), "Go to line");
      // The dialog counts from 1: 0 and 10 lie just outside 1..9, and 3 becomes CurLine 2.
      for (const char* wrong : {"0", "10"}) {
        // One answer is queued for the message each refused value brings up.
        ui.Answer(IDOK);
        NavType(dlg, 1563, wrong);
        NavClick(dlg, IDOK);
        EXPECT_TRUE(dlg->isVisible()) << wrong;
      }
      NavType(dlg, 1563, "3");
      NavClick(dlg, IDOK);
    });
    Press(Qt::Key_G, Qt::ControlModifier);
  }
  EXPECT_TRUE(seen);
  const auto shown = ui.Shown();
  ASSERT_EQ(shown.size(), 2u);
  for (const auto& s : shown) EXPECT_EQ(s.Text, "Wrong value, please correct");
  EXPECT_EQ(gToolpath.CurLine, 2);
}

TEST_F(ToolpathNavWindow, FindInTextThenFindNextAndPrevious) {
  AnswerModalsInTest();
  TScriptedUi ui;
  {
    TModalAnswerer answer([&](QWidget* dlg) {
      EXPECT_EQ(dlg->objectName(), "469");
      EXPECT_EQ(dlg->windowTitle(), "Find in text");
      ui.Answer(IDOK);
      NavType(dlg, 1694, "");
      NavClick(dlg, 1695);
      NavType(dlg, 1694, "x10");
      NavClick(dlg, 1695);
      NavClick(dlg, IDCANCEL);
    });
    Press(Qt::Key_F, Qt::AltModifier);
  }
  ASSERT_GE(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "String is empty");
  EXPECT_EQ(gToolpath.CurLine, 8);
  EXPECT_EQ(SavedFindText(), "X10");
  // Forward from the last line: the question, Yes, and the search back to the origin.
  ui.Answer(IDYES);
  // Answers are used in order: Yes for the question, OK for the warning.
  ui.Answer(IDOK);
  Press(Qt::Key_F, Qt::ControlModifier);
  auto shown = ui.Shown();
  // The list accumulates: the empty-string message plus these two, so the successful find of X10
  // showed nothing.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].Text, "End of document is reached. Continue search from begin?");
  EXPECT_EQ(shown[2].Text, "Text not found");
  EXPECT_EQ(shown[2].Caption, "Warning");
  EXPECT_EQ(gToolpath.CurLine, 8);
  // Back for "X" from the last line finds line 7.
  SavedFindText() = "X";
  Press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(gToolpath.CurLine, 7);
  EXPECT_EQ(ui.StatusText(), "Find back, \"X\" is found");
}

}  // namespace
