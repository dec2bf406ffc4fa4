/*
 * Runs the stone preview on its own thread and checks its result, when it is rebuilt and how it is
 * stopped. SetStonePreviewDirty starts a run or leaves the finished one, and the tests then wait
 * for the state in gStonePreview to change. A hook in the simulation counts the runs and can hold
 * one in the middle, so that a stop always meets a running thread. The preview is global, so each
 * test resets it first and ends it afterwards.
 */
#include "document/stone_preview/stone_preview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "common/texts/string_table.h"
#include "document/layer_pictures_test_env.h"
#include "document/layers/layer_mask.h"
#include "document/stone_preview/stone_preview_services.h"
#include "document/working_picture/load_layer_image.h"
#include "support/test_clocks.h"

namespace fs = std::filesystem;

namespace {

// Limit for each wait on the thread, so a run that hangs makes a test fail instead of blocking the
// whole suite.
constexpr auto kBound = std::chrono::seconds(10);

class StonePreview : public TLayerPictureTest {
 protected:
  // Turns on the options without which no run would start, then drops what an earlier test left in
  // the global preview.
  void SetUp() override {
    TLayerPictureTest::SetUp();
    XOptions.IsExtViewEnable = 1;
    XOptions.IsExtView = 1;
    XOptions.ExtVRange = 0;
    gStonePreview.Reset();
  }
  // The order matters. Release comes first, since a simulation that ignores the stop would
  // otherwise keep its thread until kBound has passed. The hook refers to this fixture, so it is
  // removed after the run has ended and before the fixture is gone.
  void TearDown() override {
    Release = true;
    EndStonePreview();
    SetStoneSimulationHook(nullptr);
    TLayerPictureTest::TearDown();
  }

  // The current layer: a w x h picture with one dot of 255 at (1, 1), an amplitude material
  // that previews the picture itself, with the machine's curve table.
  TLayer& Layer(int w = 6, int h = 5) {
    TLayer& l = MakeRasterLayer(w, h, [](int x, int y) { return x == 1 && y == 1 ? 255 : 0; });
    l.Material = MakeTestMaterial(MT_AMPLITUDE, "granite");
    l.Material.CpStep = 100;
    l.Material.SetImpactCurve(0);
    l.Material.CombC = 255;
    l.Material.CombM = 3;
    return l;
  }
  // Waits, bounded, until the run has ended; its State.
  static int WaitForEnd() {
    // On a timeout the result is still SP_RUNNING, so comparing it with the expected state also
    // catches a run that never ended.
    const auto until = std::chrono::steady_clock::now() + kBound;
    while (gStonePreview.GetProgress() == SP_RUNNING && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return gStonePreview.GetProgress();
  }
  // Counts the simulations and, while Hold is set, keeps each on its thread until a stop is
  // asked (or the test lets it go).
  void CountRuns(bool hold) {
    // Runs on the simulation's thread. Held is set before the loop, so a test that sees it knows
    // that the run is under way. With IgnoreStop the loop takes no notice of StopFlag and ends
    // only through Release or the time limit.
    SetStoneSimulationHook([this, hold] {
      ++Runs;
      if (!hold) return;
      Held = true;
      const auto until = std::chrono::steady_clock::now() + kBound;
      while (!Release && (IgnoreStop || !gStonePreview.StopFlag) &&
             std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }
  // Returns silently on a timeout as well, so the caller has to check Held before relying on it.
  static void WaitHeld(const std::atomic<bool>& held) {
    const auto until = std::chrono::steady_clock::now() + kBound;
    while (!held && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  static uint8_t PreviewAt(int x, int y) {
    const TImgBuf& p = gStonePreview.Preview;
    // Rows are Stride bytes apart, which may be more than Width.
    return p.GetPixel(static_cast<size_t>(y) * p.Stride + x);
  }

  // Written and read on different threads, the test's and the simulation's, hence atomic.
  std::atomic<int> Runs{0};
  std::atomic<bool> Held{false}, Release{false}, IgnoreStop{false};
};

// A layer of 6 x 5 gives a canvas of 26 x 22: four pixels for each cell and two more each way. A
// single dot makes the blur easy to check, with 50 at its centre, the same 32 beside and below it,
// and 0 far away.
TEST_F(StonePreview, TheDotsOfTheLayerSpreadOnACanvasOfFourPixelsACell) {
  Layer();
  CountRuns(false);
  SetStonePreviewDirty(true);
  ASSERT_EQ(WaitForEnd(), SP_DONE);
  const TImgBuf& p = gStonePreview.Preview;
  ASSERT_TRUE(p.IsMapped());
  EXPECT_EQ(p.Width, 4 * 6 + 2);
  EXPECT_EQ(p.Height, 4 * 5 + 2);
  // The dot went to (6, 7) of the canvas; blurred and shifted its mark is at (8, 5).
  EXPECT_EQ(PreviewAt(8, 5), 50);
  EXPECT_EQ(PreviewAt(7, 5), 32);
  EXPECT_EQ(PreviewAt(8, 6), 32);
  EXPECT_EQ(PreviewAt(0, 0), 0);
  {
    // These fields are shared with the preview thread and are read under its lock.
    std::lock_guard lock(gStonePreview.Lock);
    EXPECT_EQ(gStonePreview.IsFresh, 1);
    EXPECT_EQ(gStonePreview.TotalPhases, 6);
  }
  EXPECT_EQ(gStonePreview.Percent, 100);
  // The first file went; the preview is the second.
  EXPECT_FALSE(fs::exists(gStonePreview.FirstFile));
  EXPECT_EQ(p.File->Path(), gStonePreview.SecondFile);
  TStonePreviewServices services;
  EXPECT_TRUE(services.IsStonePreviewReady());
  EXPECT_EQ(services.GetStonePreviewImg(), &p);
}

TEST_F(StonePreview, AFinishedPreviewIsKeptWhileNothingChangedAndRebuiltAsAsked) {
  TLayer& l = Layer();
  CountRuns(false);
  SetStonePreviewDirty(true);
  ASSERT_EQ(WaitForEnd(), SP_DONE);
  // False asks for a check only: nothing has changed, so the finished preview stays and Runs is
  // still 1. True, as used below, forces a new run even without a change.
  SetStonePreviewDirty(false);
  EXPECT_EQ(gStonePreview.GetProgress(), SP_DONE);
  EXPECT_EQ(Runs, 1);
  EXPECT_EQ(gStonePreview.Dirty, SP_CLEAN);

  SetStonePreviewDirty(true);
  ASSERT_EQ(WaitForEnd(), SP_DONE);
  EXPECT_EQ(Runs, 2);
  // Another method is checked and found changed.
  l.Material.MtMode = MT_DOT;
  // The working picture is brought up to date for the new method first. The unforced call after it
  // then has to notice the change by itself.
  ASSERT_TRUE(LoadLayerImage(l.Slot, true, nullptr, LYR_IMAGE_KEEP_PREVIEW));
  SetStonePreviewDirty(false);
  ASSERT_EQ(WaitForEnd(), SP_DONE);
  EXPECT_EQ(Runs, 3);
}

// The stop arrives while the run is held in the simulation. It has to wait for the thread, let go
// of the picture and the layer, and return to SP_IDLE without a message.
TEST_F(StonePreview, AStopDuringTheBlurEndsTheRunAndForgetsThePreview) {
  Layer();
  CountRuns(true);
  SetStonePreviewDirty(true);
  WaitHeld(Held);
  ASSERT_TRUE(Held);
  EXPECT_EQ(gStonePreview.DonePhases, 2);  // the canvas and its dots; the blur is next
  EXPECT_EQ(StopStonePreview(), 1);
  EXPECT_EQ(gStonePreview.GetProgress(), SP_IDLE);
  EXPECT_EQ(gStonePreview.Preview.Pixels, nullptr);
  EXPECT_FALSE(gStonePreview.Preview.IsAttached());
  EXPECT_EQ(gStonePreview.Layer, nullptr);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(StonePreview, AThreadThatDoesNotStopInTimeRefusesTheChange) {
  TManualClock clock;
  TLayer& l = Layer();
  // Set before the run starts, so the hook cannot let go at the stop request.
  IgnoreStop = true;
  CountRuns(true);
  SetStonePreviewDirty(true);
  WaitHeld(Held);
  ASSERT_TRUE(Held);
  // One answer for each refused stop: the direct call below and the one made by LoadLayerImage.
  Ui.Answer(IDOK);
  Ui.Answer(IDOK);
  EXPECT_EQ(StopStonePreview(), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Can't stop stone preview process");
  EXPECT_EQ(Ui.Shown()[0].Caption, LoadStr(812));
  EXPECT_EQ(gStonePreview.GetProgress(), SP_RUNNING);

  // The working picture is not replaced under the running preview.
  TStonePreviewServices services;
  // The fixture normally has a scripted preview service in place. The real one is installed here
  // so that LoadLayerImage meets the thread that will not stop.
  TInstalledSeam<IStonePreviewServices> real{gStonePreviewServices, &services};
  l.Material.MtMode = MT_DOT;
  EXPECT_EQ(LoadLayerImage(l.Slot, true, nullptr, 0), 0);
  EXPECT_FALSE(l.WorkImg.IsMapped());
  EXPECT_EQ(Ui.Shown().size(), 2u);

  // Let go, the run sees the stop it was asked for.
  Release = true;
  // The stop request outlives the refusal: once released, the run ends as failed and not as done.
  // Only the next StopStonePreview brings the state back to SP_IDLE.
  EXPECT_EQ(WaitForEnd(), SP_FAILED);
  EXPECT_EQ(gStonePreview.Preview.Pixels, nullptr);
  EXPECT_EQ(StopStonePreview(), 1);
  EXPECT_EQ(gStonePreview.GetProgress(), SP_IDLE);
}

TEST_F(StonePreview, AMaskStaysWhileThePreviewReadingThroughItCannotStop) {
  TLayer& l = Layer();
  const std::string mask = HomeFile("mask.bmp");
  ASSERT_TRUE(WritePicture(mask, 6, 5, [](int, int) { return 255; }));
  ASSERT_EQ(OpenLyrMask(l.Slot, MASK_NO_ASK, mask, nullptr, nullptr), 1);
  ASSERT_TRUE(l.Mask.IsMapped());
  // No preview runs here; the refusal comes from the fixture's scripted service. The qualified
  // name is needed because plain StonePreview means the fixture class at this point.
  TLayerTableTest::StonePreview.StopSucceeds = false;
  EXPECT_EQ(CloseLyrMask(l.Slot, false, false, true), 0);
  EXPECT_TRUE(l.Mask.IsMapped());
  TLayerTableTest::StonePreview.StopSucceeds = true;
  EXPECT_EQ(CloseLyrMask(l.Slot, false, false, true), 1);
  EXPECT_FALSE(l.Mask.IsMapped());
}

// Each case spoils a single condition, and the loop then restores them all, so a later case cannot
// pass because of an earlier one. A new case has to add its own restoring line.
TEST_F(StonePreview, OnlyAPreviewableCurrentLayerStartsARun) {
  struct TCase {
    const char* What;
    std::function<void(TLayer&)> Change;
  };
  const TCase cases[] = {
      {"no curve table", [](TLayer& l) { l.Material.CpStep = 0; }},
      {"preview not allowed", [](TLayer&) { XOptions.IsExtViewEnable = 0; }},
      {"still loading", [](TLayer& l) { l.Flags |= LF_LOADING; }},
      {"not engraving", [](TLayer&) { XOptions.Mode = MD_MILL; }},
      {"workpiece layout view", [this](TLayer&) { Frame.LayoutView = true; }},
  };
  TLayer& l = Layer();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    c.Change(l);
    SetStonePreviewDirty(true);
    EXPECT_EQ(gStonePreview.GetProgress(), SP_IDLE);
    XOptions.IsExtViewEnable = 1;
    XOptions.Mode = MD_ENGRAVE;
    Frame.LayoutView = false;
    l.Material.CpStep = 100;
    l.Flags &= ~LF_LOADING;
    gStonePreview.Dirty = SP_CLEAN;
  }
  // The workpiece layout view keeps the preview due for later.
  Frame.LayoutView = true;
  SetStonePreviewDirty(true);
  // The request is remembered although no run started, so the preview can be built once the layout
  // view is left.
  EXPECT_EQ(gStonePreview.Dirty, SP_REBUILD);
}

// Either option alone is enough to hide the preview. No run was started, so there is also no
// finished preview and the picture pointer is null.
TEST_F(StonePreview, TheServicesShowThePreviewWhileTheOptionAndTheViewSwitchAreOn) {
  TStonePreviewServices s;
  EXPECT_TRUE(s.IsStonePreviewShown());
  XOptions.IsExtView = 0;
  EXPECT_FALSE(s.IsStonePreviewShown());
  XOptions.IsExtView = 1;
  XOptions.IsExtViewEnable = 0;
  EXPECT_FALSE(s.IsStonePreviewShown());
  EXPECT_FALSE(s.IsStonePreviewReady());
  EXPECT_EQ(s.GetStonePreviewImg(), nullptr);
}

}  // namespace
