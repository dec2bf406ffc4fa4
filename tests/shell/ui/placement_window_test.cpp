// The milling Edit menu's placement dialogs in the real main window on Qt's offscreen platform:
// "Set WPZ position" (Ctrl-W), "Rotate path" and "Resize path", each reached as the user reaches
// it, writing the moved program beside the unchanged source or nothing.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/layouts/recent_layouts.h"
#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/frame/ui_services.h"
#include "document/doc/kwelt_doc.h"
#include "document/layouts/recent_layouts.h"
#include "document/seams/doc_frame_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/model/toolpath.h"

namespace {

// The dialogs name each control by its decimal id, so "7" or "1681" finds the button. A missing
// button fails the test and returns from this helper alone; the caller's lambda goes on.
void PlaceClick(QWidget* dlg, int id) {
  auto* b = dlg->findChild<QAbstractButton*>(QString::number(id));
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

// ASSERT cannot be used in a function that returns a value, so a missing box is reported by EXPECT
// and comes back as null.
QLineEdit* PlaceEdit(QWidget* dlg, int id) {
  auto* edit = dlg->findChild<QLineEdit*>(QString::number(id));
  EXPECT_NE(edit, nullptr) << id;
  return edit;
}

// A missing button reads as unchecked, so a true result proves both that the control exists and
// that it is chosen.
bool PlaceChecked(QWidget* dlg, int id) {
  auto* b = dlg->findChild<QAbstractButton*>(QString::number(id));
  return b && b->isChecked();
}

// Runs a placement command on a program file in the test's own home folder. Each test writes
// part.tap, triggers the menu item and then looks for part_ex.tap, whose absence means that the
// command wrote nothing.
class PlacementWindow : public TFrameTest {
 protected:
  // The settings are read and the recent documents loaded before the frame is created. The milling
  // mode is set once the window stands, since the commands under test belong to that mode's Edit
  // menu.
  void SetUp() override {
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame.OnCreate();
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    ASSERT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
    Source = Home.Path + "/part.tap";
    Target = Home.Path + "/part_ex.tap";
    AnswerModalsInTest();
  }
  // The recent documents are a global, so they are emptied here lest the files of one test reach
  // the next.
  void TearDown() override { gRecentDocs = TRecentDocs(); }

  void Open(const std::string& program) {
    ASSERT_TRUE(WriteText(Source, program));
    ASSERT_NE(gDoc->OpenFile(Source, 2), 0);
  }

  // The command as the user reaches it: its menu item, which must be offered.
  void Trigger(int id) {
    QAction* a = Frame.Menus().Action(id);
    ASSERT_NE(a, nullptr) << id;
    // The enabled state is worked out by this update, so it has to run after the program is opened
    // and before isEnabled is asked.
    Frame.Menus().UpdateAll();
    ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
    bool inMenu = false;
    // An action can also sit on a toolbar or on the window as a bare shortcut; one QMenu among its
    // objects shows that the user can find it in a menu.
    for (QObject* o : a->associatedObjects()) inMenu = inMenu || qobject_cast<QMenu*>(o);
    ASSERT_TRUE(inMenu) << a->text().toStdString();
    a->trigger();
  }

  CMainFrame Frame;
  std::string Source, Target;
};

}  // namespace

TEST_F(PlacementWindow, ZeroPointDialogAsksBeforeResetAndShiftsTheProgram) {
  Open("G1 X10 Y5 F600\n");
  TScriptedUi ui;
  bool seen = false;
  {
    // This lambda runs inside Trigger, while the dialog is modal. If no dialog came up, its checks
    // would be skipped without a failure, hence the seen flag tested afterwards.
    TModalAnswerer answer([&](QWidget* dlg) {
      seen = true;
      EXPECT_EQ(dlg->objectName(), "463");
      EXPECT_EQ(dlg->windowTitle(), "Set WPZ position");
      EXPECT_TRUE(PlaceChecked(dlg, 1685)) << "Current at first";
      EXPECT_EQ(PlaceEdit(dlg, 1669)->text(), "0.000");
      // An answer is queued before the click that needs it, because the message box is asked and
      // answered within that click.
      ui.Answer(IDOK);
      PlaceEdit(dlg, 1669)->setText("1000.001");
      PlaceClick(dlg, IDOK);
      EXPECT_TRUE(dlg->isVisible());
      PlaceClick(dlg, 1681);
      PlaceEdit(dlg, 1669)->setText("2.5");
      ui.Answer(IDNO);
      PlaceClick(dlg, 7);
      EXPECT_TRUE(PlaceChecked(dlg, 1681)) << "No keeps the choice";
      ui.Answer(IDYES);
      PlaceClick(dlg, 7);
      EXPECT_TRUE(PlaceChecked(dlg, 1685));
      EXPECT_EQ(PlaceEdit(dlg, 1669)->text(), "0.000");
      PlaceClick(dlg, IDOK);
    });
    Trigger(ID_CHANGE_WORKPIECE_ZERO);
  }
  ASSERT_TRUE(seen);
  // The dialog was closed by OK after the reset, with choice 1685 and offset 0.000, so there was
  // nothing to move.
  EXPECT_FALSE(std::filesystem::exists(Target)) << "the current zero with no offset writes nothing";
  const auto shown = ui.Shown();
  // One refusal of 1000.001 and two reset questions, the first answered No and the second Yes.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].Text, "Wrong value, please correct");
  EXPECT_EQ(shown[1].Text, "Reset settings to defaults?");
  EXPECT_EQ(shown[1].Caption, "Warning");
  {
    // The second round moves the program by -1 under choice 1681, which does write the target and
    // makes it the open toolpath, while the source keeps its text.
    TModalAnswerer answer([&](QWidget* dlg) {
      PlaceClick(dlg, 1681);
      PlaceEdit(dlg, 1669)->setText("-1");
      PlaceClick(dlg, IDOK);
    });
    Trigger(ID_CHANGE_WORKPIECE_ZERO);
  }
  EXPECT_TRUE(std::filesystem::exists(Target));
  EXPECT_EQ(Target, gToolpath.FilePath);
  EXPECT_EQ("G1 X10 Y5 F600\n", ReadText(Source));
}

TEST_F(PlacementWindow, AngleDialogTurnsByTheAngleBroughtIntoOneTurn) {
  Open("G1 X10 Y5 F600\n");
  TScriptedUi ui;
  // 720 comes first: it is two whole turns, comes down to 0 and writes nothing, which can be
  // checked just while no target exists. Then -90 turns the point (10, 5) clockwise to (5, -10),
  // the numbers expected below.
  for (const char* angle : {"720", "-90"}) {
    TModalAnswerer answer([&](QWidget* dlg) {
      EXPECT_EQ(dlg->objectName(), "465");
      EXPECT_EQ(dlg->windowTitle(), "Rotate path");
      EXPECT_EQ(PlaceEdit(dlg, 1688)->text(), "0.0");
      PlaceEdit(dlg, 1688)->setText(angle);
      PlaceClick(dlg, IDOK);
    });
    Trigger(ID_TOOLPATH_ROTATE_ANGLE);
    if (std::string(angle) == "720") {
      EXPECT_FALSE(std::filesystem::exists(Target)) << "a whole turn";
    }
  }
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_EQ("G1 X5.000 Y-10.000 F600\r\n", ReadText(Target));
  EXPECT_EQ(Target, gToolpath.FilePath);
}

TEST_F(PlacementWindow, ResizeDialogKeepsProportionsAsTheWidthIsTyped) {
  // 100 x 40 mm of moves open as 100.001 x 40.001 mm (the bounds count both ends), and the
  // sizes typed scale the program to them.
  Open("G1 X100 Y40 F600\n");
  TScriptedUi ui;
  bool seen = false;
  {
    TModalAnswerer answer([&](QWidget* dlg) {
      seen = true;
      EXPECT_EQ(dlg->objectName(), "467");
      EXPECT_EQ(dlg->windowTitle(), "Resize path");
      QLineEdit* width = PlaceEdit(dlg, 1691);
      QLineEdit* height = PlaceEdit(dlg, 1692);
      EXPECT_EQ(width->text(), "100.001");
      EXPECT_EQ(height->text(), "40.001");
      EXPECT_TRUE(PlaceChecked(dlg, 1693));
      // The dialog takes only typing into the box with the focus as a size to follow; on a busy
      // machine the window may come active only after a while.
      ASSERT_TRUE(QTest::qWaitFor(
          [&] {
            if (width->hasFocus()) return true;
            dlg->activateWindow();
            width->setFocus();
            return width->hasFocus();
          },
          60000));
      width->selectAll();
      QTest::keyClicks(width, "50");
      // The height follows in proportion: 40.001 * 50 / 100.001 is about 20.0003, shown as 20.000.
      EXPECT_EQ(height->text(), "20.000") << "as soon as the text changes";
      PlaceClick(dlg, 7);
      EXPECT_EQ(width->text(), "100.001") << "Reset asks nothing";
      EXPECT_EQ(height->text(), "40.001");
      // A width of 0.0005 is refused with a message and the dialog stays open, so the sizes can be
      // corrected and accepted in the same run.
      width->setText("0.0005");
      ui.Answer(IDOK);
      PlaceClick(dlg, IDOK);
      EXPECT_TRUE(dlg->isVisible());
      width->setText("50");
      height->setText("20");
      PlaceClick(dlg, IDOK);
    });
    Trigger(ID_TOOLPATH_CHANGE_SIZE);
  }
  ASSERT_TRUE(seen);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
  EXPECT_TRUE(std::filesystem::exists(Target));
  EXPECT_EQ(Target, gToolpath.FilePath);
  std::ifstream in(Target, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The text is searched for the scaled move instead of compared whole, so other lines in the
  // written program do not matter here.
  EXPECT_NE(written.find("G1 X50.000 Y20.000 F600\r\n"), std::string::npos) << written;
}

// The one move changes X, Y and Z together, so the command answers with a warning in place of the
// dialog. That is why an answer is scripted for the message box and no modal answerer is set up.
TEST_F(PlacementWindow, ResizeRefusesAProgramMovingXyWithZ) {
  Open("G1 X10 Y5 Z-1 F600\n");
  TScriptedUi ui;
  ui.Answer(IDOK);
  Trigger(ID_TOOLPATH_CHANGE_SIZE);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(ui.Shown()[0].Text,
            "Can not resize path. This path has movements by X,Y,Z coordinates simultaneously.");
  EXPECT_FALSE(std::filesystem::exists(Target));
}
