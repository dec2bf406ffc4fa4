#include "trace/workpiece/pict_contour_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "trace/workpiece/cross_check_test_env.h"

namespace {

// Fine units (1/16000 mm) per micrometre.
constexpr int32_t kFine = 16;

// The engraving mode on the workpiece layout, the default workpiece contour and, current, a
// 20 x 100 mm drawing whose left edge sits 10 mm inside the workpiece's right edge. The margins
// are 0.5 mm left and right, 1 mm on top and 12 mm below.
class PictContourDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsLaserEngrave = 0;
    XOptions.IsStoneCrossCheck = 1;
    XOptions.StoneSafeLeft = 500 * kFine;
    XOptions.StoneSafeTop = 1000 * kFine;
    XOptions.StoneSafeRight = 500 * kFine;
    XOptions.StoneSafeBottom = 12000 * kFine;
    Frame.LayoutView = true;
    ResetLayers();
    const int slot = gLayers->NewLyr(0, LF_VECTOR);
    gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
    Layer = &gLayers->GetLyr(slot);
    Layer->VecW = 20000;
    Layer->VecH = 100000;
    Place(390000, 100000);
    Doc.StoneContour = kCrossStone;
    gDoc = &Doc;
    Driver().UpdatePictContour(PICT_CONTOUR_STOP);
    Frame.CrossCheckTimerSwitches = 0;
  }
  void TearDown() override {
    Driver().UpdatePictContour(PICT_CONTOUR_STOP);
    gDoc = nullptr;
    delete gLayers;
    gLayers = nullptr;
  }

  static TPictContourDriver& Driver() { return ::PictContourDriver(); }
  // The layer's top-left corner on the workpiece, in micrometres.
  void Place(int32_t x, int32_t y) {
    Layer->X = x * kFine;
    Layer->Y = y * kFine;
  }
  // Ticks the crossing timer until a result comes, as the main frame does.
  bool TickUntilShown() {
    const int redraws = Frame.MainViewRedraws;
    return PollCrossCheck([&] {
      OnCrossCheckTimer();
      return Frame.MainViewRedraws > redraws;
    });
  }

  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TCrossCheckGuard Guard;
  CKweltDoc Doc;
  TLayer* Layer = nullptr;
};

}  // namespace

TEST_F(PictContourDriverTest, ARebuildStartsTheCheckWhoseCrossingsTheTimerBringsToTheView) {
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD_ALLOC);
  EXPECT_TRUE(gStoneCrossCheck.HasWorker());
  EXPECT_TRUE(Frame.CrossCheckTimer);
  EXPECT_TRUE(Driver().IsTimerOn());
  ASSERT_TRUE(TickUntilShown());
  EXPECT_EQ(gStoneCrossCheck.Shown, (std::vector<int32_t>{2}));
  EXPECT_EQ(Frame.RedrawCodes.back(), REDRAW_PLAIN);

  // The picture moves inside: the next pass finds nothing.
  Place(100000, 100000);
  Driver().UpdatePictContour(PICT_CONTOUR_LAUNCH);
  ASSERT_TRUE(TickUntilShown());
  EXPECT_EQ(gStoneCrossCheck.NShown, 0);
  // A second rebuild leaves the running timer alone.
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  EXPECT_EQ(Frame.CrossCheckTimerSwitches, 1);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(PictContourDriverTest, ARebuildStartsTheWorkerOnlyWithTheCheckSwitchedOn) {
  for (const int on : {0, 1}) {
    XOptions.IsStoneCrossCheck = on;
    Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
    EXPECT_EQ(gStoneCrossCheck.HasWorker(), on == 1) << on;
    // The outline and the timer are there either way.
    EXPECT_EQ(Driver().Outline().size(), 5u) << on;
    EXPECT_TRUE(Frame.CrossCheckTimer) << on;
    Driver().UpdatePictContour(PICT_CONTOUR_STOP);
  }
}

TEST_F(PictContourDriverTest, TheOutlineGrowsByTheMarginsInImpactEngravingOnly) {
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  EXPECT_EQ(Driver().Outline(),
            (std::vector<Txy>{
                {-500, -1000}, {20500, -1000}, {20500, 112000}, {-500, 112000}, {-500, -1000}}));
  XOptions.IsLaserEngrave = 1;
  Driver().UpdatePictContour(PICT_CONTOUR_OUTLINE);
  EXPECT_EQ(Driver().Outline(), CrossRect(20000, 100000));
}

TEST_F(PictContourDriverTest, TheCheckTakesTheLayersPlaceInMicrometresTowardsZero) {
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  Layer->X = -33;
  Layer->Y = 16 * 250 + 15;
  Driver().UpdatePictContour(PICT_CONTOUR_LAUNCH);
  std::lock_guard lock(gStoneCrossCheck.Lock);
  EXPECT_EQ(gStoneCrossCheck.OfsX, -2);
  EXPECT_EQ(gStoneCrossCheck.OfsY, 250);
  EXPECT_EQ(gStoneCrossCheck.NStone, 5);
  EXPECT_EQ(gStoneCrossCheck.NPict, 5);
}

// The worker is held in a pass and does not end: the rebuild is skipped, but the outline and the
// inputs still follow what is asked with it.
TEST_F(PictContourDriverTest, ARebuildIsSkippedWhenTheWorkerDoesNotStop) {
  TCrossPassHold hold;
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  ASSERT_TRUE(hold.WaitHeld());
  gStoneCrossCheck.StopWaitMs = 0;
  Ui.Answer(IDOK);
  Layer->VecW = 30000;
  Place(200000, 100000);
  XOptions.IsLaserEngrave = 1;
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD | PICT_CONTOUR_OUTLINE | PICT_CONTOUR_LAUNCH);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(MSG_CROSS_CHECK_NO_STOP));
  EXPECT_TRUE(gStoneCrossCheck.HasWorker());
  EXPECT_EQ(Frame.CrossCheckTimerSwitches, 1);
  EXPECT_EQ(Driver().Outline(), CrossRect(30000, 100000));
  {
    std::lock_guard lock(gStoneCrossCheck.Lock);
    EXPECT_EQ(gStoneCrossCheck.OfsX, 200000);
    EXPECT_EQ(gStoneCrossCheck.IsGo, 1);
  }
  hold.Release();
  gStoneCrossCheck.StopWaitMs = 10000;
}

TEST_F(PictContourDriverTest, StopWithOtherFlagsOnlyStops) {
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  ASSERT_TRUE(TickUntilShown());
  Driver().UpdatePictContour(PICT_CONTOUR_STOP | PICT_CONTOUR_REBUILD_ALLOC | PICT_CONTOUR_OUTLINE |
                             PICT_CONTOUR_LAUNCH);
  EXPECT_FALSE(gStoneCrossCheck.HasWorker());
  EXPECT_FALSE(Frame.CrossCheckTimer);
  EXPECT_FALSE(Driver().IsTimerOn());
  EXPECT_TRUE(Driver().Outline().empty());
  EXPECT_EQ(gStoneCrossCheck.NShown, 0);
  EXPECT_TRUE(gStoneCrossCheck.Shown.empty());
}

TEST_F(PictContourDriverTest, OutsideTheEngravingLayoutTheFlagsButStopDoNothing) {
  struct TCase {
    std::string Name;
    void (*Leave)(TFakeMainFrame&, TLayer&);
  };
  const TCase cases[] = {
      {"milling", [](TFakeMainFrame&, TLayer&) { XOptions.Mode = MD_MILL; }},
      {"layout view off", [](TFakeMainFrame& f, TLayer&) { f.LayoutView = false; }},
      {"current layer unused", [](TFakeMainFrame&, TLayer& l) { l.Flags &= ~LF_USED; }},
  };
  for (const TCase& c : cases) {
    // A check that runs over a picture inside the workpiece, and has shown its result.
    Driver().UpdatePictContour(PICT_CONTOUR_STOP);
    XOptions.Mode = MD_ENGRAVE;
    Frame.LayoutView = true;
    Layer->Flags |= LF_USED;
    Layer->VecW = 20000;
    Place(100000, 100000);
    Frame.CrossCheckTimerSwitches = 0;
    Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
    ASSERT_TRUE(TickUntilShown()) << c.Name;
    const std::vector<Txy> outline = Driver().Outline();
    // Then the mode or the layout changes, and so do the picture's place and size.
    c.Leave(Frame, *Layer);
    Place(390000, 100000);
    Layer->VecW = 40000;
    for (const int flag :
         {PICT_CONTOUR_REALLOC, PICT_CONTOUR_REBUILD, PICT_CONTOUR_OUTLINE, PICT_CONTOUR_LAUNCH}) {
      Driver().UpdatePictContour(flag);
      EXPECT_TRUE(gStoneCrossCheck.HasWorker()) << c.Name << ", flag " << flag;
      EXPECT_EQ(Driver().Outline(), outline) << c.Name << ", flag " << flag;
      EXPECT_EQ(Frame.CrossCheckTimerSwitches, 1) << c.Name << ", flag " << flag;
      std::lock_guard lock(gStoneCrossCheck.Lock);
      EXPECT_EQ(gStoneCrossCheck.OfsX, 100000) << c.Name << ", flag " << flag;
      EXPECT_EQ(gStoneCrossCheck.IsGo, 0) << c.Name << ", flag " << flag;
    }
  }
}

TEST_F(PictContourDriverTest, ANewWorkpieceContourForgetsTheCrossingsOfTheOldOne) {
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  ASSERT_TRUE(TickUntilShown());
  ASSERT_EQ(gStoneCrossCheck.Shown, (std::vector<int32_t>{2}));
  // The same rectangle begun at its top-right corner: the right edge is now segment 1.
  Doc.StoneContour = {{400000, -1}, {400000, 600000}, {-1, 600000}, {-1, -1}, {400000, -1}};
  Driver().UpdatePictContour(PICT_CONTOUR_REALLOC);
  EXPECT_EQ(gStoneCrossCheck.NShown, 0);
  EXPECT_TRUE(gStoneCrossCheck.Shown.empty());
  ASSERT_TRUE(TickUntilShown());
  EXPECT_EQ(gStoneCrossCheck.Shown, (std::vector<int32_t>{1}));
}

TEST_F(PictContourDriverTest, ATimerTickWithoutAFinishedPassDrawsNothing) {
  OnCrossCheckTimer();
  EXPECT_EQ(Frame.MainViewRedraws, 0);
  // With too few workpiece points the worker runs but never finishes a pass.
  Doc.StoneContour.resize(2);
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  ASSERT_TRUE(PollCrossCheck(CrossCheckSettled));
  OnCrossCheckTimer();
  EXPECT_EQ(Frame.MainViewRedraws, 0);
}
