#include "trace/workpiece/pict_contour_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/vectors/vector_path.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "trace/workpiece/cross_check_test_env.h"
#include "trace/workpiece/pict_layer_env.h"
#include "trace/workpiece/stone_panel_values.h"

namespace {

// Fine units (1/16000 mm) per micrometre.
constexpr int32_t kFine = 16;

// The engraving mode on the workpiece layout, the default workpiece contour and, current, a
// 20 x 100 mm picture (200 x 1000 pixels of 0.1 mm) whose left edge sits 10 mm inside the
// workpiece's right edge. The margins are 0.5 mm left and right, 1 mm on top and 12 mm below,
// without a run-up.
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
    XOptions.AccRampMkm = 0;
    Frame.LayoutView = true;
    Layer = Pict.Layer;
    Pict.SetBlock(200, 1000);
    Place(390000, 100000);
    Doc.StoneContour = kCrossStone;
    gDoc = &Doc;
    Driver().UpdatePictContour(PICT_CONTOUR_STOP);
    Frame.CrossCheckTimerSwitches = 0;
  }
  void TearDown() override {
    Driver().UpdatePictContour(PICT_CONTOUR_STOP);
    gDoc = nullptr;
  }

  static TPictContourDriver& Driver() { return ::PictContourDriver(); }
  // The layer's top-left corner on the workpiece, in micrometres.
  void Place(int32_t x, int32_t y) { Pict.Place(x, y); }
  // Ticks the crossing timer until a result comes, as the main frame does.
  bool TickUntilShown() {
    const int redraws = Frame.MainViewRedraws;
    return PollCrossCheck([&] {
      OnCrossCheckTimer();
      return Frame.MainViewRedraws > redraws;
    });
  }

  TTempHome Home;
  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  TCrossCheckGuard Guard;
  CKweltDoc Doc;
  TPictLayer Pict;
  TLayer* Layer = nullptr;
};

// The outline of the 200 x 1000 pixel block with the fixture's margins: 6 cells left and right,
// 11 on top and 121 below, the left edge keeping the point the walk ended on.
const std::vector<Txy> kBlockOutline{{-600, -1100}, {20500, -1100}, {20500, 112000},
                                     {-600, 112000}, {-600, 100},   {-600, -1100}};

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
    EXPECT_EQ(Driver().Outline(), kBlockOutline) << on;
    EXPECT_TRUE(Frame.CrossCheckTimer) << on;
    Driver().UpdatePictContour(PICT_CONTOUR_STOP);
  }
}

TEST_F(PictContourDriverTest, TheOutlineGrowsByTheMarginsInImpactEngravingOnly) {
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  EXPECT_EQ(Driver().Outline(), kBlockOutline);
  XOptions.IsLaserEngrave = 1;
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  EXPECT_EQ(Driver().Outline(),
            (std::vector<Txy>{{0, 0}, {19900, 0}, {19900, 99900}, {0, 99900}, {0, 100}, {0, 0}}));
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
  EXPECT_EQ(gStoneCrossCheck.NPict, 6);
}

// The worker is held in a pass and does not end: the rebuild is skipped, but the outline (of the
// old contour, at the new scale of a transform) and the inputs still follow what is asked with
// it.
TEST_F(PictContourDriverTest, ARebuildIsSkippedWhenTheWorkerDoesNotStop) {
  TCrossPassHold hold;
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  ASSERT_TRUE(hold.WaitHeld());
  gStoneCrossCheck.StopWaitMs = 0;
  Ui.Answer(IDOK);
  Pict.SetBlock(300, 1000);
  Place(200000, 100000);
  gLayers->IsTransform = 1;
  gLayers->TransformScale = 2.0;
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD | PICT_CONTOUR_OUTLINE | PICT_CONTOUR_LAUNCH);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, LoadStr(MSG_CROSS_CHECK_NO_STOP));
  EXPECT_TRUE(gStoneCrossCheck.HasWorker());
  EXPECT_EQ(Frame.CrossCheckTimerSwitches, 1);
  EXPECT_EQ(Driver().Outline(), (std::vector<Txy>{{-600, -1100},
                                                  {40400, -1100},
                                                  {40400, 211900},
                                                  {-600, 211900},
                                                  {-600, 200},
                                                  {-600, -1100}}));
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
  // A document with layers counts as shown in the layout view: it is off only for one without.
  const TCase cases[] = {
      {"milling", [](TFakeMainFrame&, TLayer&) { XOptions.Mode = MD_MILL; }},
      {"layout view off",
       [](TFakeMainFrame& f, TLayer& l) {
         f.LayoutView = false;
         l.Flags |= LF_PLACEHOLDER;
       }},
      {"current layer unused", [](TFakeMainFrame&, TLayer& l) { l.Flags &= ~LF_USED; }},
  };
  for (const TCase& c : cases) {
    // A check that runs over a picture inside the workpiece, and has shown its result.
    Driver().UpdatePictContour(PICT_CONTOUR_STOP);
    XOptions.Mode = MD_ENGRAVE;
    Frame.LayoutView = true;
    Layer->Flags |= LF_USED;
    Layer->Flags &= ~LF_PLACEHOLDER;
    Pict.SetBlock(200, 1000);
    Place(100000, 100000);
    Frame.CrossCheckTimerSwitches = 0;
    Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
    ASSERT_TRUE(TickUntilShown()) << c.Name;
    const std::vector<Txy> outline = Driver().Outline();
    // Then the mode or the layout changes, and so do the picture's place and size.
    c.Leave(Frame, *Layer);
    Place(390000, 100000);
    Pict.SetBlock(400, 1000);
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

TEST_F(PictContourDriverTest, AVectorLayerOfFewerThanTwoPointsLeavesNoOutlineAndTheCheckStopped) {
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  ASSERT_TRUE(gStoneCrossCheck.HasWorker());
  Layer->Flags = LF_USED | LF_VECTOR;
  Layer->VecPath = std::make_shared<TVecPath>();
  Layer->VecPath->points = {{0, 0}};
  Layer->VecPath->types = {kPathPointTypeStart};
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  EXPECT_FALSE(gStoneCrossCheck.HasWorker());
  EXPECT_TRUE(Driver().Contour().Contour.empty());
  EXPECT_TRUE(Driver().Outline().empty());
  Driver().UpdatePictContour(PICT_CONTOUR_OUTLINE | PICT_CONTOUR_LAUNCH);
  EXPECT_FALSE(gStoneCrossCheck.HasWorker());
  EXPECT_TRUE(Ui.Shown().empty());
}

// The run-up of 1 mm with the right margin puts the outline 1.6 mm beyond the picture's right
// edge: a picture 1 mm inside the workpiece's right edge crosses it, one 8.5 mm inside does not.
TEST_F(PictContourDriverTest, TheSafetyOutlineNotThePicturesRectangleCrossesTheRightEdge) {
  XOptions.AccRampMkm = 1000;
  Place(371500, 100000);
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  ASSERT_TRUE(TickUntilShown());
  EXPECT_EQ(gStoneCrossCheck.NShown, 0);
  Place(379000, 100000);
  Driver().UpdatePictContour(PICT_CONTOUR_LAUNCH);
  ASSERT_TRUE(TickUntilShown());
  EXPECT_EQ(gStoneCrossCheck.Shown, (std::vector<int32_t>{2}));
  EXPECT_EQ(StoneCrossColor(gStoneCrossCheck.NShown, gStoneCrossCheck.ShownWhole), 0xFFFF4500u);
}

// The picture moves every few milliseconds while the worker runs passes over a workpiece contour
// of many points, and is now and then rebuilt: the worker only ever reads what it was handed
// (ThreadSanitizer watches this test), and the last place decides the result.
TEST_F(PictContourDriverTest, MovingThePictureDuringPassesLeavesTheWorkerItsOwnInputs) {
  std::vector<Txy> stone;
  for (int32_t i = 0; i < 1000; ++i) stone.push_back({i * 400, -1});
  for (int32_t i = 0; i < 1000; ++i) stone.push_back({400000, i * 600});
  for (int32_t i = 1000; i > 0; --i) stone.push_back({i * 400, 600000});
  for (int32_t i = 1000; i >= 0; --i) stone.push_back({-1, i * 600});
  Doc.StoneContour = stone;
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD_ALLOC);
  for (int i = 0; i < 120; ++i) {
    Place(100000 + 2000 * (i % 150), 100000 + 500 * (i % 7));
    const int flags = i % 40 == 39 ? PICT_CONTOUR_REBUILD
                                   : (i % 2 ? PICT_CONTOUR_OUTLINE : PICT_CONTOUR_LAUNCH);
    Driver().UpdatePictContour(flags);
    OnCrossCheckTimer();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  Place(100000, 100000);
  Driver().UpdatePictContour(PICT_CONTOUR_LAUNCH);
  ASSERT_TRUE(TickUntilShown());
  EXPECT_EQ(gStoneCrossCheck.NShown, 0);
  Place(390000, 100000);
  Driver().UpdatePictContour(PICT_CONTOUR_OUTLINE);
  ASSERT_TRUE(TickUntilShown());
  EXPECT_EQ(gStoneCrossCheck.Shown, (std::vector<int32_t>{1165, 1354}));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(PictContourDriverTest, AHeldRebuildLeavesNoContourUntilTheHoldEnds) {
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  ASSERT_EQ(Driver().Outline(), kBlockOutline);
  {
    const TPictContourHold outer;
    {
      const TPictContourHold inner;
      Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
      // No contour of the picture as it was stays behind, nor a check running on it.
      EXPECT_TRUE(Driver().Contour().Contour.empty());
      EXPECT_TRUE(Driver().Outline().empty());
      EXPECT_FALSE(gStoneCrossCheck.HasWorker());
    }
    // Held as often as it is released.
    Driver().UpdatePictContour(PICT_CONTOUR_REBUILD_ALLOC);
    EXPECT_TRUE(Driver().Contour().Contour.empty());
    // What is no rebuild still acts.
    Driver().UpdatePictContour(PICT_CONTOUR_OUTLINE);
    EXPECT_TRUE(Driver().Outline().empty());
  }
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  EXPECT_EQ(Driver().Outline(), kBlockOutline);
  EXPECT_TRUE(gStoneCrossCheck.HasWorker());
  // A release without a hold holds nothing.
  Driver().HoldRebuilds(false);
  Driver().UpdatePictContour(PICT_CONTOUR_REBUILD);
  EXPECT_EQ(Driver().Outline(), kBlockOutline);
}
