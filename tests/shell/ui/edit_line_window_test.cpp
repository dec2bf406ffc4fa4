// Alt-E's "Edit mill path line" in the program on Qt's offscreen platform: a line the reader
// refuses shows its error and keeps the dialog, Insert after writes the "_ex" file beside the
// unchanged source, opens it and makes the new line current; Delete is offered only when the
// program has more than one line.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <optional>
#include <string>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/frame/ui_services.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/doc_frame_services.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"

namespace {

// Finds a button by its decimal id and gives null when there is none, so the tests assert on the
// result before they read whether Delete, id 8, is enabled.
QAbstractButton* EditButton(QWidget* dlg, int id) {
  return dlg->findChild<QAbstractButton*>(QString::number(id));
}

class EditLineWindow : public TFrameTest {
 protected:
  // Settings and recent documents are loaded before the frame is created. The mode check is an
  // EXPECT because GoogleTest's ASSERT macros return from the function, which a constructor does
  // not allow.
  EditLineWindow() {
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame.emplace();
    Frame->OnCreate();
    Frame->show();
    Frame->activateWindow();
    EXPECT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
    Source = Home.Path + "/part.tap";
    Target = Home.Path + "/part_ex.tap";
  }
  // The frame goes first, so the recent list is emptied after the frame's last use of it and the
  // next test starts with none.
  ~EditLineWindow() override {
    Frame.reset();
    gRecentDocs = TRecentDocs();
  }
  // Keeps the text in Program so a test can later prove the source file unchanged. A failed ASSERT
  // here returns from this helper, not from the test.
  void Open(const std::string& text) {
    Program = text;
    ASSERT_TRUE(WriteText(Source, text));
    AnswerModalsInTest();
    ASSERT_NE(gDoc->OpenFile(Source, 2), 0);
  }
  // Qt delivers shortcuts to the active window, so the key is sent after the window is known to be
  // active. The dialog opens during the key click, so its answerer must already exist.
  void PressAltE() {
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*Frame));
    Frame->OnIdleStep();
    QTest::keyClick(&*Frame, Qt::Key_E, Qt::AltModifier);
  }

  // Optional, so that the frame can be built in the constructor's body, after the settings are
  // read.
  std::optional<CMainFrame> Frame;
  std::string Source, Target, Program;
};

TEST_F(EditLineWindow, InsertAfterLineTenOpensTheExFileWithTheNewLineCurrent) {
  std::string text = "G0 Z5\nG1 Z-1 F600\n";
  // Two lines plus X3 to X12 make twelve, and the number after X equals the line's number counted
  // from one.
  for (int i = 3; i <= 12; ++i) text += "G1 X" + std::to_string(i) + "\n";
  Open(text);
  // Lines are counted from zero, so 9 is the tenth line, "G1 X10".
  SetCurMillLine(9);
  ASSERT_EQ(gToolpath.CurLine, 9);
  TScriptedUi ui;
  bool seen = false;
  {
    TModalAnswerer answer([&](QWidget* dlg) {
      // Proves that the dialog appeared; otherwise the checks in this lambda could be skipped and
      // the test still pass.
      seen = true;
      EXPECT_EQ(dlg->objectName(), "978");
      EXPECT_EQ(dlg->windowTitle(), "Edit mill path line");
      auto* edit = dlg->findChild<QLineEdit*>("2100");
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->text(), "G1 X10");
      ASSERT_NE(EditButton(dlg, 8), nullptr);
      EXPECT_TRUE(EditButton(dlg, 8)->isEnabled());
      ui.Answer(IDOK);
      // Two X words in one line make the reader refuse it; the IDOK queued above closes its error
      // message.
      edit->setText("G1 X1 X2");
      EditButton(dlg, 10)->click();
      EXPECT_TRUE(dlg->isVisible()) << "a refused line keeps the dialog";
      // Button 7 brings back the line's original text after the refused edit.
      EditButton(dlg, 7)->click();
      EXPECT_EQ(edit->text(), "G1 X10");
      edit->setText("G1 X5 Y5");
      EditButton(dlg, 10)->click();
    });
    PressAltE();
  }
  EXPECT_TRUE(seen);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_NE(ui.Shown()[0].Text.find("G1 X1 X2"), std::string::npos) << ui.Shown()[0].Text;
  EXPECT_EQ(ReadText(Source), Program);
  EXPECT_EQ(gToolpath.FilePath, Target);
  EXPECT_EQ(gToolpath.LineCount, 13);
  // Twelve lines became thirteen, and the new one follows index 9, so it is current at index 10.
  EXPECT_EQ(gToolpath.CurLine, 10);
  EXPECT_NE(ReadText(Target).find("G1 X10\r\nG1 X5 Y5\r\nG1 X11\r\n"), std::string::npos);
}

TEST_F(EditLineWindow, DeleteIsDisabledForAOneLineProgram) {
  Open("G1 X10 Y5 F600\n");
  SetCurMillLine(0);
  bool seen = false;
  {
    TModalAnswerer answer([&](QWidget* dlg) {
      seen = true;
      ASSERT_NE(EditButton(dlg, 8), nullptr);
      EXPECT_FALSE(EditButton(dlg, 8)->isEnabled());
      // Cancel ends the dialog without an edit, so the source stays the open file.
      EditButton(dlg, IDCANCEL)->click();
    });
    PressAltE();
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(gToolpath.FilePath, Source);
}

}  // namespace
