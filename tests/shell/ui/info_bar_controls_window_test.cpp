// The information bar's own controls in the real window: the feed override and its spin, the
// relief filter and detail, the message area's notices and width, the second-pass check and the
// current-line button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/mode_data_services.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"
#include "views/ui/info_bar.h"
#include "work/info/info_bar_ids.h"
#include "work/info/relief_readouts.h"
#include "work/info/relief_spin_guard.h"
#include "support/test_clocks.h"

namespace {

// Drives the information bar inside a real, shown main window. A test sets the options it starts
// from, opens the window in one work mode, then types, clicks, or sends idle steps and timer ticks
// by hand. It compares the bar's texts with the global XOptions and gToolpath, which the bar both
// shows and changes. Values set before Open appear as soon as the bar is there; values changed
// later are followed by an explicit idle step before the controls are checked.
class InfoBarControls : public TFrameTest {
 protected:
  void Open(int mode) {
    Frame.OnCreate();
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    if (mode != XOptions.Mode) {
      ASSERT_TRUE(DocFrameServices().SetWorkMode(mode));
    }
  }
  // Looked up anew on each call instead of being kept, so it finds the bar the frame holds at that
  // moment.
  CKweltDlgBar& Bar() { return *Frame.findChild<CKweltDlgBar*>(); }
  // A control's object name is its id in decimal. The lookup also fails when the control exists
  // but is not a T, and the failure message then gives the id.
  template <typename T>
  T* Child(int id) {
    T* w = Bar().findChild<T*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
  }
  // Selecting all makes the first key replace the old text; Return then commits the entry as a
  // user would.
  void TypeInto(int id, const char* text) {
    auto* edit = Child<QLineEdit>(id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // A spin is a widget holding two tool buttons named "up" and "down". The modifiers travel with
  // the mouse event, which is how Ctrl reaches the step size.
  void ClickSpin(int id, bool up, Qt::KeyboardModifiers mods = {}) {
    auto* arrow = Child<QWidget>(id)->findChild<QToolButton*>(up ? "up" : "down");
    QTest::mouseClick(arrow, Qt::LeftButton, mods);
  }

  CMainFrame Frame;
};

TEST_F(InfoBarControls, TheMillingBarHasItsControlsAndRefusesAnOverrideOutside5To400) {
  XOptions.MillVOvrPercent = 100;
  Open(MD_MILL);
  for (int id : std::initializer_list<int>{IDC_BAR_CUR_LINE, SIZE_TEXT_ID, IDC_BAR_FEED_OVR, IDC_BAR_FEED_SPIN,
                 IDC_BAR_FAST_FEED, IDC_BAR_MESSAGE})
    EXPECT_NE(Bar().findChild<QWidget*>(QString::number(id)), nullptr) << id;
  EXPECT_EQ(Child<QLabel>(IDC_BAR_LINE_CAPTION)->text(), "Line:");
  EXPECT_EQ(Child<QCheckBox>(IDC_BAR_FAST_FEED)->text(), "Fast Feed");
  EXPECT_EQ(Child<QLineEdit>(IDC_BAR_FEED_OVR)->text(), "100");

  // A marker text: a refused override must leave the remaining time alone, as well as the option
  // and the edit.
  Bar().SetInfoText(IDC_INFO_REMAINING_HM, "0 : 07");
  TypeInto(IDC_BAR_FEED_OVR, "450");
  EXPECT_EQ(Child<QLineEdit>(IDC_BAR_FEED_OVR)->text(), "100");
  EXPECT_EQ(XOptions.MillVOvrPercent, 100);
  EXPECT_EQ(Bar().GetInfoText(IDC_INFO_REMAINING_HM), "0 : 07");
  TypeInto(IDC_BAR_FEED_OVR, "250");
  EXPECT_EQ(XOptions.MillVOvrPercent, 250);

  // The spin: Ctrl steps by 10, and 400 is as far as it goes.
  Bar().SetFeedOverride(395, 0);
  ASSERT_EQ(XOptions.MillVOvrPercent, 395);
  // A step past the end is cut to the limit, not refused like a typed value: 395 + 10 = 405
  // becomes 400.
  ClickSpin(IDC_BAR_FEED_SPIN, true, Qt::ControlModifier);
  EXPECT_EQ(XOptions.MillVOvrPercent, 400);
  ClickSpin(IDC_BAR_FEED_SPIN, true);
  EXPECT_EQ(XOptions.MillVOvrPercent, 400);
  EXPECT_EQ(Child<QLineEdit>(IDC_BAR_FEED_OVR)->text(), "400");
  ClickSpin(IDC_BAR_FEED_SPIN, false, Qt::ControlModifier);
  EXPECT_EQ(XOptions.MillVOvrPercent, 390);
  ClickSpin(IDC_BAR_FEED_SPIN, false);
  EXPECT_EQ(XOptions.MillVOvrPercent, 389);

  QTest::mouseClick(Child<QCheckBox>(IDC_BAR_FAST_FEED), Qt::LeftButton);
  // The expected value comes from the box itself, so the check holds whichever state the box
  // started in.
  EXPECT_EQ(XOptions.IsMillOvrFF, Child<QCheckBox>(IDC_BAR_FAST_FEED)->isChecked() ? 1 : 0);
}

TEST_F(InfoBarControls, TheReliefBarReadsTheFilterInTenthsAndRefusesADetailOf5) {
  XOptions.ScanOpt.SurfRad = 15;
  XOptions.ScanOpt.SurfDetail3D = 2;
  Open(MD_SURF);
  EXPECT_EQ(Child<QLineEdit>(IDC_BAR_FILTER)->text(), "1.5");
  EXPECT_EQ(Child<QLineEdit>(IDC_BAR_DETAIL)->text(), "2");
  TypeInto(IDC_BAR_FILTER, "0.26");
  EXPECT_EQ(XOptions.ScanOpt.SurfRad, 15);
  EXPECT_EQ(Child<QLineEdit>(IDC_BAR_FILTER)->text(), "1.5");
  TypeInto(IDC_BAR_FILTER, "2.5");
  EXPECT_EQ(XOptions.ScanOpt.SurfRad, 25);
  // One click is one tenth: 25 becomes 26, shown as 2.6.
  ClickSpin(IDC_BAR_FILTER_SPIN, true);
  EXPECT_EQ(XOptions.ScanOpt.SurfRad, 26);
  EXPECT_EQ(Child<QLineEdit>(IDC_BAR_FILTER)->text(), "2.6");
  TypeInto(IDC_BAR_DETAIL, "5");
  EXPECT_EQ(XOptions.ScanOpt.SurfDetail3D, 2);
  EXPECT_EQ(Child<QLineEdit>(IDC_BAR_DETAIL)->text(), "2");
  // Stepping down gives 1, which shows that the refused 5 left no trace: the spin counts from the
  // stored 2.
  ClickSpin(IDC_BAR_DETAIL_SPIN, false);
  EXPECT_EQ(XOptions.ScanOpt.SurfDetail3D, 1);
}

TEST_F(InfoBarControls, ReliefSpinClicksQueuedBehindALongReliefOperationAreDropped) {
  // Time for the spin guard moves only through Advance, so the clicks can be placed exactly on
  // either side of its limit.
  TManualClock clock(1000);
  XOptions.ScanOpt.SurfRad = 15;
  XOptions.ScanOpt.SurfDetail3D = 2;
  Open(MD_SURF);
  NoteLongReliefOp();
  // Exactly 100 after the long operation a click is still dropped; the limit itself belongs to the
  // hold.
  clock.Advance(100);
  ClickSpin(IDC_BAR_FILTER_SPIN, true);
  ClickSpin(IDC_BAR_DETAIL_SPIN, true);
  EXPECT_EQ(XOptions.ScanOpt.SurfRad, 15);
  EXPECT_EQ(XOptions.ScanOpt.SurfDetail3D, 2);
  // Typing is never held back.
  TypeInto(IDC_BAR_DETAIL, "3");
  EXPECT_EQ(XOptions.ScanOpt.SurfDetail3D, 3);
  // At 101 the hold is over. The filter goes from 15 to 16, and the detail from the typed 3 to 4.
  clock.Advance(1);
  ClickSpin(IDC_BAR_FILTER_SPIN, true);
  ClickSpin(IDC_BAR_DETAIL_SPIN, true);
  EXPECT_EQ(XOptions.ScanOpt.SurfRad, 16);
  EXPECT_EQ(XOptions.ScanOpt.SurfDetail3D, 4);
}

TEST_F(InfoBarControls, TheReliefReadOutsAreWrittenAndDroppingTheModesDataEmptiesThem) {
  Open(MD_SURF);
  ShowScanZInfo(-1.5, 30, 0.2);
  ShowSurfPointCount(420);
  // Z and the step are written with three decimals, the value after "a =" with one.
  EXPECT_EQ(Bar().GetInfoText(IDC_INFO_SURF_Z), "z = -1.500,  a = 30.0");
  EXPECT_EQ(Bar().GetInfoText(IDC_INFO_SURF_STEP), "0.200");
  EXPECT_EQ(Bar().GetInfoText(IDC_INFO_SURF_COUNT), "420 counts)");
  Frame.ResetInfoBar();
  for (int id : {IDC_INFO_SURF_Z, IDC_INFO_SURF_STEP, IDC_INFO_SURF_COUNT})
    EXPECT_EQ(Bar().GetInfoText(id), "") << id;
}

TEST_F(InfoBarControls, NoticesRotateEvery25SecondsAndClicksStepThroughThem) {
  Open(MD_ENGRAVE);
  auto* message = Child<QLabel>(IDC_BAR_MESSAGE);
  EXPECT_EQ(message->text().toStdString(), LoadStr(129));
  EXPECT_EQ(message->font().weight(), QFont::Bold);
  // With only notice 3 on, it comes every 100 ticks of 250 ms.
  XOptions.IsShowInfo = {0, 0, 0, 1, 0};
  // The second round shows that the count starts again after a notice. Calling the timer handler
  // directly spares the wait of 100 x 250 ms = 25 s, and clearing the label first makes the same
  // text visible as a new write.
  for (int round = 0; round < 2; ++round) {
    message->clear();
    for (int tick = 0; tick < 99; ++tick) Frame.OnTimer102();
    EXPECT_EQ(message->text(), "") << round;
    Frame.OnTimer102();
    EXPECT_EQ(message->text().toStdString(), LoadStr(173)) << round;
  }

  XOptions.IsShowInfo = {1, 1, 1, 1, 1};
  // The buttons step in opposite directions from the notice last shown: right goes from string 173
  // to 499, left returns to 173 and then goes on to 130.
  QTest::mouseClick(message, Qt::RightButton);
  EXPECT_EQ(message->text().toStdString(), LoadStr(499));
  QTest::mouseClick(message, Qt::LeftButton);
  EXPECT_EQ(message->text().toStdString(), LoadStr(173));
  QTest::mouseClick(message, Qt::LeftButton);
  EXPECT_EQ(message->text().toStdString(), LoadStr(130));

  // No switch on: nothing changes.
  XOptions.IsShowInfo = {0, 0, 0, 0, 0};
  QTest::mouseClick(message, Qt::RightButton);
  EXPECT_EQ(message->text().toStdString(), LoadStr(130));
}

TEST_F(InfoBarControls, TheMessageAreaKeeps300PixelsAndTakesAtMost900) {
  Open(MD_MILL);
  // Each width lies outside the label's range, so both limits are reached: 250 is below 300 and
  // 4000 is above 900.
  for (auto [width, expected] : {std::pair{250, 300}, std::pair{4000, 900}}) {
    Frame.resize(width, 600);
    // The new bar's dock is laid out as events come.
    QTRY_COMPARE(Child<QLabel>(IDC_BAR_MESSAGE)->width(), expected);
  }
}

TEST_F(InfoBarControls, TheEngravingChecksFollowTheirOptions) {
  Open(MD_ENGRAVE);
  XOptions.IsReturnFinish = 1;
  XOptions.IsLaserEngrave = 0;
  XOptions.IsSetAutoClrn = 0;
  XOptions.IsRepeatPass = 1;
  XOptions.IsProcessLyrCurOnly = 0;
  // The idle step carries the options into the check boxes; setting an option alone does not
  // redraw them here.
  Frame.OnIdleStep();
  auto* second = Child<QCheckBox>(IDC_BAR_SECOND_PASS);
  // With IsSetAutoClrn off the check is disabled and shown empty although IsRepeatPass is 1. The
  // option keeps its value, so the tick returns once IsSetAutoClrn is on.
  EXPECT_FALSE(second->isEnabled());
  EXPECT_FALSE(second->isChecked());
  XOptions.IsSetAutoClrn = 1;
  Frame.OnIdleStep();
  EXPECT_TRUE(second->isEnabled());
  EXPECT_TRUE(second->isChecked());
  QTest::mouseClick(second, Qt::LeftButton);
  EXPECT_EQ(XOptions.IsRepeatPass, 0);
  auto* curOnly = Child<QCheckBox>(IDC_BAR_CUR_LAYER_ONLY);
  const int before = XOptions.IsProcessLyrCurOnly;
  QTest::mouseClick(curOnly, Qt::LeftButton);
  EXPECT_EQ(XOptions.IsProcessLyrCurOnly, 1 - before);
  // Without layers there is no total time to compute.
  EXPECT_FALSE(Child<QPushButton>(IDC_BAR_TOTAL_TIME)->isEnabled());
  EXPECT_EQ(Child<QPushButton>(IDC_BAR_TOTAL_TIME)->text(), "Total time");
}

TEST_F(InfoBarControls, TheCurrentLineButtonShowsTheLineAndTheLineCountIsIgnored) {
  Open(MD_MILL);
  // The start-up's chores of the first idle step (a fresh configuration's machine search among
  // them) come before the toolpath the test sets.
  Frame.OnIdleStep();
  gToolpath.LineCount = 10;
  gToolpath.CurLine = 2;
  Frame.OnIdleStep();
  // CurLine counts from 0 and the button from 1, so 2 is shown as 3, with a trailing space.
  EXPECT_EQ(Child<QPushButton>(IDC_BAR_CUR_LINE)->text(), "3 ");
  EXPECT_TRUE(Child<QPushButton>(IDC_BAR_CUR_LINE)->isEnabled());
  // With 10 lines the last index is 9, so 10 is one past the end and the current line stays at 2.
  SetCurMillLine(10);
  EXPECT_EQ(gToolpath.CurLine, 2);
  // No lines and a current line of -1 stand for an empty toolpath: the button loses its text and
  // is disabled.
  gToolpath.LineCount = 0;
  gToolpath.CurLine = -1;
  Frame.OnIdleStep();
  EXPECT_EQ(Child<QPushButton>(IDC_BAR_CUR_LINE)->text(), "");
  EXPECT_FALSE(Child<QPushButton>(IDC_BAR_CUR_LINE)->isEnabled());
}

TEST_F(InfoBarControls, DroppingTheModesDataClearsTheValuesOfWork) {
  Open(MD_MILL);
  gToolpath.LineCount = 10;
  gToolpath.CurLine = 4;
  Frame.OnIdleStep();
  // These values differ from what the reset leaves, so an untouched field would be noticed.
  Bar().SetInfoText(IDC_INFO_PERCENT, " 42 %");
  Bar().SetInfoText(IDC_INFO_TOTAL_HM, "3 : 10");
  Bar().SetInfoText(IDC_INFO_FEED, "1200");
  ModeDataServices().ResetModeViews();
  EXPECT_EQ(Bar().GetInfoText(IDC_INFO_PERCENT), "  0 %");
  EXPECT_NE(Bar().GetInfoText(IDC_INFO_TOTAL_HM), "3 : 10");
  EXPECT_NE(Bar().GetInfoText(IDC_INFO_FEED), "1200");
  // The button is already empty here, without another idle step.
  EXPECT_EQ(Child<QPushButton>(IDC_BAR_CUR_LINE)->text(), "");
  // gToolpath is global and outlives this test's window, so it is put back to the empty state.
  gToolpath.LineCount = 0;
  gToolpath.CurLine = -1;
}

}  // namespace
