/*
 * Checks the box shown while a trace build runs, by two routes. Two tests hold a real build and
 * call CheckIfBmpTraceExists, which blocks in the modal box, so answers and clicks are prepared
 * before the call. The others fill gFrameSet by hand under its lock, create the box directly and
 * step it with OnTimer or click its button. An ended build closes the box with 1; a confirmed
 * close gives 2 and leaves the build alone.
 */
#include "trace/ui/wait_trace_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <mutex>

#include "common/frame/ui_services.h"
#include "support/installed_seam.h"
#include "support/test_clocks.h"
#include "support/ui/modal_answerer.h"
#include "trace/thread/trace_check.h"
#include "trace/thread/trace_thread_test_env.h"

namespace {

class WaitTraceDialogTest : public TTraceThreadTest {
 protected:
  void SetUp() override {
    TTraceThreadTest::SetUp();
    MakeLayer(40, 12);
  }
  CQtTraceWait Wait{nullptr};
  // Takes the address of Wait and so stands after it: members are destroyed in reverse order, and
  // the seam goes first.
  TInstalledSeam<ITraceWait> Installed{gTraceWait, &Wait};
};

// Labels are found by their number as object name. A missing one gives a text that no expectation
// holds, so the test fails without following a null pointer.
QString Text(QWidget* box, int id) {
  auto* label = box->findChild<QLabel*>(QString::number(id));
  return label ? label->text() : QString("<none>");
}

TEST_F(WaitTraceDialogTest, CloseWithYesStopsWaitingWhileTheBuildGoesOn) {
  THeldBuild held(true);
  Ui.Answer(IDYES);
  TModalAnswerer close([](QWidget* box) {
    EXPECT_EQ(box->objectName(), "224");
    EXPECT_EQ(box->windowTitle(), "Building trace");
    box->findChild<QAbstractButton*>("2")->click();
  });
  EXPECT_EQ(CheckIfBmpTraceExists(TRACE_WAIT, -1), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Do you want to cancel working path calculation?");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_TRUE(IsTraceBuildRunning()) << "the build goes on";
  {
    std::lock_guard lock(gFrameSet.Lock);
    EXPECT_EQ(gFrameSet.State, TRS_BUILDING);
    EXPECT_FALSE(gFrameSet.StopFlag);
  }
  // A held build cannot end, so it is released before the wait for its end.
  held.Release();
  ASSERT_TRUE(WaitTraceBuildEnd());
  EXPECT_EQ(gFrameSet.State, TRS_READY);
}

TEST_F(WaitTraceDialogTest, CloseWithNoKeepsWaitingUntilTheBuildEnds) {
  THeldBuild held(true);
  Ui.Answer(IDNO);
  TModalAnswerer close([&held](QWidget* box) {
    box->findChild<QAbstractButton*>("2")->click();
    EXPECT_TRUE(box->isVisible()) << "No keeps the box";
    // Released after the check above, since an earlier end could close the box and hide what No
    // did.
    held.Release();
    // The box closes by itself once the build has ended.
    EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); }, 5000));
  });
  EXPECT_EQ(CheckIfBmpTraceExists(TRACE_WAIT, -1), 1);
  ASSERT_TRUE(WaitTraceBuildEnd());
  EXPECT_EQ(gFrameSet.State, TRS_READY);
}

// The box is stepped by hand: its timer never fires while no event loop runs.
TEST_F(WaitTraceDialogTest, EachTickShowsTheBuildAndAnEndedBuildClosesTheBoxWithOne) {
  TManualClock clock(100000);
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_BUILDING;
    gFrameSet.NStages = 4;
    // All 4 stages are done but the state is still building, so the text stops at 99%.
    gFrameSet.StagesDone = 4;
    gFrameSet.StagePercent = 0;
    gFrameSet.NCells = 12;
    // 65000 ms before the clock's 100000: 01:05 at the first tick, 01:15 after 10000 more.
    gFrameSet.StartTick = 100000 - 65000;
  }
  CDlgWaitTrace box(nullptr);
  box.show();
  EXPECT_EQ(Text(&box, 1279), "00:00");
  box.OnTimer();
  EXPECT_EQ(Text(&box, 1277), "Step: 4/4 (99%), Cells: 12");
  EXPECT_EQ(Text(&box, 1279), "01:05");
  EXPECT_TRUE(box.isVisible());
  clock.Advance(10000);
  box.OnTimer();
  EXPECT_EQ(Text(&box, 1279), "01:15");
  EXPECT_TRUE(box.isVisible());
  // A build that failed falls back to no trace, and closes the box with 1 as well.
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_NONE;
  }
  box.OnTimer();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), 1);
}

TEST_F(WaitTraceDialogTest, AReadyBuildShowsAHundredAndClosesWithOne) {
  TManualClock clock(100000);
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_READY;
    gFrameSet.NStages = 10;
    // With 3 of 10 stages counted, the 100% below comes from the ready state and not from the
    // counts.
    gFrameSet.StagesDone = 3;
    gFrameSet.StagePercent = 0;
    gFrameSet.NCells = 5;
    gFrameSet.StartTick = 100000;
  }
  CDlgWaitTrace box(nullptr);
  box.show();
  box.OnTimer();
  EXPECT_EQ(Text(&box, 1277), "Step: 3/10 (100%), Cells: 5");
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), 1);
}

TEST_F(WaitTraceDialogTest, CloseAsksAndOnlyYesEndsTheWaitWithTwo) {
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_BUILDING;
  }
  CDlgWaitTrace box(nullptr);
  box.show();
  auto* close = box.findChild<QAbstractButton*>("2");
  ASSERT_NE(close, nullptr);
  Ui.Answer(IDNO);
  close->click();
  EXPECT_TRUE(box.isVisible());
  Ui.Answer(IDYES);
  close->click();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), 2);
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Do you want to cancel working path calculation?");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  // The mask picks out the default button, which must be the second one.
  EXPECT_EQ(Ui.Shown()[0].Flags & MB_DEFMASK, unsigned{MB_DEFBUTTON2});
  {
    std::lock_guard lock(gFrameSet.Lock);
    EXPECT_EQ(gFrameSet.State, TRS_BUILDING) << "the box never stops the build";
    EXPECT_FALSE(gFrameSet.StopFlag);
    // No build stands behind the state set by hand, so nothing else would take it out of building.
    gFrameSet.State = TRS_NONE;
  }
}

}  // namespace
