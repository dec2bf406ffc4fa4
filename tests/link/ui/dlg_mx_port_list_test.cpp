/*
 * Drives the machine-choice dialog over a fake HID transport, first on its own and then through
 * the port check that opens it. The tests plug machines into the fake, work the list and buttons
 * as a user would, and read the choice back from the options record given to the dialog, or from
 * the global XOptions. The dialog and its children are found by object name, so renaming one of
 * them breaks the lookups here.
 */
#include "link/ui/dlg_mx_port_list.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "common/options/options_record.h"
#include "common/ports/port_name.h"
#include "link/ports/mx_port_check.h"
#include "support/fake_hid.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"

namespace {

const uint32_t kPortIdA = ValidMachineId(0x0A0B0C);
const uint32_t kPortIdB = ValidMachineId(0x010203);

QListWidget* ListOf(QWidget* d) { return d->findChild<QListWidget*>("PortList"); }
QPushButton* StartOf(QWidget* d) { return d->findChild<QPushButton*>("1"); }

TEST(DlgMxPortListTest, StartTakesTheSelectedMachineAndTheLastOneIsSelectedFirst) {
  TOptionsGuard options;
  TFakeHidTransport hid;
  hid.AddMachine("/dev/hidraw0", SerialOf(kPortIdA));
  hid.AddMachine("/dev/hidraw1", SerialOf(kPortIdB));
  TOptions o;
  // Ids are unsigned but the options keep them as int32_t, hence the casts. The remembered machine
  // was plugged in second, so row 1 starts selected.
  o.LastMxPort = static_cast<int32_t>(kPortIdB);
  CDlgMxPortList d(o);
  d.show();
  EXPECT_EQ(d.objectName(), "417");
  EXPECT_EQ(d.windowTitle(), "Choose the machine");
  ASSERT_EQ(ListOf(&d)->count(), 2);
  EXPECT_EQ(ListOf(&d)->item(0)->text().toStdString(), GetPortName(kPortIdA));
  EXPECT_EQ(ListOf(&d)->currentRow(), 1);
  ListOf(&d)->setCurrentRow(0);
  QTest::mouseClick(StartOf(&d), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(o.LastMxPort, static_cast<int32_t>(kPortIdA));
}

TEST(DlgMxPortListTest, AnEmptyListCannotStartAndFillsWhenAMachineIsPluggedIn) {
  TOptionsGuard options;
  TFakeHidTransport hid;
  TOptions o;
  CDlgMxPortList d(o);
  d.show();
  EXPECT_EQ(ListOf(&d)->count(), 0);
  EXPECT_FALSE(StartOf(&d)->isEnabled());
  hid.AddMachine("/dev/hidraw0", SerialOf(kPortIdA));
  // Nothing here tells the dialog about the new machine; the macro keeps the event loop running
  // for up to 2000 ms while the list fills by itself.
  QTRY_COMPARE_WITH_TIMEOUT(ListOf(&d)->count(), 1, 2000);
  EXPECT_TRUE(StartOf(&d)->isEnabled());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QListWidget* list = ListOf(&d);
  // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not to
  // the list.
  const QRect r = list->visualItemRect(list->item(0));
  // An item view takes a double click on the line its press went to.
  QTest::mousePress(list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(o.LastMxPort, static_cast<int32_t>(kPortIdA));
}

TEST(DlgMxPortListTest, ThePortCheckOfTheAutomaticPortOpensTheListWithTwoMachines) {
  TOptionsGuard options;
  TScriptedUi ui;
  TFakeHidTransport hid;
  hid.AddMachine("/dev/hidraw0", SerialOf(kPortIdA));
  hid.AddMachine("/dev/hidraw1", SerialOf(kPortIdB));
  QWidget window;
  CQtMxPortChooser chooser(&window);
  XOptions.MxPort = 0;
  XOptions.LastMxPort = -1;
  {
    // CheckMxPort does not return while the dialog is up, so the answer has to be in place before
    // the call.
    TModalAnswerer answer([](QWidget* modal) {
      EXPECT_EQ(modal->objectName(), "417");
      ListOf(modal)->setCurrentRow(1);
      QTest::mouseClick(StartOf(modal), Qt::LeftButton);
    });
    EXPECT_EQ(CheckMxPort(false), 1);
  }
  EXPECT_EQ(XOptions.LastMxPort, static_cast<int32_t>(kPortIdB));
  {
    TModalAnswerer answer([](QWidget* modal) { modal->findChild<QPushButton*>("2")->click(); });
    // B is remembered by now, yet with two machines the list opens again, and button 2 makes the
    // check return 0.
    EXPECT_EQ(CheckMxPort(false), 0);
  }
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace
