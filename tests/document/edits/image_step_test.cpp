/*
 * Runs the step change on one raster layer with scripted dialog answers and checks size, step,
 * frequency and feed afterwards. The fixture builds the layer and its image frame first, because
 * the operation takes its layer from there, and the tests reach it through the slot. Refused,
 * cancelled and interrupted runs must leave the layer as it was and no undo record behind.
 */
#include "document/edits/image_step.h"

#include <gtest/gtest.h>

#include "common/motion/timer_periods.h"
#include "document/edits/image_edit_test_env.h"
#include "document/scripted_picture_dlgs.h"
#include "document/undo/undo_redo.h"
#include "document/unstoppable_trace.h"

namespace {

// A single 1000 x 600 picture of step 0.1 mm at (3200, 1600), engraved at a frequency the
// step change can only keep or lower.
class ImageStep : public TImageEditTest {
 protected:
  void SetUp() override {
    TImageEditTest::SetUp();
    TLayer& l = Picture(1000, 600, 1600, 3200, 1600, [](int c, int r) { return (c + r) % 256; });
    l.Material.F = 50000;
    // The feed is derived from frequency and step, so the test can recompute it after the step
    // changes.
    l.Material.V = FreqToFeed(l.Material.F, 1600);
    Slot = l.Slot;
    MakeFrame(l, {});
  }
  TLayer& Lyr() { return gLayers->GetLyr(Slot); }

  int Slot = -1;
  TScriptedPictureDlgs Dialogs;
};

TEST_F(ImageStep, TwiceTheStepHalvesThePictureAndUndoBringsBackPictureStepAndFrequency) {
  Dialogs.StepAnswer = PICTURE_DLG_OK;
  Dialogs.NewStep = 3200;

  ASSERT_EQ(ChangeImageStep(), 1);
  EXPECT_EQ(Dialogs.StepsShown, (std::vector<int>{1600}));
  TLayer& l = Lyr();
  EXPECT_EQ(l.Img.Width, 500);
  EXPECT_EQ(l.Img.Height, 300);
  EXPECT_EQ(l.Material.CpStep, 3200);
  EXPECT_LE(l.Material.F, 50000);
  EXPECT_EQ(l.Material.V, FreqToFeed(l.Material.F, 3200));
  // The size on the workpiece and the place stay.
  EXPECT_EQ(l.X, 3200);
  EXPECT_EQ(l.Y, 1600);
  EXPECT_EQ(Panels.MaterialState, 1);
  const std::vector<std::string> statuses = Ui.StatusTexts();
  EXPECT_NE(std::find(statuses.begin(), statuses.end(),
                      "Change image step (resolution). Preserve image size."),
            statuses.end());

  // The same call undoes and then redoes: the first swaps the old picture in, the second swaps the
  // halved one back.
  UndoRedo(false, false);
  EXPECT_EQ(l.Img.Width, 1000);
  EXPECT_EQ(l.Img.Height, 600);
  EXPECT_EQ(l.Material.CpStep, 1600);
  EXPECT_EQ(l.Material.F, 50000);
  EXPECT_EQ(l.Material.V, FreqToFeed(50000, 1600));
  // Pixel 0 lies in the bottom row, since rows are stored from the bottom: column 0, row 599 from
  // the top gives 599 % 256 = 87.
  EXPECT_EQ(l.Img.GetPixel(0), (0 + 599) % 256);

  UndoRedo(false, false);
  EXPECT_EQ(l.Img.Width, 500);
  EXPECT_EQ(l.Material.CpStep, 3200);
}

TEST_F(ImageStep, TheSameStepOrCancelChangesNothing) {
  // Confirming the present step counts as success (1), while cancel gives 0 even though the dialog
  // holds a different step.
  const struct {
    const char* name;
    int answer, step, result;
  } cases[] = {{"the same step", PICTURE_DLG_OK, 1600, 1}, {"cancel", PICTURE_DLG_CANCEL, 3200, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Dialogs.StepAnswer = c.answer;
    Dialogs.NewStep = c.step;
    EXPECT_EQ(ChangeImageStep(), c.result);
    EXPECT_EQ(Lyr().Img.Width, 1000);
    EXPECT_EQ(Lyr().Material.CpStep, 1600);
    EXPECT_FALSE(gUndo.HasRecord());
  }
}

TEST_F(ImageStep, ALockedLayerOrATraceThatRunsOnIsRefusedBeforeAnythingChanges) {
  Dialogs.StepAnswer = PICTURE_DLG_OK;
  Dialogs.NewStep = 3200;
  gLayers->LockedMask = 1u << Slot;
  Ui.Answer(IDOK);
  EXPECT_EQ(ChangeImageStep(), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Operation cancelled. Current layer or any selected layers locked.");
  // The lock is checked before the dialog, so the user is not asked for a step that cannot be
  // applied.
  EXPECT_TRUE(Dialogs.StepsShown.empty());

  gLayers->LockedMask = 0;
  // With the lock gone, only the trace can refuse now; it stays in force until the test ends.
  TUnstoppableTrace trace;
  EXPECT_EQ(ChangeImageStep(), 0);
  EXPECT_EQ(Lyr().Img.Width, 1000);
  EXPECT_EQ(Lyr().Material.CpStep, 1600);
  EXPECT_EQ(Lyr().Material.F, 50000);
  EXPECT_FALSE(gUndo.HasRecord());
}

TEST_F(ImageStep, EscapeKeepsTheStep) {
  Dialogs.StepAnswer = PICTURE_DLG_OK;
  Dialogs.NewStep = 3200;
  Ui.PressEscapeAtPoll(1);
  EXPECT_EQ(ChangeImageStep(), 0);
  EXPECT_EQ(Lyr().Img.Width, 1000);
  EXPECT_EQ(Lyr().Material.CpStep, 1600);
  EXPECT_EQ(Lyr().Material.F, 50000);
  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_TRUE(NoWorkingFiles());
}

}  // namespace
