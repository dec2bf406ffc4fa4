#include "trace/workpiece/stone_cross_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/frame/ui_services.h"
#include "common/texts/string_table.h"
#include "support/scripted_ui.h"
#include "trace/workpiece/cross_check_test_env.h"

namespace {

class StoneCrossCheck : public ::testing::Test {
 protected:
  // Waits for the worker's next finished pass and takes it over as the timer does.
  bool TakeNextResult() {
    return PollCrossCheck([] { return gStoneCrossCheck.TakeFound(); });
  }

  TScriptedUi Ui;
  TCrossCheckGuard Guard;
};

}  // namespace

TEST_F(StoneCrossCheck, APictureOverTheRightEdgeListsSegmentTwoOnceAndOneInsideNothing) {
  ASSERT_TRUE(gStoneCrossCheck.Start());
  gStoneCrossCheck.Go(kCrossStone, CrossRect(20000, 100000), 390000, 100000);
  ASSERT_TRUE(TakeNextResult());
  EXPECT_EQ(gStoneCrossCheck.NShown, 1);
  EXPECT_EQ(gStoneCrossCheck.Shown, (std::vector<int32_t>{2}));
  EXPECT_EQ(gStoneCrossCheck.IsDone, 0);
  // Taken once: the next tick finds nothing new.
  EXPECT_FALSE(gStoneCrossCheck.TakeFound());

  gStoneCrossCheck.Go(kCrossStone, CrossRect(20000, 100000), 100000, 100000);
  ASSERT_TRUE(TakeNextResult());
  EXPECT_EQ(gStoneCrossCheck.NShown, 0);
  EXPECT_TRUE(gStoneCrossCheck.Shown.empty());
  EXPECT_FALSE(gStoneCrossCheck.ShownWhole);
  EXPECT_TRUE(Ui.Shown().empty());
}

// Wholly off the workpiece: no segment is listed, the whole contour is flagged; back over the
// edge the flag goes and the segment shows; a cleared result forgets both.
TEST_F(StoneCrossCheck, APictureOffTheWorkpieceFlagsTheWholeContour) {
  ASSERT_TRUE(gStoneCrossCheck.Start());
  gStoneCrossCheck.Go(kCrossStone, CrossRect(20000, 100000), 500000, 100000);
  ASSERT_TRUE(TakeNextResult());
  EXPECT_EQ(gStoneCrossCheck.NShown, 0);
  EXPECT_TRUE(gStoneCrossCheck.ShownWhole);

  gStoneCrossCheck.Go(kCrossStone, CrossRect(20000, 100000), 390000, 100000);
  ASSERT_TRUE(TakeNextResult());
  EXPECT_EQ(gStoneCrossCheck.Shown, (std::vector<int32_t>{2}));
  EXPECT_FALSE(gStoneCrossCheck.ShownWhole);

  gStoneCrossCheck.Go(kCrossStone, CrossRect(500000, 700000), -50000, -50000);
  ASSERT_TRUE(TakeNextResult());
  EXPECT_TRUE(gStoneCrossCheck.ShownWhole);
  gStoneCrossCheck.ClearFound();
  EXPECT_FALSE(gStoneCrossCheck.ShownWhole);
}

// The second request comes before any result is taken: whatever the worker made of the first,
// what is shown is the second's.
TEST_F(StoneCrossCheck, ANewRequestSupersedesTheOneBefore) {
  ASSERT_TRUE(gStoneCrossCheck.Start());
  gStoneCrossCheck.Go(kCrossStone, CrossRect(20000, 20000), -10000, -10000);
  gStoneCrossCheck.Go(kCrossStone, CrossRect(20000, 100000), 390000, 100000);
  ASSERT_TRUE(TakeNextResult());
  EXPECT_EQ(gStoneCrossCheck.Shown, (std::vector<int32_t>{2}));
  std::lock_guard lock(gStoneCrossCheck.Lock);
  EXPECT_EQ(gStoneCrossCheck.OfsX, 390000);
  EXPECT_EQ(gStoneCrossCheck.OfsY, 100000);
  EXPECT_EQ(gStoneCrossCheck.NStone, 5);
  EXPECT_EQ(gStoneCrossCheck.NPict, 5);
}

TEST_F(StoneCrossCheck, FewerThanThreePointsNeverGiveAResult) {
  ASSERT_TRUE(gStoneCrossCheck.Start());
  const std::vector<Txy> twoPoints = {kCrossStone[0], kCrossStone[2]};
  gStoneCrossCheck.Go(twoPoints, CrossRect(20000, 100000), 390000, 100000);
  ASSERT_TRUE(PollCrossCheck(CrossCheckSettled));
  gStoneCrossCheck.Go(kCrossStone, twoPoints, 0, 0);
  ASSERT_TRUE(PollCrossCheck(CrossCheckSettled));
  EXPECT_EQ(gStoneCrossCheck.IsDone, 0);
  EXPECT_FALSE(gStoneCrossCheck.TakeFound());
  EXPECT_EQ(gStoneCrossCheck.NShown, 0);
}

TEST_F(StoneCrossCheck, SwitchedOffTheWorkerEndsAndTheCountsClearAndOnAgainANewOneWorks) {
  ASSERT_TRUE(gStoneCrossCheck.Start());
  gStoneCrossCheck.Go(kCrossStone, CrossRect(20000, 100000), 390000, 100000);
  ASSERT_TRUE(TakeNextResult());

  EXPECT_TRUE(gStoneCrossCheck.Stop());
  EXPECT_FALSE(gStoneCrossCheck.HasWorker());
  gStoneCrossCheck.Reset(false);
  EXPECT_EQ(gStoneCrossCheck.NFound, 0);
  EXPECT_EQ(gStoneCrossCheck.NShown, 0);
  EXPECT_EQ(gStoneCrossCheck.OfsX, 0);
  EXPECT_EQ(gStoneCrossCheck.OfsY, 0);
  EXPECT_EQ(gStoneCrossCheck.NStone, 0);
  EXPECT_EQ(gStoneCrossCheck.NPict, 0);
  EXPECT_EQ(gStoneCrossCheck.IsIdle + gStoneCrossCheck.IsGo + gStoneCrossCheck.IsStop +
                gStoneCrossCheck.IsDone,
            0);
  // Stopping what is stopped succeeds at once.
  EXPECT_TRUE(gStoneCrossCheck.Stop());

  ASSERT_TRUE(gStoneCrossCheck.Start());
  EXPECT_TRUE(gStoneCrossCheck.HasWorker());
  gStoneCrossCheck.Go(kCrossStone, CrossRect(20000, 20000), -10000, -10000);
  ASSERT_TRUE(TakeNextResult());
  EXPECT_EQ(gStoneCrossCheck.Shown, (std::vector<int32_t>{1, 4}));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(StoneCrossCheck, StartingASecondWorkerIsRefusedWithMessage729) {
  ASSERT_TRUE(gStoneCrossCheck.Start());
  Ui.Answer(IDOK);
  EXPECT_FALSE(gStoneCrossCheck.Start());
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(MSG_CROSS_CHECK_NO_START));
  // The worker that was there goes on working.
  gStoneCrossCheck.Go(kCrossStone, CrossRect(20000, 100000), 390000, 100000);
  ASSERT_TRUE(TakeNextResult());
  EXPECT_EQ(gStoneCrossCheck.Shown, (std::vector<int32_t>{2}));
}

TEST_F(StoneCrossCheck, AWorkerThatDoesNotEndInTimeIsReportedBy730AndEndsLater) {
  TCrossPassHold hold;
  ASSERT_TRUE(gStoneCrossCheck.Start());
  gStoneCrossCheck.Go(kCrossStone, CrossRect(20000, 100000), 390000, 100000);
  ASSERT_TRUE(hold.WaitHeld());
  gStoneCrossCheck.StopWaitMs = 0;
  Ui.Answer(IDOK);
  EXPECT_FALSE(gStoneCrossCheck.Stop());
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(MSG_CROSS_CHECK_NO_STOP));
  EXPECT_TRUE(gStoneCrossCheck.HasWorker());
  // Clearing keeps the stop request of the worker that still lives.
  gStoneCrossCheck.Reset(true);
  EXPECT_EQ(gStoneCrossCheck.IsStop, 1);

  hold.Release();
  gStoneCrossCheck.StopWaitMs = 10000;
  EXPECT_TRUE(gStoneCrossCheck.Stop());
  EXPECT_FALSE(gStoneCrossCheck.HasWorker());
  // The pass it was held in was given up: nothing is left to show.
  EXPECT_FALSE(gStoneCrossCheck.TakeFound());
  EXPECT_EQ(Ui.Shown().size(), 1u);
}
