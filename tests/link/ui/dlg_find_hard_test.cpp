/*
 * Drives the machine search dialog with simulated mouse clicks and checks the text, the buttons
 * and the rows of the list against the state of its wizard. Controllers, ports and configurations
 * are set up through the search fixture, mostly before the dialog is built, as it lists the ports
 * before any query. One button carries the whole run: the first click queries the ports, the
 * second creates the shortcuts, the third leaves. Widgets are found by object name, so renaming
 * one in the dialog breaks these tests.
 */
#include "link/ui/dlg_find_hard.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "common/ports/machine_id.h"
#include "common/texts/string_table.h"
#include "link/search/cfg_shortcut.h"
#include "link/search/search_fixture.h"

namespace {

const uint32_t kIdA = ValidMachineId(0x0A0B0C);
const uint32_t kIdB = ValidMachineId(0x010203);

class DlgFindHardTest : public TSearchFixture {
 protected:
  static QString Text(CDlgFindHard& d) { return d.findChild<QLabel*>("1203")->text(); }
  static QPushButton* Button(CDlgFindHard& d, const char* id) {
    return d.findChild<QPushButton*>(id);
  }
  // Compares the port column exactly and gives null when there is no such row. The row is looked
  // up anew for each check, so no item pointer is held while the list changes.
  static QTreeWidgetItem* RowOf(CDlgFindHard& d, const QString& port) {
    auto* list = d.findChild<QTreeWidget*>("MachineList");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (list->topLevelItem(i)->text(0) == port) return list->topLevelItem(i);
    return nullptr;
  }
};

TEST_F(DlgFindHardTest, ScanningCreatingAndExitWalkThroughTheWizard) {
  AddController(3, WZ_OWN_VERSION, 0, kIdA, 3100);
  // This controller reports version 97 instead of WZ_OWN_VERSION and ends up as "not found". It
  // shares its id with the one on COM7, which must still be found.
  AddController(5, 97, 0, kIdB, 3000);
  AddController(7, WZ_OWN_VERSION, 0, kIdB, 2900);
  // Configuration 1 is taken beforehand, which is why the new shortcuts below carry the numbers 2
  // and 3.
  WriteCfg(1, 9);

  CDlgFindHard d;
  d.show();
  EXPECT_EQ(d.objectName(), "192");
  EXPECT_EQ(Text(d).toStdString(), LoadStr(864));
  EXPECT_EQ(Button(d, "1")->text(), "Continue");
  auto* list = d.findChild<QTreeWidget*>("MachineList");
  EXPECT_EQ(list->headerItem()->text(0), "Port");
  EXPECT_EQ(list->headerItem()->text(3), "Shortcut");
  EXPECT_EQ(list->columnWidth(1), 300);
  EXPECT_TRUE(d.findChild<QCheckBox*>("1163")->isChecked());
  EXPECT_TRUE(d.findChild<QCheckBox*>("1163")->isEnabled());
  ASSERT_NE(RowOf(d, "COM5"), nullptr);

  // The state is checked straight after the click, so the query has to finish within the handling
  // of that click.
  QTest::mouseClick(Button(d, "1"), Qt::LeftButton);
  EXPECT_EQ(d.Wizard().State(), WZ_READY);
  EXPECT_EQ(Text(d).toStdString(), LoadStr(865));
  EXPECT_EQ(RowOf(d, "COM5")->text(1), "not found");
  EXPECT_TRUE(RowOf(d, "COM3")->text(1).startsWith("12.2A - "));
  // The choice of COM ports can be changed before the query but is locked once its results are
  // shown.
  EXPECT_FALSE(d.findChild<QCheckBox*>("1163")->isEnabled());

  QTest::mouseClick(Button(d, "1"), Qt::LeftButton);
  EXPECT_EQ(d.Wizard().State(), WZ_DONE);
  EXPECT_TRUE(Text(d).startsWith("Machines found: 2, new machines configured 2."));
  EXPECT_EQ(Button(d, "1")->text(), "Exit");
  EXPECT_EQ(RowOf(d, "COM3")->text(2), "OK");
  EXPECT_EQ(RowOf(d, "COM3")->text(3), "Vorblen 12.2(2)");
  EXPECT_EQ(RowOf(d, "COM7")->text(3), "Vorblen 12.2(3)");
  // A port without a found machine gets no result, and only COM3 and COM7 count in the text above.
  EXPECT_EQ(RowOf(d, "COM5")->text(2), "");

  QTest::mouseClick(Button(d, "1"), Qt::LeftButton);
  EXPECT_TRUE(d.ExitChosen());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The whole run must pass without a single message to the user.
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(DlgFindHardTest, TheCheckBoxSwitchesComPortsAndTheTimerFollowsIt) {
  PointComPort(3, "/dev/null");
  CDlgFindHard d;
  d.show();
  ASSERT_NE(RowOf(d, "COM3"), nullptr);
  d.findChild<QCheckBox*>("1163")->setChecked(false);
  EXPECT_EQ(XOptions.EnableComPorts, 0);
  // The list does not have to change at once: the macro keeps the event loop running for up to
  // three seconds, so the dialog's timer can fire.
  QTRY_COMPARE_WITH_TIMEOUT(d.findChild<QTreeWidget*>("MachineList")->topLevelItemCount(), 0, 3000);
  EXPECT_EQ(Text(d).toStdString(), LoadStr(354));
  // The machine is added while the dialog is open and no button is clicked, so the row can appear
  // only through the dialog's own refresh.
  Hid.AddMachine("/dev/hidraw0", SerialOf(kIdA));
  QTRY_VERIFY_WITH_TIMEOUT(RowOf(d, "USB") != nullptr, 3000);
  EXPECT_EQ(Text(d).toStdString(), LoadStr(864));
}

TEST_F(DlgFindHardTest, EscapeStopsTheQueryAndPortsThatCannotBeOpenedAreMarked) {
  PointComPort(3, "/dev/null");
  PointComPort(4, "/dev/null");
  // The pass with Esc comes first. If its key press were not used up, it would stop the second
  // query too, and the NoAccess check there would fail.
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Esc" : "no Esc");
    CDlgFindHard d;
    d.show();
    // The key has to be waiting before the click, because the query is over when the click
    // returns.
    if (escape) Ui.PressEscape();
    QTest::mouseClick(Button(d, "1"), Qt::LeftButton);
    EXPECT_EQ(d.Wizard().State(), WZ_NOTHING);
    ASSERT_EQ(d.Wizard().Machines().size(), 2u);
    // Both passes end in WZ_NOTHING, so this flag tells them apart: 0 for ports never tried
    // because of Esc, 1 for ports that failed to open.
    for (const TMxInfo& row : d.Wizard().Machines()) EXPECT_EQ(row.NoAccess, escape ? 0 : 1);
    if (!escape) {
      EXPECT_EQ(RowOf(d, "COM4")->text(1), "can't access COM port");
    }
    EXPECT_TRUE(d.isVisible());
  }
}

TEST_F(DlgFindHardTest, CancelLeavesWithoutChanges) {
  AddController(7, WZ_OWN_VERSION, 0, kIdB, 2900);
  CDlgFindHard d;
  d.show();
  QTest::mouseClick(Button(d, "1"), Qt::LeftButton);
  // Cancel is tested at the point where a machine is found but nothing is created yet.
  ASSERT_EQ(d.Wizard().State(), WZ_READY);
  QTest::mouseClick(Button(d, "2"), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_FALSE(d.ExitChosen());
  // No configuration was written beforehand, so 1 would be the first number used. Its absence
  // shows that the query alone leaves nothing on disk.
  EXPECT_FALSE(std::filesystem::exists(CfgFilePath(1)));
  EXPECT_EQ(CheckCfgShortcut(1), 0);
}

}  // namespace
