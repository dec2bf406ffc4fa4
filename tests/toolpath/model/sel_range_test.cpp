/*
 * Checks how SetSelRange turns a range of lines into a range of commands and sums their time and
 * length. The results stay in the global toolpath, and a later call builds on them: an end given
 * as -1 keeps its old value, and an unchanged range is not computed again unless forced. The
 * status text and the redraws of the main view are observed through a scripted UI and a fake
 * frame.
 */
#include <gtest/gtest.h>

#include "support/fake_main_frame.h"
#include "support/scripted_ui.h"
#include "tp_model_fixture.h"

namespace {

// Lines 0..4: a feed, then each line moves 1000 steps of X (200 units each without a frame:
// 12.5 mm) at the 10 mm/s every feed is without a frame (1.25 s); line 2 makes two moves.
class TpModelSelection : public TTpModelTest {
 protected:
  void SetUp() override {
    TTpModelTest::SetUp();
    SetStates({Snap(0, 0, G_NONE, 1000, 1000), Snap(5, 50, G_NONE, 0, 0)});
    SetCmds({TpSpecial(VCMD_FEED, 0, 100, 0), TpMove(1000, 0, 0, 0), TpMove(1000, 0, 0, 1),
             TpMove(1000, 0, 0, 2), TpMove(1000, 0, 0, 2), TpMove(1000, 0, 0, 3),
             TpMove(1000, 0, 0, 4), TpSpecial(VCMD_LINE, 0, 0, 4)});
  }
  TScriptedUi Ui;
};

TEST_F(TpModelSelection, RangeGivesItsCommandsTimeAndStatus) {
  EXPECT_EQ(gToolpath.SetSelRange(1, 2, false, true, false), 1);
  EXPECT_EQ(gToolpath.SelFirstLine, 1);
  EXPECT_EQ(gToolpath.SelLastLine, 2);
  EXPECT_EQ(gToolpath.SelFirstCmd, 2);
  EXPECT_EQ(gToolpath.SelLastCmd, 4);
  // Three moves of 1.25 s make 3750 ms; the status drops the fraction and shows 3 seconds.
  EXPECT_EQ(gToolpath.SelTimeMs, 3750);
  EXPECT_DOUBLE_EQ(gToolpath.SelLengthMm, 37.5);
  EXPECT_EQ(gToolpath.SelStartFeed, 10000);
  EXPECT_EQ(Ui.StatusText(),
            "Selection changed. Lines: 2, Vectors: 3, Time: 00:00:03, Length: 37.500 mm.");
}

TEST_F(TpModelSelection, InchesShowTheInchText) {
  XOptions.IsInches = 1;
  gToolpath.SetSelRange(0, 4, false, true, false);
  // Vectors counts the feed command and the end marker along with the six moves, hence 8; the
  // length is 75 mm / 25.4 = 2.9528 inches.
  EXPECT_EQ(Ui.StatusText(), "Selection changed. Lines: 5, Vectors: 8, Time: 00:00:07, Length: "
                             "2.9528 \".");
}

TEST_F(TpModelSelection, ReversedRangeChangesNothing) {
  gToolpath.SetSelRange(1, 3, false, false, false);
  EXPECT_EQ(gToolpath.SetSelRange(5, 3, false, true, false), 0);
  EXPECT_EQ(gToolpath.SelFirstLine, 1);
  EXPECT_EQ(gToolpath.SelLastLine, 3);
  EXPECT_TRUE(Ui.StatusTexts().empty());
}

TEST_F(TpModelSelection, ClearedSelectionCoversTheWholeList) {
  gToolpath.SetSelRange(1, 3, false, false, false);
  // With both ends -1 nothing is kept from the old range: the sums then cover all six moves, 6 *
  // 1.25 s and 6 * 12.5 mm.
  EXPECT_EQ(gToolpath.SetSelRange(-1, -1, false, true, false), 1);
  EXPECT_EQ(gToolpath.SelFirstLine, -1);
  EXPECT_EQ(gToolpath.SelLastLine, -1);
  EXPECT_EQ(gToolpath.SelFirstCmd, 0);
  EXPECT_EQ(gToolpath.SelLastCmd, -1);
  EXPECT_EQ(gToolpath.SelTimeMs, 7500);
  EXPECT_DOUBLE_EQ(gToolpath.SelLengthMm, 75.0);
  EXPECT_TRUE(Ui.StatusTexts().empty()) << "no selection, no status";
}

TEST_F(TpModelSelection, OneEndGivenKeepsTheOther) {
  gToolpath.SetSelRange(1, 3, false, false, false);
  EXPECT_EQ(gToolpath.SetSelRange(2, -1, false, false, false), 1);
  EXPECT_EQ(gToolpath.SelFirstLine, 2);
  EXPECT_EQ(gToolpath.SelLastLine, 3);
  EXPECT_EQ(gToolpath.SetSelRange(-1, 4, false, false, false), 1);
  EXPECT_EQ(gToolpath.SelFirstLine, 2);
  EXPECT_EQ(gToolpath.SelLastLine, 4);
  EXPECT_EQ(gToolpath.SelLastCmd, 7);
  // A last line before the first becomes line 0, as the listing asks.
  EXPECT_EQ(gToolpath.SetSelRange(-1, 1, false, false, false), 1);
  EXPECT_EQ(gToolpath.SelLastLine, 0);
}

TEST_F(TpModelSelection, UnchangedRangeIsTakenAtOnceUnlessForced) {
  TFakeMainFrame frame;
  gToolpath.SetSelRange(1, 2, false, false, true);
  EXPECT_EQ(frame.MainViewRedraws, 1);
  // Zeroed as a probe: it stays 0 if the next call returns early and becomes positive again once
  // the forced call recomputes the sums.
  gToolpath.SelTimeMs = 0;
  EXPECT_EQ(gToolpath.SetSelRange(1, 2, false, true, true), 1);
  EXPECT_EQ(gToolpath.SelTimeMs, 0);
  EXPECT_EQ(frame.MainViewRedraws, 1);
  EXPECT_EQ(gToolpath.SetSelRange(1, 2, true, false, true), 1);
  EXPECT_GT(gToolpath.SelTimeMs, 0);
  EXPECT_EQ(frame.MainViewRedraws, 2);
}

}  // namespace
