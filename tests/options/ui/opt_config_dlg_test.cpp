// The machine configuration page in the real Options dialog: opened by "Configuration..." and
// by the dialog's start flags, its popup choices, the red "Select..." that blocks OK, what OK
// and Cancel leave in the edit copy, the drive step dialog, and "Read settings (F4)" on the
// simulated controller.

#include "options/ui/opt_config_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/options/inverter_models.h"
#include "common/texts/string_table.h"
#include "options/machine_models.h"
#include "options/ui/mdrive_step_dlg.h"
#include "options/ui/options_dialog_fixture.h"
#include "support/ui/modal_answerer.h"

namespace {

// Chooses the item of the button's popup menu as the user does.
void CfgPick(QWidget* page, int button, const QString& item) {
  // The click below returns only after the popup menu has closed, so the choice must be queued
  // first. The zero timer then fires inside the menu's own event loop.
  QTimer::singleShot(0, [item] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << item.toStdString();
    for (QAction* a : menu->actions()) {
      if (a->text() != item) continue;
      menu->setActiveAction(a);
      // Return on the active item takes the menu's normal path, so the menu closes and reports the
      // choice as it does for a user.
      QTest::keyClick(menu, Qt::Key_Return);
      // The menu has closed by now, so the loop must not go on over its actions.
      return;
    }
    ADD_FAILURE() << "no item " << item.toStdString();
    // Without this an unknown item would leave the menu open and the click waiting for ever.
    menu->close();
  });
  page->findChild<QPushButton*>(QString::number(button))->click();
}

// The items of the button's popup menu, "*" before a checked one; the menu is dismissed. Empty
// when no menu opened.
QStringList CfgMenuItems(QWidget* page, int button) {
  auto items = std::make_shared<QStringList>();
  // Shared, not local, because a button that opens no menu returns at once and the timer fires
  // after this function has ended. The flag then tells it to leave alone a menu that belongs to a
  // later click.
  auto pending = std::make_shared<bool>(true);
  QTimer::singleShot(0, [items, pending] {
    if (!*pending) return;  // no menu opened: the click is over
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions()) *items << (a->isChecked() ? "*" : "") + a->text();
    menu->close();
  });
  page->findChild<QPushButton*>(QString::number(button))->click();
  *pending = false;
  return *items;
}

QString CfgText(QWidget* page, int id) {
  return page->findChild<QPushButton*>(QString::number(id))->text();
}

// Runs the action on the modal window with that number once it is the active one; the window
// must be closed by the action.
TEST_F(OptionsDialogTest, Z9ALeavesBothStepsOwedInRedAndOkRefusesUntilBothAreChosen) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 0;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  EXPECT_EQ(CfgText(dlg.get(), IDC_OPT_CONFIG), "Configuration...");
  {
    // The answerer has to exist before the click on "Configuration...", since the page is modal
    // and that click returns only when the page has closed.
    TModalAnswerer answer([&ui](QWidget* m) {
      EXPECT_EQ(m->objectName(), "972");
      EXPECT_EQ(m->windowTitle(), "Configure the machine");
      EXPECT_EQ(CfgText(m, IDC_CFG_MODEL), "Select model...");
      CfgPick(m, IDC_CFG_MODEL, "Morvell-Z9A, impact");
      EXPECT_EQ(CfgText(m, IDC_CFG_MODEL), "Morvell-Z9A, impact");
      // The braces make every element an int, so the list has one type whatever the constants are
      // declared as.
      for (int id : {int{IDC_CFG_STEP_X}, int{IDC_CFG_STEP_Z}}) {
        auto* b = Find<CLightButton_SelMark>(m, id);
        EXPECT_EQ(b->text(), "Select...");
        EXPECT_EQ(b->Look().NormalColor, kSelMarkColor);
        const QImage img = b->grab().toImage();
        // One pixel near the left edge at half height stands for the button's face.
        const QColor fill = img.pixelColor(8, img.height() / 2);
        // Red has to exceed green by a clear margin and need not match an exact colour, which
        // leaves room for shading by the style.
        EXPECT_GT(fill.red() - fill.green(), 40) << id;
      }
      auto* y = Find<CLightButton_SelMark>(m, IDC_CFG_STEP_Y);
      // Zero means no mark: this model settles the Y step itself and leaves only X and Z to the
      // user.
      EXPECT_EQ(y->Look().NormalColor, 0u);
      const QImage plain = y->grab().toImage();
      const QColor face = plain.pixelColor(8, plain.height() / 2);
      EXPECT_LT(std::abs(face.red() - face.green()), 10);
      // A divider cannot be chosen while the step of its axis is still owed. Y has its step, so
      // its divider is enabled.
      for (int id : {int{IDC_CFG_DIV_X}, int{IDC_CFG_DIV_Z}, 2013, 2017})
        EXPECT_FALSE(Find<QWidget>(m, id)->isEnabled()) << id;
      EXPECT_TRUE(Find<QWidget>(m, IDC_CFG_DIV_Y)->isEnabled());

      ui.Answer(IDOK);
      Click(m, 1);
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(ui.Shown()[0].Text, "Parameter marked red should be selected");
      EXPECT_EQ(ui.Shown()[0].Caption, "Error");
      EXPECT_TRUE(m->isVisible());
      // The refusal puts the focus on the first control still owed: X here, and Z once X has been
      // chosen.
      EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, IDC_CFG_STEP_X));
      CfgPick(m, IDC_CFG_STEP_X, "0.05mm, 10mm screw step");
      EXPECT_EQ(CfgText(m, IDC_CFG_STEP_X), "0.05mm, 10mm screw step");
      EXPECT_EQ(Find<CLightButton_SelMark>(m, IDC_CFG_STEP_X)->Look().NormalColor, 0u);
      EXPECT_TRUE(Find<QWidget>(m, IDC_CFG_DIV_X)->isEnabled());
      EXPECT_EQ(CfgText(m, IDC_CFG_DIV_X), "X/16");
      ui.Answer(IDOK);
      Click(m, 1);
      // A second refusal, because Z alone is enough to hold the page open.
      ASSERT_EQ(ui.Shown().size(), 2u);
      EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, IDC_CFG_STEP_Z));
      CfgPick(m, IDC_CFG_STEP_Z, "0.0125mm, 2.5mm screw step");
      Click(m, 1);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  EXPECT_EQ(ui.Shown().size(), 2u);
  EXPECT_EQ(CfgText(dlg.get(), IDC_OPT_CONFIG), "Configuration (Z9A)...");
  // 0.05 mm * 16000 = 800, and 0.0125 mm * 16000 = 200 for Z.
  EXPECT_EQ(XOptionsEdit.StepX, 800);
  EXPECT_EQ(XOptionsEdit.StepZ, 200);
  EXPECT_EQ(XOptionsEdit.Pwr, 0);
  EXPECT_EQ(Find<QLineEdit>(dlg.get(), IDC_OPT_STEP_Z)->text(), "0.012500");
  Click(dlg.get(), 2);
  // Destroyed here by hand, so the next line sees the global model after the dialog has gone.
  dlg.reset();
  EXPECT_EQ(gMachineModel, MM_NONE);
}

TEST_F(OptionsDialogTest, AMillOwesItsInverterOnFamilyMOnlyAndAChangedSourceMakesItSpecial) {
  // The same steps on both boards: on board 1 the mill leaves the inverter to be chosen, on board
  // 0 the page accepts it as it is.
  for (const int board : {1, 0}) {
    SCOPED_TRACE(board);
    TScriptedUi ui;
    XOptions.BoardIC = board;
    XOptions.DriveIC = 0;
    InitInvModels(XOptions, true);
    auto dlg = Open(OPTDLG_NO_MACHINE);
    {
      TModalAnswerer answer([&ui, board](QWidget* m) {
        CfgPick(m, IDC_CFG_MODEL, "Morvell-Z9C, milling");
        // Compares two truths, so it demands "Select..." on board 1 and forbids it on board 0.
        EXPECT_EQ(CfgText(m, IDC_CFG_INVERTER) == "Select...", board == 1);
        // Queued only where OK will be refused; on board 0 no message comes to use it up.
        if (board == 1) ui.Answer(IDOK);
        Click(m, 1);
        // On board 0 the click has already closed the page, so the checks for the refusal do not
        // apply.
        if (board == 0) return;
        ASSERT_EQ(ui.Shown().size(), 1u);
        EXPECT_EQ(ui.Shown()[0].Text, "Parameter marked red should be selected");
        EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, IDC_CFG_INVERTER));
        // A checked item would carry a "*". Reading the menu dismisses it without a choice, so the
        // inverter is still owed until the next pick.
        EXPECT_EQ(CfgMenuItems(m, IDC_CFG_INVERTER).front(), "off") << "nothing checked";
        CfgPick(m, IDC_CFG_INVERTER, "off");
        EXPECT_EQ(CfgText(m, IDC_CFG_INVERTER), "off");
        Click(m, 1);
      });
      Click(dlg.get(), IDC_OPT_CONFIG);
    }
    EXPECT_EQ(CfgText(dlg.get(), IDC_OPT_CONFIG), "Configuration (Z9C)...");
    EXPECT_EQ(XOptionsEdit.Pwr, 1);
    EXPECT_EQ(XOptionsEdit.IsSpndCtl, 0);
    {
      TModalAnswerer answer([](QWidget* m) {
        EXPECT_EQ(CfgText(m, IDC_CFG_MODEL), "Select model...") << "each opening starts anew";
        CfgPick(m, IDC_CFG_MODEL, "Morvell-Z9B, CO2 laser+impact");
        // The model brings 36 V, so another voltage no longer fits it and the page stops calling
        // the machine by that name.
        CfgPick(m, IDC_CFG_POWER, "24/27 V");
        EXPECT_EQ(CfgText(m, IDC_CFG_MODEL), "Special");
        Click(m, 1);
      });
      Click(dlg.get(), IDC_OPT_CONFIG);
    }
    EXPECT_EQ(CfgText(dlg.get(), IDC_OPT_CONFIG), "Configuration (spec)...");
    Click(dlg.get(), 2);
  }
}

TEST_F(OptionsDialogTest, WithoutInverterModelsTheOwedInverterIsSettledOff) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 0;
  // Starts switched on, so the zero found in the edit copy at the end must come from the page.
  XOptions.IsSpndCtl = 1;
  InitInvModels(XOptions, false);
  auto dlg = Open(OPTDLG_NO_MACHINE);
  {
    TModalAnswerer answer([&ui](QWidget* m) {
      CfgPick(m, IDC_CFG_MODEL, "Morvell-Z9E, milling");
      EXPECT_EQ(CfgText(m, IDC_CFG_INVERTER), "Select...");
      ui.Answer(IDOK);
      // The click brings a warning in place of a menu, hence the empty list, and it also settles
      // the owed inverter as "off".
      EXPECT_TRUE(CfgMenuItems(m, IDC_CFG_INVERTER).isEmpty());
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(ui.Shown()[0].Text, "No inverter models are defined");
      EXPECT_EQ(ui.Shown()[0].Caption, "Warning");
      EXPECT_EQ(CfgText(m, IDC_CFG_INVERTER), "off");
      Click(m, 1);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  // Still the one warning: OK had nothing left to refuse, although no inverter was picked.
  EXPECT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(XOptionsEdit.IsSpndCtl, 0);
  EXPECT_EQ(CfgText(dlg.get(), IDC_OPT_CONFIG), "Configuration (Z9E)...");
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, ChoosingAModelWritesItsEquipmentOnOkAndCancelWritesNothing) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 0;
  // These four values all differ from what the chosen model brings, so an unwritten field would be
  // noticed: Pwr 0 becomes 1, StepX 800 becomes 1600, LaserType 1 becomes 0 and IsDriveA 1 becomes
  // 0.
  XOptions.Pwr = 0;
  XOptions.StepX = 800;
  XOptions.LaserType = 1;
  XOptions.IsDriveA = 1;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  const TOptions before = XOptionsEdit;
  {
    TModalAnswerer answer([](QWidget* m) {
      CfgPick(m, IDC_CFG_MODEL, "Morvell-Z9B, CO2 laser+impact");
      // Shows that the page did take the model over before Cancel; without this the unchanged edit
      // copy would prove little.
      EXPECT_EQ(CfgText(m, IDC_CFG_LASER_TYPE), "CO2 tube");
      EXPECT_EQ(CfgText(m, IDC_CFG_POWER), "36 V");
      Click(m, 2);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  EXPECT_TRUE(XOptionsEdit == before);
  EXPECT_EQ(CfgText(dlg.get(), IDC_OPT_CONFIG), "Configuration...");
  EXPECT_TRUE(dlg->isVisible()) << "a dialog not started for the page stays";
  {
    TModalAnswerer answer([](QWidget* m) {
      CfgPick(m, IDC_CFG_MODEL, "Morvell-Z9B, CO2 laser+impact");
      Click(m, 1);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  EXPECT_EQ(XOptionsEdit.Pwr, 1);
  EXPECT_EQ(XOptionsEdit.LaserType, 0);
  EXPECT_EQ(XOptionsEdit.StepX, 1600);
  EXPECT_EQ(XOptionsEdit.StepY, 800);
  EXPECT_EQ(XOptionsEdit.StepZ, 400);
  EXPECT_EQ(XOptionsEdit.IsDriveA, 0);
  EXPECT_EQ(XOptionsEdit.MDriveType, 0);
  // The controls of the dialog behind the page must follow the record, or they would go on showing
  // the old equipment. StepX 1600 / 16000 appears as 0.1 mm.
  EXPECT_EQ(Find<QComboBox>(dlg.get(), IDC_OPT_POWER)->currentIndex(), 1);
  EXPECT_EQ(Find<QLineEdit>(dlg.get(), IDC_OPT_STEP_X)->text(), "0.100000");
  EXPECT_EQ(CfgText(dlg.get(), IDC_OPT_LASER), "Laser, CO2 tube...");
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, FamilyKRefusesTheSensorsAndDrivesWithoutAMenu) {
  TScriptedUi ui;
  XOptions.BoardIC = 0;
  XOptions.DriveIC = 0;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  {
    TModalAnswerer answer([&ui](QWidget* m) {
      EXPECT_EQ(CfgText(m, IDC_CFG_DRIVES), "off");
      // One answer for each of the four refused buttons and one for the message about drive A.
      for (int i = 0; i < 5; ++i) ui.Answer(IDOK);
      // Each of these clicks shows a message and opens no menu, which CfgMenuItems returns as an
      // empty list.
      for (int id : {int{IDC_CFG_LASER_SENSOR}, int{IDC_CFG_TOOL_SENSOR}, int{IDC_CFG_INVERTER},
                     int{IDC_CFG_DRIVES}})
        EXPECT_TRUE(CfgMenuItems(m, id).isEmpty()) << id;
      ASSERT_EQ(ui.Shown().size(), 4u);
      for (const auto& s : ui.Shown()) {
        EXPECT_EQ(s.Text, "Mode is not supported for K type control board");
        EXPECT_EQ(s.Caption, "Warning");
      }
      // A on a board that always drives it is said so.
      CfgPick(m, IDC_CFG_DRIVE_A, "yes");
      ASSERT_EQ(ui.Shown().size(), 5u);
      EXPECT_EQ(ui.Shown()[4].Text, LoadStr(1203));
      EXPECT_EQ(CfgText(m, IDC_CFG_DRIVE_A), "yes");
      Click(m, 2);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, TheDriveStepDialogGivesAStepOfItsOwnThatTheMenuOffersNextTime) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 0;
  // 400 / 16000 = 0.025 mm, the first step in the menu, which is why that item is the checked one
  // below.
  XOptions.StepZ = 400;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  {
    TModalAnswerer answer([](QWidget* m) {
      EXPECT_EQ(CfgMenuItems(m, IDC_CFG_STEP_Z),
                (QStringList{"*0.025mm, 5mm screw step", "0.0125mm, 2.5mm screw step",
                             "set other step..."}));
      {
        // The step dialog opens on top of the page, so it needs an answerer of its own that waits
        // for window 973. The inner scope ends it before the page's checks go on.
        TWindowAnswerer step(973, [](QWidget* d) {
          EXPECT_EQ(d->windowTitle(), "Drive step Z");
          EXPECT_EQ(Find<QLineEdit>(d, IDC_DRIVE_STEP)->text(), "0.025000");
          EXPECT_EQ(Find<QLineEdit>(d, IDC_SCREW_STEP)->text(), "5.0");
          // The two fields are tied by 200 drive steps to one turn of the screw: 5.0 / 200 = 0.025
          // mm before, 8.0 / 200 = 0.04 mm now.
          Find<QLineEdit>(d, IDC_SCREW_STEP)->setText("8.0");
          EXPECT_EQ(Find<QLineEdit>(d, IDC_DRIVE_STEP)->text(), "0.040000");
          Click(d, 1);
        });
        CfgPick(m, IDC_CFG_STEP_Z, "set other step...");
      }
      EXPECT_EQ(CfgText(m, IDC_CFG_STEP_Z), "0.04mm, 8mm screw step");
      // A step of one's own joins the menu after the standard ones and carries the check mark, so
      // it can be chosen again without the dialog.
      EXPECT_EQ(CfgMenuItems(m, IDC_CFG_STEP_Z),
                (QStringList{"0.025mm, 5mm screw step", "0.0125mm, 2.5mm screw step",
                             "*0.04mm, 8mm screw step", "set other step..."}));
      Click(m, 1);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  // 0.04 mm * 16000 = 640.
  EXPECT_EQ(XOptionsEdit.StepZ, 640);
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, UserDefinedDrivesOpenTheMotorPageOnThePagesRecord) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 0;
  auto dlg = Open(OPTDLG_NO_MACHINE);
  const TOptions before = XOptionsEdit;
  {
    TModalAnswerer answer([](QWidget* m) {
      CfgPick(m, IDC_CFG_MODEL, "Morvell-Z9C, milling");
      // On board 1 a mill owes its inverter, and OK at the end would be refused without this
      // choice.
      CfgPick(m, IDC_CFG_INVERTER, "off");
      EXPECT_EQ(CfgText(m, IDC_CFG_DRIVES), "Morvell-Z9C (light mill)");
      // Cancelled, the motor page leaves the drives as they were.
      {
        TWindowAnswerer motor(945, [](QWidget* d) { Click(d, 2); });
        CfgPick(m, IDC_CFG_DRIVES, "user defined");
      }
      // After Cancel in the motor page the model keeps its name, so merely opening that page does
      // not count as a change.
      EXPECT_EQ(CfgText(m, IDC_CFG_MODEL), "Morvell-Z9C, milling");
      {
        TWindowAnswerer motor(945, [](QWidget* d) {
          Find<QLineEdit>(d, 1567)->setText("33");
          Click(d, 1);
        });
        CfgPick(m, IDC_CFG_DRIVES, "user defined");
      }
      EXPECT_EQ(CfgText(m, IDC_CFG_DRIVES), "user defined");
      EXPECT_EQ(CfgText(m, IDC_CFG_MODEL), "Special") << "a light mill's drives no longer";
      Click(m, 1);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  // The page takes 33 and the record holds thousandths of it: 33 * 1000 = 33000.
  EXPECT_EQ(XOptionsEdit.MillVMax_X, 33000);
  EXPECT_EQ(XOptionsEdit.MDriveType, 3);
  // Guards the check above: the speed was not 33000 already.
  EXPECT_NE(XOptionsEdit.MillVMax_X, before.MillVMax_X);
  EXPECT_EQ(CfgText(dlg.get(), IDC_OPT_CONFIG), "Configuration (spec)...");
  Click(dlg.get(), 2);
}

TEST(MDriveStepDlg, TheTwoEditsFollowEachOtherAndOkRefusesAStepOutOfRange) {
  TScriptedUi ui;
  TOptions rec;
  rec.StepZ = 400;
  rec.StepX = 1600;
  // The last argument is the axis, 2 for Z here and 0 for X further down. The dialog works on rec
  // directly, and rec changes only when OK accepts a value.
  CMDriveStepDlg dlg(nullptr, rec, 2);
  dlg.show();
  auto* drive = dlg.findChild<QLineEdit*>(QString::number(IDC_DRIVE_STEP));
  auto* screw = dlg.findChild<QLineEdit*>(QString::number(IDC_SCREW_STEP));
  ASSERT_TRUE(drive && screw);
  // 0.05 mm * 200 steps gives a screw step of 10.0 mm, and 0.05 * 16000 gives the value 800.
  drive->setText("0.05");
  EXPECT_EQ(screw->text(), "10.0");
  EXPECT_EQ(dlg.Value(), 800);
  drive->setText("0.0x");  // no number: the screw step stays
  EXPECT_EQ(screw->text(), "10.0");
  screw->setText("8.0");
  EXPECT_EQ(drive->text(), "0.040000");
  EXPECT_EQ(dlg.Value(), 640);
  // The Up key adds one whole millimetre to the screw step, and the drive step follows: 9.0 / 200
  // = 0.045 mm.
  QTest::keyClick(screw, Qt::Key_Up);
  EXPECT_EQ(screw->text(), "9.0");
  EXPECT_EQ(drive->text(), "0.045000");
  screw->setText("200.1");  // beyond Z's steps: nothing follows
  EXPECT_EQ(drive->text(), "0.045000");

  // One step too large for Z, one too small, an empty field and a text without a number. Each is
  // refused with a message, keeps the dialog open and returns the focus to the field.
  for (const char* bad : {"0.25", "0.001", "", "abc"}) {
    ui.Answer(IDOK);
    drive->setText(bad);
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible()) << bad;
    EXPECT_EQ(rec.StepZ, 400) << bad;
    EXPECT_EQ(dlg.focusWidget(), drive) << bad;
  }
  ASSERT_EQ(ui.Shown().size(), 4u);
  EXPECT_EQ(ui.Shown()[0].Text, "Wrong value, please correct");
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  drive->setText("0.2");
  dlg.accept();
  EXPECT_EQ(rec.StepZ, 3200);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);

  CMDriveStepDlg x(nullptr, rec, 0);
  EXPECT_EQ(x.windowTitle(), "Drive step X");
  // The same 0.25 mm was refused for Z above, so the limit depends on the axis. 0.25 * 16000 =
  // 4000.
  x.findChild<QLineEdit*>(QString::number(IDC_DRIVE_STEP))->setText("0.25");
  x.accept();
  EXPECT_EQ(rec.StepX, 4000) << "X goes to 0.3 mm";
}

TEST_F(OptionsDialogTest, ReadSettingsReadsTheMachinesSetupIntoThePageOnly) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 0;
  TOptions held = XOptions;
  held.StepX = 1200;
  held.IsLaserScan = !XOptions.IsLaserScan;
  ControllerHolds(held);
  auto dlg = Open(OPTDLG_NO_MACHINE);
  // Two records are kept, because the edit copy and the options in force are checked separately
  // after each closing of the page.
  const TOptions before = XOptionsEdit;
  const TOptions inForce = XOptions;
  {
    TModalAnswerer answer([&held](QWidget* m) {
      // Focus and key handling need an active window, so the test waits for that before it gives
      // the button the focus and sends F4.
      m->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(m));
      QWidget* b = Find<QWidget>(m, IDC_CFG_BOARD);
      b->setFocus();
      QTest::keyClick(b, Qt::Key_F4);
      // 1200 / 16000 = 0.075 mm, and 0.075 * 200 = 15 mm for the screw.
      EXPECT_EQ(CfgText(m, IDC_CFG_STEP_X), "0.075mm, 15mm screw step");
      EXPECT_EQ(CfgText(m, IDC_CFG_LASER_SENSOR), held.IsLaserScan ? "yes" : "no");
      Click(m, 2);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  EXPECT_EQ(SetupCommands(), std::vector<int>{CMD_PC_RDSETUP});
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_TRUE(XOptionsEdit == before) << "the page was cancelled";
  EXPECT_EQ(XOptions.StepX, inForce.StepX);
  {
    TModalAnswerer answer([](QWidget* m) {
      // The button is the second way to the same read. OK may follow directly, since the click
      // returns only when the read is over.
      Click(m, IDC_CFG_READ);
      Click(m, 1);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  EXPECT_EQ(XOptionsEdit.StepX, 1200);
  EXPECT_EQ(XOptionsEdit.IsLaserScan, held.IsLaserScan);
  // Unlike F4 in the Options dialog itself, a read from this page reaches the edit copy only
  // through OK and leaves the options in force as they were.
  EXPECT_EQ(XOptions.StepX, inForce.StepX) << "OK of the page applies nothing";
  EXPECT_EQ(XOptions.IsLaserScan, inForce.IsLaserScan);
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, ReadSettingsAsksAboutAnotherBoardOnThePagesBoardAndSurvivesALostLink) {
  TScriptedUi ui;
  XOptions.BoardIC = 0;
  XOptions.DriveIC = 0;
  XOptions.TimeRsErr = 0;  // a lost link gives up at once
  TOptions m31;
  m31.SetDefaults(1, 0);
  m31.StepX = 1200;
  ControllerHolds(m31);
  auto dlg = Open(OPTDLG_NO_MACHINE);
  // No comes first, so the page that is answered Yes still starts from board 0.
  for (const int answer : {IDNO, IDYES}) {
    TModalAnswerer page([&ui, answer](QWidget* m) {
      ui.Answer(answer);
      Click(m, IDC_CFG_READ);
      ASSERT_FALSE(ui.Shown().empty());
      EXPECT_EQ(ui.Shown().back().Text.rfind(
                    "Control board on the machine (M31) is differ from Vorblen (K31).", 0),
                0u);
      EXPECT_EQ(CfgText(m, IDC_CFG_BOARD), answer == IDYES ? "M31" : "K31");
      EXPECT_EQ(CfgText(m, IDC_CFG_STEP_X) == "0.075mm, 15mm screw step", answer == IDYES);
      Click(m, 2);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  // One read over both passes, and it belongs to Yes.
  EXPECT_EQ(SetupCommands(), std::vector<int>{CMD_PC_RDSETUP}) << "No reads nothing";
  // Both pages were cancelled, so even the board taken on Yes did not reach the edit copy.
  EXPECT_EQ(XOptionsEdit.BoardIC, 0);

  // The cable goes while the setup comes: reported, and the page keeps what it had.
  ControllerHolds(XOptions);
  // The controller now holds the same board as the options, so no question comes first and the one
  // new message is the report of the lost link.
  Sim.With([](TSimModel& m) { m.PullCableOnCmd = CMD_PC_RDSETUP; });
  {
    TModalAnswerer page([&ui](QWidget* m) {
      // Messages from the two passes above are still in the list, so the new one is counted from
      // here.
      const size_t shown = ui.Shown().size();
      ui.Answer(IDOK);
      const QString before = CfgText(m, IDC_CFG_STEP_X);
      Click(m, IDC_CFG_READ);
      EXPECT_EQ(ui.Shown().size(), shown + 1);
      EXPECT_TRUE(m->isVisible());
      EXPECT_EQ(CfgText(m, IDC_CFG_STEP_X), before);
      // OK after the failed read shows that the page was left usable and that no part of a setup
      // was taken.
      Click(m, 1);
    });
    Click(dlg.get(), IDC_OPT_CONFIG);
  }
  EXPECT_EQ(XOptionsEdit.StepX, XOptions.StepX);
  Click(dlg.get(), 2);
}

TEST_F(OptionsDialogTest, StartedForThePageTheDialogEndsWithItsAnswer) {
  TScriptedUi ui;
  XOptions.BoardIC = 1;
  XOptions.DriveIC = 0;
  XOptions.Pwr = 0;
  // Machine and options start out equal, so a write can only come from what is chosen on the page.
  ControllerHolds(XOptions);
  const int flags = OPTDLG_FORCE_MACHINE | OPTDLG_CONFIG_PAGE | OPTDLG_CLOSE_AFTER |
                    OPTDLG_MARK_MODEL;
  {
    // Set up before Open, because with these flags the page appears without a click.
    TWindowAnswerer page(972, [](QWidget* m) {
      // With OPTDLG_MARK_MODEL the model itself is owed and reads "Select...", where a page opened
      // by the button reads "Select model...".
      EXPECT_EQ(CfgText(m, IDC_CFG_MODEL), "Select...");
      Click(m, 2);
    });
    auto dlg = Open(flags);
    // The page comes up from the event loop after Open has returned, so the loop has to run until
    // the answerer is done.
    QTRY_VERIFY_WITH_TIMEOUT(page.Done, 10000);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), IDCANCEL);
  }
  EXPECT_EQ(SetupWrites(), 0u);
  {
    TWindowAnswerer page(972, [&ui](QWidget* m) {
      // OK without a model is refused like any other owed choice; the answer is for that message.
      ui.Answer(IDOK);
      Click(m, 1);
      ASSERT_EQ(ui.Shown().size(), 1u);
      EXPECT_EQ(m->focusWidget(), Find<QWidget>(m, IDC_CFG_MODEL));
      CfgPick(m, IDC_CFG_MODEL, "Morvell-Z9B, CO2 laser+impact");
      Click(m, 1);
    });
    auto dlg = Open(flags);
    QTRY_VERIFY_WITH_TIMEOUT(page.Done, 10000);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), IDOK);
  }
  EXPECT_EQ(ui.Shown().size(), 1u) << "no question before the write: " << ui.Shown().back().Text;
  // OK of the page ends the dialog as its own OK would: the setup goes to the machine once and
  // also becomes the options in force.
  ASSERT_EQ(SetupWrites(), 1u);
  EXPECT_EQ(XOptions.StepX, 1600);
  EXPECT_EQ(XOptions.Pwr, 1);
  // Decoded from the bytes that arrived, so the step is checked on the machine's side too: 0.1 mm
  // * 16000 = 1600.
  const TSetupState written =
      Sim.With([](TSimModel& m) { return DeserializeSetupState(m.SetupWrites[0]); });
  EXPECT_EQ(written.StepX, 1600);
}

}  // namespace
