// The engraving start dialog "Move start" as the operator meets it: its controls and texts, the
// surface-level mode button and its menu, auto clearance and focus, Start and Cancel with their
// codes, the warnings that keep it open, and the sensor question asked once after it shows.

#include "work/ui/work_start_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <climits>
#include <functional>
#include <string>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "trace/trace_kinds.h"
#include "work/dialogs/work_start_texts.h"
#include "work/wstart/zctl_mode.h"

namespace {

// Controls are looked up by object name, which holds the control's number in decimal. A child of
// another type than T gives null just like a missing one.
template <class T>
T* WStartControl(QWidget* dialog, int id) {
  return dialog->findChild<T*>(QString::number(id));
}

std::string WStartText(QWidget* dialog, int id) {
  auto* label = WStartControl<QLabel>(dialog, id);
  return label ? label->text().toStdString() : "<none>";
}

// The lookup goes through QAbstractButton, so one helper serves push buttons such as 6 and check
// boxes such as 1271.
std::string WStartButtonText(QWidget* dialog, int id) {
  auto* button = WStartControl<QAbstractButton>(dialog, id);
  return button ? button->text().toStdString() : "<none>";
}

// ASSERT_NE returns from this helper alone: the caller runs on after a missing button, with the
// failure recorded.
void WStartClick(QWidget* dialog, int id) {
  auto* button = WStartControl<QAbstractButton>(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

// Opens the surface-level menu of the dialog's button, lets check look at it and picks the item
// of the mode (-1: closes it without a pick).
void WStartPickMode(QWidget* dialog, int mode, const std::function<void(QMenu&)>& check = {}) {
  // The timer has to run before the click at the end, because that click returns only once the
  // menu has closed. The lambda holds the locals by reference, which works for the same reason:
  // they live until the menu is done.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // No popup is open yet on the first ticks; the next tick looks again.
    if (!menu) return;
    // Stopped before the menu is touched, so a tick during the check or the key press cannot
    // handle it a second time.
    poll.stop();
    if (check) check(*menu);
    if (mode < 0) {
      menu->close();
      return;
    }
    // The mode serves as the item's index, so the menu must list its items in the order of the
    // mode values. ZCTL_SENSOR, for example, lands on "sensor control".
    menu->setActiveAction(menu->actions().at(mode));
    QTest::keyClick(menu, Qt::Key_Return);
  });
  poll.start(10);
  WStartClick(dialog, 3);
}

// Impact engraving with the level sensor on, no scan, auto clearance on, one layer only, and
// the machine last seen at (700, 800, 90).
class WorkStartDlg : public ::testing::Test {
 protected:
  // Members are built before this body runs, so Options already exists when the first option is
  // overwritten, and as the first member it is also destroyed last.
  WorkStartDlg() {
    gWorkThread.Reset();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsInches = 0;
    XOptions.IsLaserEngrave = 0;
    XOptions.IsLaserScan = 0;
    XOptions.IsLdLevelLaser = 0;
    XOptions.IsLdLevelImpact = 0;
    XOptions.IsZCtl = 1;
    // Stored as off although the sensor is on, so a dialog that shows sensor control must have
    // chosen it itself.
    XOptions.ZCtlMode = ZCTL_OFF;
    XOptions.IsSetAutoClrn = 1;
    XOptions.IsLaserSetGapAuto = 1;
    XOptions.IsSetFocusAtWpz = 0;
    XOptions.IsRepeatPass = 0;
    XOptions.IsLogFile = 0;
    // The dialog takes the machine's position from here and hands it on as the expected start
    // position.
    TMxState& s = gWorkThread.Results.MCmdEndCoords.State;
    s.X = 700;
    s.Y = 800;
    s.Z = 90;
  }
  // gWorkThread is global and outlives the fixture, so the position and the command must not reach
  // the next test.
  ~WorkStartDlg() override { gWorkThread.Reset(); }

  // Runs the dialog with the answer and gives its code.
  int Run(const std::function<void(QWidget*)>& answer, int32_t frame = 1) {
    CDlgWStart dialog(TWorkStartDlgRequest{TR_BMP, frame, false, false}, nullptr);
    // Must exist before Run, which blocks until the dialog ends; the answer works from inside that
    // modal loop.
    TModalAnswerer answerer(answer);
    return dialog.Run();
  }

  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
};

TEST_F(WorkStartDlg, ShowsTheJobTheMachineAndTheChoicesUnderTheirNumbers) {
  // The dialog is never run here: texts, states and the expected position have to be ready after
  // construction.
  CDlgWStart dialog(TWorkStartDlgRequest{TR_BMP, 3, false, false}, nullptr);
  // Built from the same request as the dialog, so these comparisons check which text lands in
  // which control, not its wording.
  const TWorkStartDlgTexts texts = MakeWorkStartDlgTexts({TR_BMP, 3, false, false});
  EXPECT_EQ(dialog.objectName(), "195");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Move start, mm");
  EXPECT_EQ(WStartText(&dialog, 1529), "Start to engrave raster whole image, starting frame #3.");
  EXPECT_EQ(WStartText(&dialog, 1211), texts.Position);
  EXPECT_EQ(WStartText(&dialog, 1204), "The machine will move to start point using:");
  EXPECT_EQ(WStartText(&dialog, 1206), texts.WZero);
  EXPECT_EQ(WStartText(&dialog, 1207), "2)  picture layout on workpiece:  x = 0.000, y = 0.000");
  EXPECT_FALSE(WStartControl<QLabel>(&dialog, 1207)->isEnabled()) << "greyed at (0, 0)";
  EXPECT_EQ(WStartText(&dialog, 1209), texts.StartFrame);
  // Impact engraving never proposes "off" while the level sensor is on.
  EXPECT_EQ(WStartButtonText(&dialog, 3), " sensor control");
  EXPECT_EQ(WStartButtonText(&dialog, 1271), "Auto clearance");
  EXPECT_TRUE(WStartControl<QCheckBox>(&dialog, 1271)->isChecked());
  // isHidden is asked instead of isVisible because the dialog is not shown, and in an unshown
  // window isVisible is false for all controls.
  EXPECT_TRUE(WStartControl<QCheckBox>(&dialog, 1272)->isHidden());
  EXPECT_EQ(WStartButtonText(&dialog, 6), "Start");
  EXPECT_TRUE(WStartControl<QPushButton>(&dialog, 6)->isDefault());
  EXPECT_EQ(WStartButtonText(&dialog, 2), "Cancel");
  // The position the operator sees is the one the first command must find.
  const int32_t* pos = gWorkThread.Command.ExpectedStartPos;
  EXPECT_EQ(pos[0], 700);
  EXPECT_EQ(pos[1], 800);
  EXPECT_EQ(pos[2], 90);
}

TEST_F(WorkStartDlg, ALaserOffersAutofocusAndFocusAtWpzUnlessTheSensorFollows) {
  XOptions.IsLaserEngrave = 1;
  // Set to 1 so that the first dialog shows it ticked and the second has something to clear.
  XOptions.IsSetFocusAtWpz = 1;
  {
    CDlgWStart dialog(TWorkStartDlgRequest{TR_BMP, 1, false, false}, nullptr);
    EXPECT_EQ(WStartText(&dialog, 1529), "Laser engrave raster whole image.");
    EXPECT_EQ(WStartButtonText(&dialog, 1271), "Autofocus");
    auto* focus = WStartControl<QCheckBox>(&dialog, 1272);
    EXPECT_FALSE(focus->isHidden());
    EXPECT_TRUE(focus->isEnabled());
    EXPECT_TRUE(focus->isChecked());
  }
  // These three options together make the sensor follow the surface; the focus choice is then
  // unavailable.
  XOptions.IsLaserScan = 1;
  XOptions.IsLdLevelLaser = 1;
  XOptions.ZCtlMode = ZCTL_SENSOR;
  CDlgWStart dialog(TWorkStartDlgRequest{TR_BMP, 1, false, false}, nullptr);
  auto* focus = WStartControl<QCheckBox>(&dialog, 1272);
  EXPECT_FALSE(focus->isEnabled());
  EXPECT_FALSE(focus->isChecked());
  // Building the dialog clears the stored option too, not just the tick in the box.
  EXPECT_EQ(XOptions.IsSetFocusAtWpz, 0);
}

TEST_F(WorkStartDlg, StartAndCancelEndWithTheirCodes) {
  struct TCase {
    const char* Name;
    std::function<void(QWidget*)> Answer;
    int Code;
    int32_t CheckX;  // the start check position's x afterwards
  };
  const TCase cases[] = {
      {"Start", [](QWidget* d) { WStartClick(d, IDYES); }, IDYES, 700},
      {"Cancel", [](QWidget* d) { WStartClick(d, IDCANCEL); }, IDCANCEL, INT_MAX},
      {"Esc", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, IDCANCEL, INT_MAX},
      {"closed", [](QWidget* d) { d->close(); }, IDCANCEL, INT_MAX},
  };
  // Construction stores x = 700 each time, so INT_MAX after the three cancelling ways shows that
  // leaving without a start takes the position back.
  for (const TCase& c : cases) {
    EXPECT_EQ(Run(c.Answer), c.Code) << c.Name;
    EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0], c.CheckX) << c.Name;
    EXPECT_TRUE(Ui.Shown().empty()) << c.Name;
  }
}

TEST_F(WorkStartDlg, StartWithoutAutoClearanceBeforeRepeatPassesWarnsAndStaysOpen) {
  XOptions.IsRepeatPass = 1;
  // Queued ahead of Run, since the warning comes up inside the Start click.
  Ui.Answer(IDOK);
  bool stayed = false;
  // -1 is neither option value, so an answer that never ran cannot pass for a cleared option.
  int storedOption = -1;
  EXPECT_EQ(Run([&](QWidget* d) {
              WStartControl<QCheckBox>(d, 1271)->setChecked(false);
              WStartClick(d, IDYES);
              // Read between the two clicks: after Cancel the dialog is gone either way.
              stayed = d->isVisible();
              storedOption = XOptions.IsSetAutoClrn;
              WStartClick(d, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(storedOption, 0) << "the cleared option is kept";
  const auto shown = Ui.Shown();
  // Fatal on purpose, because the next lines index the first message.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, LoadStr(1201));
  EXPECT_EQ(shown[0].Caption, "Warning");
}

TEST_F(WorkStartDlg, TheModeMenuPicksAModeAndARefusedStartKeepsIt) {
  // With the level sensor off the dialog proposes "off"; sensor control is refused at Start.
  XOptions.IsZCtl = 0;
  Ui.Answer(IDOK);
  bool stayed = false;
  EXPECT_EQ(Run([&](QWidget* d) {
              EXPECT_EQ(WStartButtonText(d, 3), " off");
              // Closing without a pick comes first, so the label check after it still has the
              // proposed "off" to compare with.
              WStartPickMode(d, -1, [](QMenu& menu) {
                const QList<QAction*> items = menu.actions();
                ASSERT_EQ(items.size(), 3);
                EXPECT_EQ(items[0]->text(), "sensor control");
                EXPECT_EQ(items[1]->text(), "prescan surface");
                EXPECT_EQ(items[2]->text(), "off");
                EXPECT_TRUE(items[2]->isChecked());
                EXPECT_FALSE(items[0]->isChecked());
                EXPECT_FALSE(items[1]->isEnabled()) << "no prescan for the impact needle";
              });
              EXPECT_EQ(WStartButtonText(d, 3), " off") << "closing the menu keeps the mode";
              WStartPickMode(d, ZCTL_SENSOR);
              // The button puts a space before the mode's name; the menu items have none.
              EXPECT_EQ(WStartButtonText(d, 3), " sensor control");
              WStartClick(d, IDYES);
              stayed = d->isVisible();
              WStartClick(d, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_TRUE(stayed);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, LoadStr(792));
  EXPECT_EQ(shown[0].Caption, "Error");
  // Start stores the picked mode before it refuses, and Cancel does not undo that.
  EXPECT_EQ(XOptions.ZCtlMode, ZCTL_SENSOR) << "the refused mode stays stored";
}

TEST_F(WorkStartDlg, ALaserStartWithTheSensorOffAsksOnceToTurnItOn) {
  XOptions.IsLaserEngrave = 1;
  XOptions.IsLaserScan = 1;
  XOptions.IsLdLevelLaser = 1;
  XOptions.ZCtlMode = ZCTL_OFF;
  struct TCase {
    int Answer;
    const char* Label;
  };
  for (const TCase& c : {TCase{IDYES, " sensor control"}, TCase{IDNO, " off"}}) {
    // A fresh script for each round holds one answer and starts with no messages, so the count
    // below covers this round alone.
    TScriptedUi ui;
    ui.Answer(c.Answer);
    std::string label;
    bool timerStopped = false;
    EXPECT_EQ(Run([&](QWidget* d) {
                // The question comes from a timer, so events must be processed while the dialog is
                // open. The wait ends as soon as a message is recorded, at the latest after 20
                // seconds.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !ui.Shown().empty(); }, 20000));
                label = WStartButtonText(d, 3);
                // Looked up by its object name while the dialog still exists; a stopped timer
                // cannot bring the question again.
                timerStopped = !d->findChild<QTimer*>("110")->isActive();
                WStartClick(d, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(label, c.Label);
    EXPECT_TRUE(timerStopped) << "asked once";
    const auto shown = ui.Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, LoadStr(1279));
    EXPECT_EQ(shown[0].Caption, "Warning");
  }
}

}  // namespace
