// The milling start dialog "Start milling" as the operator meets it: the zero point and the
// tool's position from it, the selection form's line, the surface-scan form's fields with a
// refused value keeping it open and the focus on the field, the press-down hidden with a laser
// sensor, Reset, and Start and Cancel with the start-position check's answer.

#include "work/ui/wstart_mill_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/model/toolpath.h"
#include "work/frame/work_frame.h"
#include "work/start/start_calls.h"
#include "work/wstart/zctl_mode.h"

namespace {

// The object name is the control's number in decimal. Asking for QWidget finds a control of
// whatever kind, which is enough for the hidden checks.
template <class T>
T* MillControl(QWidget* dialog, int id) {
  return dialog->findChild<T*>(QString::number(id));
}

// Returns a marker text for a missing label, so the expectation shows what went wrong without a
// null access.
std::string MillLabelText(QWidget* dialog, int id) {
  auto* label = MillControl<QLabel>(dialog, id);
  return label ? label->text().toStdString() : "<none>";
}

// The assertion leaves just this helper; the calling answer continues with its next step.
void MillClick(QWidget* dialog, int id) {
  auto* button = MillControl<QAbstractButton>(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

// The start-position check answers as told and counts its calls; nothing else is asked.
class TMillCheckCalls final : public IStartCalls {
 public:
  int ReadMachineCoords(int32_t, bool, bool) override { return 0; }
  int CheckMachineRef(int32_t, bool) override { return 0; }
  // Keeps the scan flag of each call, so the length of Scans is the number of checks and its
  // contents tell which form asked.
  int CheckMillStartPos(bool, bool scan, bool) override {
    Scans.push_back(scan);
    return Answer;
  }
  int AskWpzWarn(bool, int32_t, int32_t, uint32_t, bool*) override { return 0; }
  int MoveMachinePos(int32_t, int32_t, int32_t, uint32_t, int32_t, int32_t,
                     const TMxState*) override {
    return 0;
  }
  int MoveToTraceFrame(int32_t, int32_t, uint32_t, int32_t, int32_t, int32_t,
                       const TMxState*) override {
    return 0;
  }
  int StartWork(int) override { return 0; }
  int CheckMxPort(bool) override { return 0; }
  int DoMCoordInfo(int32_t, unsigned, int, int) override { return 0; }

  // Yes by default, so Start ends the dialog unless a test sets another answer.
  int Answer = IDYES;
  std::vector<bool> Scans;
};

// Milling with the touch sensor, the zero point at (1000, 1000, 200) steps and the tool at
// (1500, 400, 240): 50 mm right of it and 60 mm below it on the machine.
class WStartMillDlg : public ::testing::Test {
 protected:
  WStartMillDlg() {
    gWorkThread.Reset();
    // Installs a pointer to a member of this fixture, so it must be removed before Calls is
    // destroyed.
    SetStartCalls(&Calls);
    XOptions.Mode = MD_MILL;
    XOptions.IsInches = 0;
    XOptions.IsLaserScan = 0;
    XOptions.IsZCtl = 1;
    XOptions.StepX = XOptions.StepY = 1600;
    XOptions.StepZ = 400;
    XOptions.HStep = 0;
    XOptions.IsShowWarnMillScanOfs = 0;
    // Held in micrometres: 15000 appears in the dialog as 15.0.
    XOptions.MillScanStepMkm = 15000;
    XOptions.MillScanVxTch = 3600;
    XOptions.MillScanOfsX_Mkm = 12000;
    XOptions.MillScanOfsY_Mkm = 0;
    WorkFrame().SetWPZ({1000, 1000, 200});
    TMxState& s = gWorkThread.Results.MCmdEndCoords.State;
    s.X = 1500;
    s.Y = 400;
    s.Z = 240;
  }
  ~WStartMillDlg() override {
    // Runs while Calls still exists; afterwards the global pointer would dangle.
    SetStartCalls(nullptr);
    // The work frame is not part of the fixture, so its zero point has to be put back by hand.
    WorkFrame().SetWPZ({});
    gWorkThread.Reset();
  }

  // Run blocks until the dialog ends, so the answerer is set up before it and plays the operator
  // from within.
  int Run(TMillStartForm form, const std::function<void(QWidget*)>& answer) {
    CDlgWStartMill dialog(form, nullptr);
    TModalAnswerer answerer(answer);
    return dialog.Run();
  }

  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TMillCheckCalls Calls;
};

TEST_F(WStartMillDlg, ShowsTheZeroPointAndTheToolFromItWithYUpwards) {
  CDlgWStartMill dialog(TMillStartForm::Normal, nullptr);
  EXPECT_EQ(dialog.objectName(), "447");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Start milling");
  // The zero point in millimetres: 1000 / 10 = 100 for x and y, 200 / 40 = 5 for z.
  EXPECT_EQ(MillLabelText(&dialog, 1206), " x = 100.000, y = 100.000, z = 5.000");
  // The tool relative to the zero point: x = (1500 - 1000) / 10 = 50 and z = (240 - 200) / 40 = 1.
  // Machine Y runs the other way, so y = (1000 - 400) / 10 = 60 comes out positive.
  EXPECT_EQ(MillLabelText(&dialog, 1585), " x = 50.000, y = 60.000, z = 1.000");
  EXPECT_TRUE(MillControl<QLabel>(&dialog, 1607)->isEnabled());
  EXPECT_FALSE(MillControl<QWidget>(&dialog, 1587)->isHidden());
  EXPECT_TRUE(MillControl<QWidget>(&dialog, 2097)->isHidden()) << "no layers in milling";
  // The scan step and Reset belong to the scan form and are switched off in the normal one.
  EXPECT_FALSE(MillControl<QLineEdit>(&dialog, 1608)->isEnabled());
  EXPECT_FALSE(MillControl<QPushButton>(&dialog, 7)->isEnabled());
  EXPECT_TRUE(MillControl<QPushButton>(&dialog, 6)->isDefault());
  EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0], 1500);
}

TEST_F(WStartMillDlg, TheSelectionFormNamesItsLines) {
  // Line indices count from 0 and include both ends: 9 to 19 is shown as 10 .. 20, which makes 19
  // - 9 + 1 = 11 lines.
  gToolpath.SelFirstLine = 9;
  gToolpath.SelLastLine = 19;
  CDlgWStartMill dialog(TMillStartForm::Selection, nullptr);
  // The toolpath is global, so the selection is removed at once, before an expectation can fail.
  // The label keeps its text because it was composed during construction.
  gToolpath.SelFirstLine = gToolpath.SelLastLine = -1;
  EXPECT_EQ(MillLabelText(&dialog, 1595),
            "Start milling only selected part of toolpath. Lines: 11 (10 .. 20).");
}

TEST_F(WStartMillDlg, StartEndsWithTheStartPositionChecksAnswer) {
  struct TCase {
    const char* Name;
    int Check;
    int Code;
  };
  // The check's answer becomes the dialog's code unchanged, even when it is not a plain yes.
  const TCase cases[] = {{"start here", IDYES, IDYES}, {"move to the zero point", 1250, 1250}};
  for (const TCase& c : cases) {
    Calls.Answer = c.Check;
    EXPECT_EQ(Run(TMillStartForm::Normal, [](QWidget* d) { MillClick(d, IDYES); }), c.Code)
        << c.Name;
  }
  // One check for each of the two starts, neither of them for a scan.
  EXPECT_EQ(Calls.Scans, (std::vector<bool>{false, false}));
  // A cancelled check is the exception: it does not end the dialog, which needs its own Escape.
  Calls.Answer = IDCANCEL;
  bool stayed = false;
  EXPECT_EQ(Run(TMillStartForm::Normal,
                [&](QWidget* d) {
                  MillClick(d, IDYES);
                  stayed = d->isVisible();
                  QTest::keyClick(d, Qt::Key_Escape);
                }),
            IDCANCEL);
  EXPECT_TRUE(stayed);
  // Leaving by Escape also withdraws the expected start position that construction had stored.
  EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0], INT_MAX);
}

TEST_F(WStartMillDlg, AWrongScanStepKeepsTheDialogOpenWithTheFocusThere) {
  Ui.Answer(IDOK);
  bool stayed = false, focused = false;
  EXPECT_EQ(Run(TMillStartForm::ScanGrid,
                [&](QWidget* d) {
                  EXPECT_EQ(d->windowTitle().toStdString(),
                            "Workpiece surface scan by touch sensor");
                  auto* step = MillControl<QLineEdit>(d, 1608);
                  EXPECT_TRUE(step->isEnabled());
                  // A step of 0.9 is a number but is refused as a value.
                  step->setText("0.9");
                  MillClick(d, IDYES);
                  stayed = d->isVisible();
                  // Taken before the Cancel click, while the refused field should still have the
                  // focus.
                  focused = d->focusWidget() == step;
                  MillClick(d, IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(focused);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "Wrong value, please correct");
  // The refused value was not stored; the fixture's step is still there.
  EXPECT_EQ(XOptions.MillScanStepMkm, 15000);
  // The fields are examined before the start position, so a wrong one stops Start ahead of the
  // check.
  EXPECT_TRUE(Calls.Scans.empty());
}

TEST_F(WStartMillDlg, AScanStartStoresTheFieldsAndChecksThePosition) {
  EXPECT_EQ(Run(TMillStartForm::ScanGrid,
                [](QWidget* d) {
                  MillControl<QLineEdit>(d, 1608)->setText("100");
                  // The fraction is there to show that the speed is stored as a whole number:
                  // 7200.4 becomes 7200.
                  MillControl<QLineEdit>(d, 1610)->setText("7200.4");
                  MillControl<QCheckBox>(d, 1617)->setChecked(false);
                  MillClick(d, IDYES);
                }),
            IDYES);
  // Typed in millimetres and stored in micrometres: 100 * 1000 = 100000.
  EXPECT_EQ(XOptions.MillScanStepMkm, 100000);
  EXPECT_EQ(XOptions.MillScanVxTch, 7200);
  EXPECT_EQ(XOptions.IsMillScanDir2, 0);
  // Exactly one check, this time with the scan flag set.
  EXPECT_EQ(Calls.Scans, std::vector<bool>{true});
}

TEST_F(WStartMillDlg, ALaserSensorHidesThePressDown) {
  XOptions.IsLaserScan = 1;
  CDlgWStartMill dialog(TMillStartForm::ScanGrid, nullptr);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Workpiece surface scan by laser sensor");
  // The press-down controls have no use with a laser sensor, while the speed field 1610 below
  // stays.
  for (int id : {1614, 1615, 1616})
    EXPECT_TRUE(MillControl<QWidget>(&dialog, id)->isHidden()) << id;
  EXPECT_FALSE(MillControl<QWidget>(&dialog, 1610)->isHidden());
}

TEST_F(WStartMillDlg, ResetShowsTheDefaultsAgain) {
  // The fixture's own step and speed equal the defaults, so other values are stored first;
  // otherwise Reset would change nothing that can be seen.
  XOptions.MillScanStepMkm = 5000;
  XOptions.MillScanVxTch = 1000;
  XOptions.IsMillScanDir2 = 0;
  CDlgWStartMill dialog(TMillStartForm::ScanGrid, nullptr);
  EXPECT_EQ(MillControl<QLineEdit>(&dialog, 1608)->text().toStdString(), "5.0");
  // Reset asks before it acts, and the yes must be queued before the click.
  Ui.Answer(IDYES);
  MillClick(&dialog, 7);
  EXPECT_EQ(MillControl<QLineEdit>(&dialog, 1608)->text().toStdString(), "15.0");
  EXPECT_EQ(MillControl<QLineEdit>(&dialog, 1610)->text().toStdString(), "3600");
  // The second direction is on by default; it was stored as 0 above, so the tick comes from Reset.
  EXPECT_TRUE(MillControl<QCheckBox>(&dialog, 1617)->isChecked());
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Reset mill scanner settings?");
}

}  // namespace
