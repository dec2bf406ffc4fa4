// The "Motor drive parameters" page over the real Options dialog: what each board lets it
// change, values refused with 838 and the focus, the machine type found from the values and
// chosen from its menu, the second Y drive, Cancel, the painted fields and the button's text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "common/options/drive_defaults.h"
#include "options/motor_fields.h"
#include "options/opt_page_format.h"
#include "options/ui/opt_motor_dlg.h"
#include "options/ui/options_dialog_fixture.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"

namespace {

// Drives the motor page against options and a simulated controller that agree on the board. Most
// tests open the Options dialog, put the page on a record of their choice, type into numbered
// controls and press 1 for OK or 2 for Cancel, then compare the record or the page's own Copy().
// The machine type is derived from the values when the page is filled and again on OK, so a test
// can change a value and watch the type change. The last test goes through the Options dialog,
// where a set difference word opens the page by itself.
class MotorPageTest : public OptionsDialogTest {
 protected:
  // The controller reports the board of the options, so nothing differs.
  void OnBoard(int board, int drive) {
    XOptions.SetDefaults(board, drive);
    XOptions.MxPort = kPort;
    XOptions.EnableComPorts = 1;
    XOptions.IsLogFile = 0;
    // Comes last so that the simulated controller is given the options as finally set.
    ControllerHolds(XOptions);
  }
  // The page is shown without a modal loop, so the test can work it directly. OK writes into the
  // record passed in, which therefore has to outlive the page.
  std::unique_ptr<COptMotorDlg> OpenMotorPage(CDlgOptions& dlg, TOptions& record) {
    auto page = std::make_unique<COptMotorDlg>(dlg, record);
    page->show();
    return page;
  }
  static bool FieldEnabled(QWidget* page, int id) { return Find<QWidget>(page, id)->isEnabled(); }
  // Picks the item of the machine-type menu once it opens.
  static void PickTypeWhenOpen(int item, QStringList* items = nullptr) {
    // The zero timer fires in the event loop that the open menu runs. It has to be armed before
    // the button is clicked, since the click comes back after the menu has closed.
    QTimer::singleShot(0, [item, items] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      if (items) {
        for (QAction* a : menu->actions())
          items->append(a->text() + (a->isChecked() ? " [x]" : ""));
      }
      // A negative item closes the menu without choosing.
      if (item < 0) {
        menu->close();
        return;
      }
      menu->setActiveAction(menu->actions()[item]);
      QTest::keyClick(menu, Qt::Key_Return);
    });
  }
};

TEST_F(MotorPageTest, TheBoardDecidesWhichFieldsAreEnabled) {
  struct TBoardCase {
    int Board, Drive;
    bool Currents, Milling;
  };
  // Board 0 allows neither group, board 1 with drive 0 allows milling but not the currents, and
  // board 1 with drive 1 allows both.
  for (const TBoardCase& c : {TBoardCase{0, 0, false, false}, TBoardCase{1, 0, false, true},
                              TBoardCase{1, 1, true, true}}) {
    OnBoard(c.Board, c.Drive);
    auto dlg = Open(OPTDLG_NO_MACHINE);
    auto page = OpenMotorPage(*dlg, XOptionsEdit);
    for (int id : {1870, 1893, 1877, 1895, 1885, 1897, 2090, 2091, 2092, 2093})
      EXPECT_EQ(FieldEnabled(page.get(), id), c.Currents) << id << " board " << c.Board;
    for (int id :
         {1576, 1578, 1580, 1568, 1570, 1572, 2111, 2114, 2112, 2113, 2172, MOTOR_TYPE_BUTTON})
      EXPECT_EQ(FieldEnabled(page.get(), id), c.Milling) << id << " board " << c.Board;
    for (int id : {1567, 1569, 1571, 1575}) EXPECT_TRUE(FieldEnabled(page.get(), id)) << id;
    page->reject();
    Click(dlg.get(), 2);
  }
}

// One value typed into one control on a given board; Taken tells whether OK closes the page or
// refuses the value.
struct TMotorPageCase {
  int Board, Drive;
  int Control;
  const char* Text;
  bool Taken;
};

TEST_F(MotorPageTest, BadValuesAreRefusedWithTheFocusAndNothingReachesTheRecord) {
  // A field the board has disabled does not stop OK: 300 in 1870 passes on board 1 with drive 0,
  // and 0.04 in 1576 passes on board 0. Control 1575 is enabled on board 0 too, so 0.04 is refused
  // there.
  const std::vector<TMotorPageCase> cases = {
      {1, 1, 1870, "128", false},    {1, 1, 1893, "32", false},   {1, 1, 1885, "300", false},
      {1, 1, 1576, "0.04", false},   {1, 1, 1576, "50", true},    {1, 1, 1578, "50.001", false},
      {1, 1, 1567, "500.01", false}, {1, 1, 1572, "9", false},    {1, 0, 1870, "300", true},
      {0, 0, 1576, "0.04", true},    {0, 0, 1575, "0.04", false},
  };
  for (const TMotorPageCase& c : cases) {
    TScriptedUi ui;
    OnBoard(c.Board, c.Drive);
    auto dlg = Open(OPTDLG_NO_MACHINE);
    // The page works on a local record, so a refusal can be checked by comparing it with the
    // untouched copy.
    TOptions record = XOptionsEdit;
    const TOptions before = record;
    auto page = OpenMotorPage(*dlg, record);
    Type(page.get(), c.Control, c.Text);
    if (!c.Taken) ui.Answer(IDOK);
    Click(page.get(), 1);
    EXPECT_EQ(page->isVisible(), !c.Taken) << c.Control << " " << c.Text;
    if (c.Taken) {
      EXPECT_TRUE(ui.Shown().empty()) << c.Control << " " << c.Text;
    } else {
      ASSERT_EQ(ui.Shown().size(), 1u) << c.Control << " " << c.Text;
      // A find that must match at position 0 is a test for the prefix; the field's name comes
      // after the blank line.
      EXPECT_EQ(ui.Shown()[0].Text.rfind("Wrong value, please correct\n\n", 0), 0u) << "names its field";
      EXPECT_EQ(page->focusWidget(), Find<QWidget>(page.get(), c.Control)) << c.Text;
      EXPECT_EQ(record, before) << c.Control << " " << c.Text;
      // A refused page is still open and has to be closed before the Options dialog.
      page->reject();
    }
    Click(dlg.get(), 2);
  }
}

TEST_F(MotorPageTest, OkFindsTheMachineTypeAndTheSecondYDriveFollows) {
  OnBoard(1, 1);
  XOptions.MDriveType = 2;
  RecalcMachineCfg(XOptions, 1);
  auto dlg = Open(OPTDLG_NO_MACHINE);
  // The stored type is set wrong on purpose. The button still names type 2, so the name comes from
  // the values and not from this number.
  XOptionsEdit.MDriveType = 0;
  auto page = OpenMotorPage(*dlg, XOptionsEdit);
  EXPECT_EQ(Find<QPushButton>(page.get(), MOTOR_TYPE_BUTTON)->text(), " Morvell-Z9E (mill)");
  Type(page.get(), 1877, "77");
  Type(page.get(), 1895, "21");
  Click(page.get(), 1);
  EXPECT_EQ(XOptionsEdit.MDriveType, 3) << "a changed current";
  // The typed values arrive in elements 6 and 7, while further down the same two controls are
  // restored from elements 2 and 3: the second Y drive takes what is typed for the first.
  EXPECT_EQ(XOptionsEdit.MDrive[6], 77);
  EXPECT_EQ(XOptionsEdit.MDrive[7], 21);
  EXPECT_EQ(Find<QPushButton>(page.get(), MOTOR_TYPE_BUTTON)->text(), " Morvell-Z9E (mill)")
      << "the button shows the type found when it was filled";

  page = OpenMotorPage(*dlg, XOptionsEdit);
  EXPECT_EQ(Find<QPushButton>(page.get(), MOTOR_TYPE_BUTTON)->text(), " user defined");
  // With the original currents back, OK finds type 2 again although the record held 3.
  Type(page.get(), 1877, std::to_string(XOptions.MDrive[2]).c_str());
  Type(page.get(), 1895, std::to_string(XOptions.MDrive[3]).c_str());
  Click(page.get(), 1);
  EXPECT_EQ(XOptionsEdit.MDriveType, 2);
  Click(dlg.get(), 2);
}

TEST_F(MotorPageTest, AMachineTypeFromTheMenuBringsItsValuesAndCancelKeepsTheRecord) {
  TScriptedUi ui;
  OnBoard(1, 1);
  auto dlg = Open(OPTDLG_NO_MACHINE);
  TOptions record = XOptionsEdit;
  const TOptions before = record;
  // The expected values are worked out apart from the page, by the same recalculation for type 2.
  TOptions mill = record;
  mill.MDriveType = 2;
  RecalcMachineCfg(mill, 1);
  auto page = OpenMotorPage(*dlg, record);
  auto* button = Find<QPushButton>(page.get(), MOTOR_TYPE_BUTTON);
  QStringList items;
  PickTypeWhenOpen(2, &items);
  button->click();
  EXPECT_EQ(items, (QStringList{"Morvell-Z9/Z9A/Z9B (impact / laser) [x]",
                                "Morvell-Z9C (light mill)", "Morvell-Z9E (mill)"}));
  EXPECT_EQ(button->text(), " Morvell-Z9E (mill)");
  // Speeds are kept in thousandths of the unit shown. Appending ".00" fits whole thousands: 12000
  // would read "12.00".
  EXPECT_EQ(Find<QLineEdit>(page.get(), 1575)->text().toStdString(),
            std::to_string(mill.MillVFast / 1000) + ".00");
  EXPECT_EQ(page->Copy().MDriveType, 2);
  PickTypeWhenOpen(-1);
  button->click();
  EXPECT_EQ(page->Copy().MDriveType, 2) << "closing the menu chooses nothing";
  Click(page.get(), 2);
  EXPECT_EQ(record, before);
  Click(dlg.get(), 2);
}

TEST_F(MotorPageTest, TheButtonOpensThePageAndDifferingFieldsArePainted) {
  TScriptedUi ui;
  OnBoard(1, 1);
  {
    // Results is shared with the worker thread, hence the lock; the block releases it before the
    // dialog opens.
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Results.SetDifWords[OPTDIF_MOTOR] = (1 << 20) | (1 << 2);
  }
  std::map<int, bool> painted;
  // The page opens while Open is still running, so the answerer has to be in place around that
  // call. What the page showed is saved in painted, because the page has closed by the time Open
  // returns.
  auto dlg = [&] {
    TModalAnswerer page([&](QWidget* m) {
      EXPECT_EQ(m->windowTitle(), "Motor drive parameters");
      for (int id : {1575, 1877, 1870, 1567})
        painted[id] = Find<QWidget>(m, id)->autoFillBackground();
      Type(m, 1571, "12.34");
      Click(m, 1);
    });
    return Open(OPTDLG_NO_MACHINE);
  }();
  EXPECT_TRUE(painted[1575]);
  EXPECT_TRUE(painted[1877]);
  EXPECT_FALSE(painted[1870]);
  EXPECT_FALSE(painted[1567]);
  // The typed 12.34 is stored as 12340. Leaving the preset values is also what turns the button's
  // text to the user defined type.
  EXPECT_EQ(XOptionsEdit.MillVMax_Z, 12340);
  EXPECT_EQ(Find<QPushButton>(dlg.get(), IDC_OPT_MOTORS)->text(), "Motor drives (user def)...");
  {
    TModalAnswerer page([](QWidget* m) { Click(m, 2); });
    Click(dlg.get(), IDC_OPT_MOTORS);
  }
  Click(dlg.get(), 2);
}

}  // namespace
