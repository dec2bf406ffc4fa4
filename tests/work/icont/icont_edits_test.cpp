// The Input contour panel's deletions without its window: the current point or all points go,
// the controller's count and the panel follow, and nothing changes while the machine's events
// wait or when "Delete all" is answered No.

#include "work/icont/icont_edits.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "link/worker/work_thread.h"
#include "support/scripted_ui.h"
#include "trace/icont/icont_record.h"
#include "work/icont/fake_icont_frame.h"

namespace {

constexpr int kMsgStillRunning = 1183;
constexpr int kAskDeleteAll = 1233;

// A test starts with the panel open and the four corners of a 10 x 5 mm rectangle as points, with
// no event waiting.
class IContEditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gWorkThread.Reset();
    gICont = std::make_unique<TICont>();
    Frame.ShowIContPanel(true);
    // The points go straight into the record without a panel refresh, so Frame.Refreshes is still
    // 0 when a test begins; the published count is then set by hand to match.
    for (Txy p : {Txy{0, 0}, Txy{10000, 0}, Txy{10000, 5000}, Txy{0, 5000}})
      AddIContPoint(*gICont, p.x, p.y);
    gICont->NPointsPub = 4;
  }
  void TearDown() override {
    // The flag is cleared directly because ShowIContPanel(false) would run OnIContPanelDestroyed,
    // the mode's own ending, in the middle of the clean-up.
    Frame.PanelOpen = false;
    gICont.reset();
    gWorkThread.Reset();
  }
  void QueueEvent() {
    std::lock_guard lock(gWorkThread.WorkLock);
    PushIContHeadPos(*gICont, {C_IPT_ADD, 1, 2});
  }

  TScriptedUi Ui;
  TFakeIContFrame Frame;
};

TEST_F(IContEditsTest, DeleteTakesTheCurrentPointAndEveryoneFollows) {
  gICont->Cur = 1;
  // Point 1 of 0 to 3 goes and the current index steps back from 1 to 0. The height stays 5000
  // because two points at y = 5000 remain.
  ASSERT_EQ(DeleteIContCurrent(), 1);
  EXPECT_EQ(gICont->Points, (std::vector<Txy>{{0, 0}, {10000, 5000}, {0, 5000}}));
  EXPECT_EQ(gICont->Cur, 0);
  EXPECT_EQ(gICont->NPointsPub, 3);
  EXPECT_EQ(gICont->Height, 5000);
  EXPECT_EQ(Frame.LastRefresh, ICONT_SHOW_ALL);
  EXPECT_TRUE(Frame.HasPoints);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(IContEditsTest, WhileTheMachinesEventsWaitNeitherDeleteChangesAnything) {
  QueueEvent();
  Ui.Answer(IDOK);
  EXPECT_EQ(DeleteIContCurrent(), 0);
  // "Delete all" takes two answers here, Yes to the question and OK to the notice: the waiting
  // event stops it only after the user has agreed.
  Ui.Answer(IDYES);
  Ui.Answer(IDOK);
  EXPECT_EQ(ClearIContAll(), 0);
  EXPECT_EQ(gICont->Points.size(), 4u);
  EXPECT_EQ(gICont->NEvents, 1) << "the event is still there to be taken";
  EXPECT_EQ(Frame.Refreshes, 0);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].Text, LoadStr(kMsgStillRunning));
  EXPECT_EQ(shown[1].Text, LoadStr(kAskDeleteAll));
  EXPECT_EQ(shown[2].Text, LoadStr(kMsgStillRunning));
  EXPECT_EQ(shown[0].Text, "Previou command is still running, please wait...");
}

TEST_F(IContEditsTest, DeleteAllAsksFirstAndNoKeepsThePoints) {
  Ui.Answer(IDNO);
  EXPECT_EQ(ClearIContAll(), 0);
  EXPECT_EQ(gICont->Points.size(), 4u);
  EXPECT_EQ(Frame.Refreshes, 0);
  Ui.Answer(IDYES);
  ASSERT_EQ(ClearIContAll(), 1);
  EXPECT_TRUE(gICont->Points.empty());
  EXPECT_EQ(gICont->Cur, 0);
  EXPECT_EQ(gICont->NPointsPub, 0);
  EXPECT_FALSE(Frame.HasPoints) << "nothing is left to ask about on exit";
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[1].Text, "Delete all contour points?");
}

TEST_F(IContEditsTest, DeletingTheLastPointKeepsTheCurrentOneAtTheFirst) {
  // Deleting at index 0 must leave the index at 0, not -1, even when the list becomes empty. After
  // that, an empty list and then a missing record give 0 with nothing shown.
  for (int i = 0; i < 4; ++i) {
    gICont->Cur = 0;
    ASSERT_EQ(DeleteIContCurrent(), 1);
    EXPECT_EQ(gICont->Cur, 0);
  }
  EXPECT_TRUE(gICont->Points.empty());
  EXPECT_EQ(DeleteIContCurrent(), 0);
  gICont.reset();
  EXPECT_EQ(DeleteIContCurrent(), 0);
  EXPECT_EQ(ClearIContAll(), 0);
  EXPECT_TRUE(Ui.Shown().empty());
}

}  // namespace
