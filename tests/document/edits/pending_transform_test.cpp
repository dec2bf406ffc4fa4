/*
 * Drives ApplyPendingTransform in its two uses: settling a scale left by the transform mode, and
 * resizing the current layer through the size dialog. Its first argument asks for the dialog; its
 * second can carry the answer to the confirmation, with 0 meaning that the user is asked. The
 * first fixture leaves a layout in transform mode with two members, and each test sets
 * TransformScale before the call. The second starts with no scale pending.
 */
#include "document/edits/pending_transform.h"

#include <gtest/gtest.h>

#include "document/edits/image_edit_test_env.h"
#include "document/scripted_picture_dlgs.h"
#include "document/undo/undo_redo.h"

namespace {

// A layout in "Transform images" with a 4 x 2 picture at (1600, 1600) and a drawing below it,
// both in the image frame.
class PendingTransform : public TImageEditTest {
 protected:
  void SetUp() override {
    TImageEditTest::SetUp();
    MakeLayout();
    TLayer& a = Picture(4, 2, 1600, 1600, 1600, Cell);
    TLayer& d = AddDrawing("d.kvx");
    d.X = 1600;
    d.Y = 4800;
    PicSlot = a.Slot;
    DrawingSlot = d.Slot;
    // The frame must hold both members before the transform mode is entered. The drawing starts at
    // 1600 + 2 x 1600 = 4800, right under the picture.
    MakeFrame(a, {&d});
    gLayers->SetTransformMode(true);
    // Set beforehand so that the tests can see which outcomes clear it.
    Frame.StoneOfsChanged = true;
  }
  TLayer& Pic() { return gLayers->GetLyr(PicSlot); }
  TLayer& Drawing() { return gLayers->GetLyr(DrawingSlot); }

  int PicSlot = -1, DrawingSlot = -1;
  TScriptedPictureDlgs Dialogs;
};

TEST_F(PendingTransform, YesScalesEveryMemberAboutTheFrameOriginAsOneUndoStep) {
  gLayers->TransformScale = 2.0;
  Ui.Answer(IDYES);

  ASSERT_EQ(ApplyPendingTransform(false, 0), 1);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Size of the image or group is changed. Confirm changes?");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(Ui.Shown()[0].Flags & MB_TYPEMASK, MB_YESNOCANCEL);

  EXPECT_EQ(Pic().Img.Width, 8);
  EXPECT_EQ(Pic().Img.Height, 4);
  EXPECT_EQ(Pic().X, 1600);
  EXPECT_EQ(Pic().Y, 1600);
  EXPECT_FLOAT_EQ(Drawing().VecW, 21.0f);
  EXPECT_FLOAT_EQ(Drawing().VecH, 14.5f);
  EXPECT_EQ(Drawing().X, 1600);
  // The drawing lay 3200 below the frame's origin at 1600; doubled, that is 6400, which gives
  // 8000. The picture sits on the origin and keeps its place.
  EXPECT_EQ(Drawing().Y, 1600 + 2 * 3200);
  EXPECT_EQ(gLayers->IsTransform, 0);
  EXPECT_EQ(gLayers->TransformScale, 1.0);
  EXPECT_FALSE(Frame.StoneOfsChanged);
  EXPECT_TRUE(NoWorkingFiles());

  UndoRedo(false, false);
  EXPECT_EQ(Pic().Img.Width, 4);
  EXPECT_FLOAT_EQ(Drawing().VecW, 10.5f);
  EXPECT_EQ(Drawing().Y, 4800);
}

TEST_F(PendingTransform, NoPutsTheMembersBackAtTheirPlacesAndKeepsThePictures) {
  gLayers->TransformScale = 2.0;
  // Stands for a frame that was moved as well as scaled. Answering no drops the scale but keeps
  // the move, so both members go from 1600 to 3200.
  gLayers->FrameX += 1600;

  ASSERT_EQ(ApplyPendingTransform(false, IDNO), 1);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(Pic().X, 3200);
  EXPECT_EQ(Drawing().X, 3200);
  EXPECT_EQ(Pic().Img.Width, 4);
  EXPECT_EQ(gLayers->IsTransform, 0);
  EXPECT_EQ(gLayers->TransformScale, 1.0);
  EXPECT_FALSE(Frame.StoneOfsChanged);
  EXPECT_FALSE(gUndo.HasRecord());
}

TEST_F(PendingTransform, CancelChangesNothingAndKeepsTheScalingPending) {
  gLayers->TransformScale = 2.0;
  Ui.Answer(IDCANCEL);

  // The size dialog is asked for, but cancelling the question ends the call before it opens.
  EXPECT_EQ(ApplyPendingTransform(true, 0), 0);
  EXPECT_EQ(gLayers->IsTransform, 1);
  EXPECT_EQ(gLayers->TransformScale, 2.0);
  EXPECT_EQ(Pic().Img.Width, 4);
  EXPECT_FLOAT_EQ(Drawing().VecW, 10.5f);
  EXPECT_TRUE(Frame.StoneOfsChanged);
  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_TRUE(Dialogs.SizeSlots.empty());
}

TEST_F(PendingTransform, AScaleWithinTheToleranceAsksNothingAndLeavesTheTransformMode) {
  gLayers->TransformScale = 1.00005;

  EXPECT_EQ(ApplyPendingTransform(false, 0), 1);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(gLayers->IsTransform, 0);
  EXPECT_EQ(gLayers->TransformScale, 1.0);
  EXPECT_EQ(Pic().Img.Width, 4);
  // Unlike yes and no, this way out leaves the flag set, though the mode and the scale are reset.
  EXPECT_TRUE(Frame.StoneOfsChanged);
}

TEST_F(PendingTransform, ALockedMemberRefusesEvenTheQuestion) {
  gLayers->TransformScale = 2.0;
  // The locked layer is not the current one; any locked member is enough. The only message is the
  // warning, and the scale stays pending for a later try.
  gLayers->LockedMask = 1u << DrawingSlot;
  Ui.Answer(IDOK);

  EXPECT_EQ(ApplyPendingTransform(false, 0), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Operation cancelled. Current layer or any selected layers locked.");
  EXPECT_EQ(gLayers->IsTransform, 1);
  EXPECT_EQ(gLayers->TransformScale, 2.0);
}

TEST_F(PendingTransform, EscapeRollsTheScalingBackAndLosesIt) {
  gLayers->TransformScale = 2.0;
  Ui.PressEscapeAtPoll(1);

  // The answer is passed in, so no question is shown. Unlike cancel at the question, stopping
  // halfway also leaves the transform mode, and the scale has to be set again.
  EXPECT_EQ(ApplyPendingTransform(false, IDYES), 0);
  EXPECT_EQ(Pic().Img.Width, 4);
  EXPECT_EQ(Pic().X, 1600);
  EXPECT_FLOAT_EQ(Drawing().VecW, 10.5f);
  EXPECT_EQ(gLayers->IsTransform, 0);
  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_TRUE(NoWorkingFiles());
}

// The Image Size dialog on a single picture, outside "Transform images".
class ImageSizeCommand : public TImageEditTest {
 protected:
  TScriptedPictureDlgs Dialogs;
};

TEST_F(ImageSizeCommand, TheDialogsSizeResizesTheCurrentLayerAsOneUndoStep) {
  TLayer& l = Picture(4, 3, 1600, 0, 0, Cell);
  MakeFrame(l, {});
  Dialogs.SizeAnswer = PICTURE_DLG_OK;
  // For a picture the dialog's size is in cells, and the fraction is lost: 8.4 gives 8.
  Dialogs.NewWidth = 8.4;
  Dialogs.NewHeight = 6;

  ASSERT_EQ(ApplyPendingTransform(true, 0), 1);
  EXPECT_EQ(Dialogs.SizeSlots, (std::vector<int>{l.Slot}));
  EXPECT_EQ(l.Img.Width, 8);
  EXPECT_EQ(l.Img.Height, 6);
  UndoRedo(false, false);
  EXPECT_EQ(l.Img.Width, 4);
  EXPECT_EQ(Rows(l.Img), RowsOf(4, 3, Cell));
}

TEST_F(ImageSizeCommand, CancelInTheDialogChangesNothing) {
  TLayer& l = Picture(4, 3, 1600, 0, 0, Cell);
  MakeFrame(l, {});

  // No answer is scripted, so the dialog acts as cancelled. The result is still 1, whereas
  // cancelling the question about a pending scale gives 0.
  EXPECT_EQ(ApplyPendingTransform(true, 0), 1);
  EXPECT_EQ(Dialogs.SizeSlots.size(), 1u);
  EXPECT_EQ(l.Img.Width, 4);
  EXPECT_FALSE(gUndo.HasRecord());
}

TEST_F(ImageSizeCommand, ADrawingIsScaledByTheNewSizeInMillimetres) {
  TLayer& d = AddDrawing("d.kvx");  // 10.5 x 7.25 micrometres
  MakeFrame(d, {});
  Dialogs.SizeAnswer = PICTURE_DLG_OK;
  Dialogs.NewWidth = 0.021;
  Dialogs.NewHeight = 0.00725;
  // Each axis gets its own factor: 0.021 mm is 21 micrometres, twice 10.5, while 0.00725 mm equals
  // the present height.
  XOptions.ImgSizeProportional = 0;

  ASSERT_EQ(ApplyPendingTransform(true, 0), 1);
  EXPECT_FLOAT_EQ(d.VecW, 21.0f);
  EXPECT_FLOAT_EQ(d.VecH, 7.25f);

  // Now the width alone decides: 10.5 / 21 = 0.5, so the height becomes 7.25 x 0.5 = 3.625 and the
  // 0.00725 still in the dialog is ignored.
  XOptions.ImgSizeProportional = 1;
  Dialogs.NewWidth = 0.0105;
  ASSERT_EQ(ApplyPendingTransform(true, 0), 1);
  EXPECT_FLOAT_EQ(d.VecW, 10.5f);
  EXPECT_FLOAT_EQ(d.VecH, 3.625f);
}

}  // namespace
