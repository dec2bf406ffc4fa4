/*
 * Checks the small queries about the program's present state: work mode, laser, coordinates,
 * selection and frame panel. Their answers come from two shared sources, the global XOptions and
 * the main frame, which a TFakeMainFrame provides while it is in scope. Without a frame most
 * queries fall back on fixed answers, so where a test declares its frame decides what it checks.
 * The tests write to the global options, so the fixture holds a TOptionsGuard for the length of
 * each one.
 */
#include "common/frame/state_queries.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

namespace {

class StateQueries : public ::testing::Test {
 protected:
  TOptionsGuard Options;
};

}  // namespace

TEST_F(StateQueries, WithoutMainFrameTheFixedAnswersHoldWhateverTheOptionsSay) {
  for (int mode : {MD_ENGRAVE, MD_SURF, MD_MILL}) {
    XOptions.Mode = mode;
    XOptions.IsLaserEngrave = 1;
    XOptions.IsLaserScan = 1;
    // With a frame this value makes IsLaserDiode false, so the true expected below can only be the
    // fixed answer.
    XOptions.LaserType = 0;
    XOptions.IsAbsCoords = 1;
    EXPECT_FALSE(IsEngraveMode());
    EXPECT_FALSE(IsSurfMode());
    EXPECT_FALSE(IsMillMode());
    EXPECT_FALSE(IsLaserEngrave());
    EXPECT_FALSE(IsLaserScan());
    EXPECT_TRUE(IsLaserDiode());
    EXPECT_TRUE(IsImpactOff());
    EXPECT_FALSE(IsStone());
    // No work mode is known, so the option decides.
    EXPECT_TRUE(IsAbsCoordsOn());
  }
}

TEST_F(StateQueries, WorkModeAndToolFollowTheOptionsWhileAFrameExists) {
  TFakeMainFrame frame;
  struct TCase {
    int Mode, LaserEngrave, AbsCoords;
    bool Engrave, Surf, Mill, ImpactOff, AbsOn;
  };
  // The option decides about absolute coordinates in engraving alone: scanning says no even with
  // the option at 1, milling says yes even with it at 0. Impact is off in scanning and milling in
  // any case, and in engraving when the laser engraves.
  const TCase cases[] = {
      {MD_ENGRAVE, 0, 0, true, false, false, false, false},
      {MD_ENGRAVE, 1, 1, true, false, false, true, true},
      {MD_SURF, 0, 1, false, true, false, true, false},
      {MD_MILL, 0, 0, false, false, true, true, true},
      {MD_MILL, 1, 1, false, false, true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " laser " << c.LaserEngrave);
    XOptions.Mode = c.Mode;
    XOptions.IsLaserEngrave = c.LaserEngrave;
    XOptions.IsAbsCoords = c.AbsCoords;
    EXPECT_EQ(IsEngraveMode(), c.Engrave);
    EXPECT_EQ(IsSurfMode(), c.Surf);
    EXPECT_EQ(IsMillMode(), c.Mill);
    EXPECT_EQ(IsLaserEngrave(), c.LaserEngrave != 0);
    EXPECT_EQ(IsImpactOff(), c.ImpactOff);
    EXPECT_EQ(IsAbsCoordsOn(), c.AbsOn);
  }
}

TEST_F(StateQueries, LaserKindAndSensorNeedTheirOptions) {
  TFakeMainFrame frame;
  XOptions.LaserType = 0;
  XOptions.IsLaserScan = 0;
  EXPECT_FALSE(IsLaserDiode());
  EXPECT_FALSE(IsLaserScan());
  XOptions.LaserType = 1;
  XOptions.IsLaserScan = 1;
  EXPECT_TRUE(IsLaserDiode());
  EXPECT_TRUE(IsLaserScan());
}

TEST_F(StateQueries, StoneIsTheLayoutViewOfTheEngravingMode) {
  TFakeMainFrame frame;
  XOptions.Mode = MD_ENGRAVE;
  EXPECT_FALSE(IsStone());
  frame.LayoutView = true;
  EXPECT_TRUE(IsStone());
  // LayoutView is still set, so the change of mode alone must turn the answer to false.
  XOptions.Mode = MD_MILL;
  EXPECT_FALSE(IsStone());
}

TEST_F(StateQueries, ActiveGraphBitAndWideForm) {
  XOptions.ToneGraphSel = 1;
  EXPECT_EQ(GetActiveGraphUpdateFlag(), 0x800);
  XOptions.ToneGraphSel = 0;
  EXPECT_EQ(GetActiveGraphUpdateFlag(), 8);
  // A selection of 2 shares the bit of 0 and has none of its own.
  XOptions.ToneGraphSel = 2;
  EXPECT_EQ(GetActiveGraphUpdateFlag(), 8);

  // The limit itself is not over it, and the flag gives true even for a width of 0.
  EXPECT_FALSE(IsOverWidth1077(1077, false));
  EXPECT_TRUE(IsOverWidth1077(1078, false));
  EXPECT_TRUE(IsOverWidth1077(0, true));
}

TEST_F(StateQueries, SelectionIsEmptyWhenEitherSideIsZeroWhateverItsDirection) {
  // No frame exists yet, which counts as an empty selection.
  EXPECT_TRUE(IsSelectionEmpty());
  TFakeMainFrame frame;
  // A selection dragged up or to the left has negative sides, such as 10 - 50 = -40, and is not
  // empty. A test for sides of zero or less would get those rows wrong.
  struct Case {
    TRect rect;
    bool empty;
  } cases[] = {
      {{0, 0, 0, 0}, true},       {{10, 10, 10, 50}, true},  {{10, 10, 50, 10}, true},
      {{10, 10, 50, 50}, false},  {{50, 50, 10, 10}, false}, {{50, 10, 10, 50}, false},
  };
  for (const Case& c : cases) {
    frame.SelectionRect = c.rect;
    EXPECT_EQ(IsSelectionEmpty(), c.empty) << c.rect.left << "," << c.rect.right;
  }
}

TEST_F(StateQueries, MillSelectStateIsClearedWhenItsConditionFails) {
  int state = 1;
  // The result tells whether the state was changed, here from 1 to 0.
  EXPECT_TRUE(UpdateMillSelectState(state));  // no main frame
  EXPECT_EQ(state, 0);

  TFakeMainFrame frame;
  XOptions.Mode = MD_ENGRAVE;
  frame.SelectionRect = {0, 0, 100, 100};
  frame.WorkRgnKind = WRGN_USER_RECT;
  // State 1 lasts only with engraving, a user rectangle and a selection that is not empty. State 2
  // needs the engraving mode but neither of the others, and 3 is cleared even where all three
  // hold. A 0 stays 0 and so reports no change.
  struct Case {
    int mode, in, kind;
    TRect sel;
    int out;
  } cases[] = {
      {MD_ENGRAVE, 1, WRGN_USER_RECT, {0, 0, 100, 100}, 1},
      {MD_ENGRAVE, 1, 0, {0, 0, 100, 100}, 0},
      {MD_ENGRAVE, 1, WRGN_USER_RECT, {0, 0, 0, 100}, 0},
      {MD_ENGRAVE, 2, 0, {}, 2},
      {MD_ENGRAVE, 3, WRGN_USER_RECT, {0, 0, 100, 100}, 0},
      {MD_MILL, 2, 0, {}, 0},
      {MD_MILL, 0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    XOptions.Mode = c.mode;
    frame.WorkRgnKind = c.kind;
    frame.SelectionRect = c.sel;
    int s = c.in;
    EXPECT_EQ(UpdateMillSelectState(s), c.out != c.in) << c.in << " mode " << c.mode;
    EXPECT_EQ(s, c.out);
  }
}

TEST_F(StateQueries, FramePanelQueries) {
  EXPECT_FALSE(IsFramePanelActive());
  EXPECT_FALSE(IsFramePanelMode2());
  TFakeMainFrame frame;
  EXPECT_FALSE(IsFramePanelActive());
  // Editing a frame makes the panel count as active by itself, but does not put it in mode 2.
  frame.FrameEditActive = true;
  EXPECT_TRUE(IsFramePanelActive());
  EXPECT_FALSE(IsFramePanelMode2());
  frame.FrameEditActive = false;
  frame.FramePanelOpen = true;
  frame.FramePanelMode = 2;
  EXPECT_TRUE(IsFramePanelActive());
  EXPECT_TRUE(IsFramePanelMode2());
  frame.FramePanelMode = 1;
  EXPECT_FALSE(IsFramePanelMode2());
}
