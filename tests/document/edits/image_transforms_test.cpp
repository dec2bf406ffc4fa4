/*
 * Flips and turns pictures and drawings through the image frame and checks pixels, positions,
 * files and the undo record. A test places its layers, calls MakeFrame to make them the
 * operation's members, runs FlipImage or RotateImage, and often calls UndoRedo to swap the old
 * state back. In the layout view the members move as one arrangement; otherwise a layer is
 * transformed where it lies. Positions are in 1/16000 mm with y growing downwards, so a cell of
 * step 1600 is 0.1 mm.
 */
#include "document/edits/image_transforms.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/edits/image_edit_test_env.h"
#include "document/layers/layer_queries.h"
#include "document/undo/undo_redo.h"
#include "document/unstoppable_trace.h"
#include "document/vectors/layer_gcode.h"
#include "document/vectors/vec_gfile_open.h"

namespace {

using ImageTransforms = TImageEditTest;

TEST_F(ImageTransforms, FlipVerticalThenUndoAndRedoShowFlippedOldFlipped) {
  TLayer& l = Picture(3, 2, 1600, 0, 0, Cell);
  MakeFrame(l, {});
  const TPictureRows old = RowsOf(3, 2, Cell);

  // The argument true mirrors top to bottom; false, used further down, mirrors left to right.
  ASSERT_EQ(FlipImage(true), 1);
  EXPECT_EQ(Rows(l.Img), UpsideDown(old));
  EXPECT_TRUE(gUndo.HasRecord());
  EXPECT_EQ(gUndo.IsRedo, 0);
  EXPECT_TRUE(NoWorkingFiles());
  // Rows of 3 pixels make a file of 1078 + 2 x 4 bytes, padded to whole words.
  EXPECT_TRUE(WholeWords(l.ImgPath));
  const std::vector<std::string> statuses = Ui.StatusTexts();
  EXPECT_NE(std::find(statuses.begin(), statuses.end(),
                      "Transforming image, please wait or press ESC to cancel..."),
            statuses.end());
  EXPECT_EQ(Ui.StatusText(), "Ready");
  EXPECT_EQ(l.X, 0);
  EXPECT_EQ(l.Y, 0);

  UndoRedo(false, false);
  EXPECT_EQ(Rows(l.Img), old);
  UndoRedo(false, false);
  EXPECT_EQ(Rows(l.Img), UpsideDown(old));
}

TEST_F(ImageTransforms, InALayoutStackedLayersChangePlacesUnderFlipVertical) {
  MakeLayout();
  TLayer& a = Picture(4, 2, 1600, 0, 0, Cell);
  TLayer& b = Picture(4, 3, 1600, 0, 2 * 1600, Cell);
  MakeFrame(a, {&b});

  ASSERT_EQ(FlipImage(true), 1);
  // The frame is 3200 + 4800 = 8000 high. Mirrored in it, the lower layer starts at 8000 - 3200 -
  // 4800 = 0 and the upper one at 8000 - 0 - 3200 = 4800.
  EXPECT_EQ(b.Y, 0);
  EXPECT_EQ(a.Y, 3 * 1600);
  EXPECT_EQ(a.X, 0);
  EXPECT_EQ(b.X, 0);
  EXPECT_EQ(Rows(a.Img), UpsideDown(RowsOf(4, 2, Cell)));
  EXPECT_EQ(Rows(b.Img), UpsideDown(RowsOf(4, 3, Cell)));
  // Both are one step: one undo puts both back.
  UndoRedo(false, false);
  EXPECT_EQ(a.Y, 0);
  EXPECT_EQ(b.Y, 2 * 1600);
  EXPECT_EQ(Rows(b.Img), RowsOf(4, 3, Cell));
}

TEST_F(ImageTransforms, InALayoutTheArrangementTurnsAboutTheFrameCentre) {
  MakeLayout();
  // A 4 x 2 above a 4 x 3 in a frame of 6400 x 8000 whose centre is (3200, 4000).
  TLayer& a = Picture(4, 2, 1600, 0, 0, Cell);
  TLayer& b = Picture(4, 3, 1600, 0, 2 * 1600, Cell);
  MakeFrame(a, {&b});

  ASSERT_EQ(RotateImage(90), 1);
  // A quarter clockwise: the upper layer goes to the right, each turned the same way.
  EXPECT_EQ(a.X, 4000);
  EXPECT_EQ(a.Y, 800);
  // The centre of b lay 1600 below the frame's centre and goes 1600 to its left, to (1600, 4000).
  // Its turned size of 4800 x 6400 puts the left edge at 1600 - 2400 = -800; negative positions
  // are allowed here.
  EXPECT_EQ(b.X, -800);
  EXPECT_EQ(b.Y, 800);
  ASSERT_EQ(a.Img.Width, 2);
  ASSERT_EQ(a.Img.Height, 4);
  // The picture's left column, read upwards, is its new top row.
  EXPECT_EQ(Rows(a.Img)[0], (std::vector<int>{Cell(0, 1), Cell(0, 0)}));

  // Half a turn more is three quarters in all; turning back puts everything at its place.
  ASSERT_EQ(RotateImage(-90), 1);
  // The turned pair spans -800 to 7200 across and 800 to 7200 down, so its centre is still (3200,
  // 4000) and the positions return exactly, without rounding.
  EXPECT_EQ(a.X, 0);
  EXPECT_EQ(a.Y, 0);
  EXPECT_EQ(b.X, 0);
  EXPECT_EQ(b.Y, 3200);
  EXPECT_EQ(Rows(b.Img), RowsOf(4, 3, Cell));
}

// A layout shown a layer at a time turns the current layer's picture alone, where it lies.
TEST_F(ImageTransforms, InALayoutOutsideTheLayoutViewOnlyTheCurrentPictureTurns) {
  MakeLayout();
  // MakeLayout switches the layout view on, so it has to be switched off after that call.
  Frame.LayoutView = false;
  TLayer& a = Picture(4, 2, 1600, 0, 0, Cell);
  TLayer& b = Picture(4, 3, 1600, 0, 2 * 1600, Cell);
  MakeFrame(a, {&b});

  ASSERT_EQ(RotateImage(90), 1);
  EXPECT_EQ(a.X, 0);
  EXPECT_EQ(a.Y, 0);
  ASSERT_EQ(a.Img.Width, 2);
  EXPECT_EQ(Rows(a.Img)[0], (std::vector<int>{Cell(0, 1), Cell(0, 0)}));
  // Being a member of the image frame is not enough: outside the layout view b keeps its place and
  // its pixels.
  EXPECT_EQ(b.X, 0);
  EXPECT_EQ(b.Y, 2 * 1600);
  EXPECT_EQ(Rows(b.Img), RowsOf(4, 3, Cell));
}

TEST_F(ImageTransforms, OutsideALayoutATurnedLayerKeepsItsPlace) {
  TLayer& l = Picture(3, 2, 1600, 3200, 4800, Cell);
  MakeFrame(l, {});
  for (int angle : {90, 180, -90}) {
    SCOPED_TRACE(angle);
    ASSERT_EQ(RotateImage(angle), 1);
    EXPECT_EQ(l.X, 3200);
    EXPECT_EQ(l.Y, 4800);
  }
  // 90 + 180 - 90 is half a turn in all, so the width is 3 again after being 2 in between.
  EXPECT_EQ(l.Img.Width, 3);
  const uint32_t touched = gUndo.TouchedMask;
  // An angle of 45 is refused with 0, and the record of the last accepted turn stays as it was.
  EXPECT_EQ(RotateImage(45), 0);
  EXPECT_EQ(gUndo.TouchedMask, touched);
  EXPECT_EQ(l.Img.Width, 3);
}

TEST_F(ImageTransforms, ADrawingTurnsWithThePicturesAndItsGCodeFileIsWrittenAgain) {
  MakeLayout();
  TLayer& p = Picture(4, 2, 1600, 0, 0, Cell);
  TLayer& d = AddDrawing("d.kvx");
  d.X = 0;
  d.Y = 2 * 1600;
  MakeFrame(p, {&d});
  // A copy is needed, as the turn changes the layer's path and the undo is compared with the old
  // one.
  const TVecPath before = *d.VecPath;

  ASSERT_EQ(RotateImage(-90), 1);
  // The drawing turned a quarter counter-clockwise: (x, y) -> (y, -x).
  ASSERT_EQ(d.VecPath->points.size(), before.points.size());
  EXPECT_EQ(d.VecPath->points[1], (TPointF{before.points[1].y, -before.points[1].x}));
  // Width and height change places: the drawing was 10.5 wide and 7.25 high.
  EXPECT_FLOAT_EQ(d.VecW, 7.25f);
  EXPECT_FLOAT_EQ(d.VecH, 10.5f);
  EXPECT_EQ(p.Img.Width, 2);
  // In the layout view the old G-code file goes; the layer's next open writes the turned
  // drawing into it.
  EXPECT_FALSE(std::filesystem::exists(MakeVecGFileName(d.SrcPath)));
  EXPECT_TRUE(Toolpath.Reads.empty());
  OpenVecGFile(d.Slot, false, false, false, false);
  ASSERT_FALSE(Toolpath.Reads.empty());
  EXPECT_EQ(Toolpath.Reads.back().File, MakeVecGFileName(d.SrcPath));
  EXPECT_TRUE(NoWorkingFiles());

  UndoRedo(false, false);
  EXPECT_EQ(*d.VecPath, before);
  EXPECT_EQ(d.Y, 2 * 1600);
}

TEST_F(ImageTransforms, EscapeWhileTheSecondOfThreeLayersIsWrittenPutsTheFirstBack) {
  MakeLayout();
  TLayer& a = Picture(3, 2, 1600, 0, 0, Cell);
  TLayer& b = Picture(3, 2, 1600, 0, 3200, Cell);
  TLayer& c = Picture(3, 2, 1600, 0, 6400, Cell);
  MakeFrame(a, {&b, &c});
  // The second poll comes after the first layer has been dealt with, so the cancel has something
  // to roll back.
  Ui.PressEscapeAtPoll(2);

  EXPECT_EQ(FlipImage(false), 0);
  EXPECT_TRUE(Ui.Shown().empty());
  for (const TLayer* l : {&a, &b, &c}) {
    EXPECT_EQ(Rows(l->Img), RowsOf(3, 2, Cell));
    EXPECT_EQ(l->X, 0);
  }
  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_TRUE(NoWorkingFiles());
}

TEST_F(ImageTransforms, ALockedMemberRefusesTheOperationWithoutTouchingAFile) {
  MakeLayout();
  TLayer& a = Picture(3, 2, 1600, 0, 0, Cell);
  TLayer& b = Picture(3, 2, 1600, 0, 3200, Cell);
  MakeFrame(a, {&b});
  // Locks are kept by slot, whereas MakeFrame fills the selection by position; the two masks must
  // not be mixed. Here the current layer is free and only the other member is locked.
  gLayers->LockedMask = 1u << b.Slot;
  const auto written = std::filesystem::last_write_time(a.ImgPath);
  Ui.Answer(IDOK);

  EXPECT_EQ(FlipImage(true), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Operation cancelled. Current layer or any selected layers locked.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_EQ(std::filesystem::last_write_time(a.ImgPath), written);
  EXPECT_EQ(Rows(b.Img), RowsOf(3, 2, Cell));
  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_TRUE(NoWorkingFiles());
}

TEST_F(ImageTransforms, ARepeatPassIsNeverWrittenItselfAndShowsItsBasesNewPicture) {
  MakeLayout();
  TLayer& base = Picture(3, 2, 1600, 1600, 0, Cell);
  TLayer& pass = AddPass(base);
  MakeFrame(pass, {});
  // The frame was built from the pass alone, yet it counts two members: the base comes in with its
  // pass.
  ASSERT_EQ(gLayers->FrameCount, 2);

  ASSERT_EQ(FlipImage(false), 1);
  // Only the base is recorded as changed. The pass shows the base's picture, so transforming both
  // would mirror it twice.
  EXPECT_EQ(gUndo.TouchedMask, 1u << base.Slot);
  TPictureRows mirrored = RowsOf(3, 2, Cell);
  for (auto& row : mirrored) std::reverse(row.begin(), row.end());
  EXPECT_EQ(Rows(base.Img), mirrored);
  EXPECT_EQ(Rows(pass.Img), mirrored);
  EXPECT_EQ(pass.X, base.X);
}

TEST_F(ImageTransforms, TheMaskTurnsWithThePictureWhichIsReadWithoutIt) {
  TLayer& l = Picture(4, 2, 1600, 0, 0, [](int, int) { return 200; });
  ASSERT_TRUE(AddMask(l, [](int c, int) { return c < 2 ? 0 : 255; }));
  MakeFrame(l, {});

  ASSERT_EQ(FlipImage(false), 1);
  ASSERT_TRUE(LayerHasMask(l.Slot));
  EXPECT_EQ(l.MaskState.IsMaskOn, 1);
  EXPECT_EQ(Rows(l.Mask), (TPictureRows{{255, 255, 0, 0}, {255, 255, 0, 0}}));
  // The mask is switched off to see the stored pixels. Had the flip read the picture through the
  // mask, the masked half would no longer be 200.
  l.MaskState.IsMaskOn = 0;
  EXPECT_EQ(Rows(l.Img), (TPictureRows{{200, 200, 200, 200}, {200, 200, 200, 200}}));
  EXPECT_TRUE(WholeWords(l.MaskPath));
  EXPECT_TRUE(NoWorkingFiles());

  UndoRedo(false, false);
  EXPECT_EQ(Rows(l.Mask), (TPictureRows{{0, 0, 255, 255}, {0, 0, 255, 255}}));
}

TEST_F(ImageTransforms, TheWorkRegionIsMirroredWithThePicture) {
  TLayer& l = Picture(10, 4, 1600, 0, 0, Cell);
  MakeFrame(l, {});
  SetViewLyr(l.Slot);
  Frame.SelectionLayer = l.Slot;
  // The region is requested through the frame window's fields and read back from the 2D view after
  // the flip.
  Frame.SelectionRect = {1, 0, 4, 3};

  ASSERT_EQ(FlipImage(false), 1);
  // Each edge is taken from the width of 10: the new left is 10 - 4 = 6 and the new right 10 - 1 =
  // 9, so the region stays 3 wide.
  EXPECT_EQ(View2D.Selection, (TRect{6, 0, 9, 3}));
  EXPECT_EQ(View2D.SelectionOwner, l.Slot);
}

TEST_F(ImageTransforms, NothingIsDoneWhileTheTraceCannotBeStopped) {
  TLayer& l = Picture(3, 2, 1600, 0, 0, Cell);
  MakeFrame(l, {});
  // This flip runs before the trace exists and leaves the record that the refused one must not
  // disturb.
  ASSERT_EQ(FlipImage(true), 1);
  TUnstoppableTrace trace;

  EXPECT_EQ(FlipImage(true), 0);
  EXPECT_GE(trace.Stops, 1);
  EXPECT_EQ(Rows(l.Img), UpsideDown(RowsOf(3, 2, Cell)));
  // The step before stays to be undone.
  EXPECT_TRUE(gUndo.HasRecord());
  EXPECT_EQ(gUndo.TouchedMask, 1u << l.Slot);
}

TEST_F(ImageTransforms, AnEmptyImageFrameIsNothingToDo) {
  gLayers->SetImgFrameLyrs();
  ASSERT_EQ(gLayers->FrameCount, 0);
  // With no members the operation reports success, so a caller cannot take 1 as proof that
  // something changed.
  EXPECT_EQ(FlipImage(true), 1);
  EXPECT_EQ(RotateImage(180), 1);
  EXPECT_FALSE(gUndo.HasRecord());
}

}  // namespace
