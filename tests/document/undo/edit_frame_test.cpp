/*
 * Checks the frame around a picture edit: BeginUndoableOp opens the record, CommitLayerEdit puts
 * the edited file in place of the layer's picture, and EndEditMode closes the edit or puts the old
 * picture back. The order matters, as the commit marks its layer in the record that the begin has
 * opened. Layers, views and threads come from the test environment, which logs what is started in
 * Calls.
 */
#include "document/undo/edit_frame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/edits/image_edit_test_env.h"
#include "document/undo/undo_redo.h"

namespace {

using EditFrame = TImageEditTest;

TEST_F(EditFrame, ACommittedPictureIsPaddedToWholeWordsAndForgetsThePasteRectangle) {
  TLayer& l = Picture(3, 2, 1600, 0, 0, Cell);
  l.SrcOfsX = 5;
  l.SrcOfsY = 7;
  // A header and two rows of 4 bytes: 1086 bytes, two short of a whole word.
  ASSERT_TRUE(WritePicture(EditPictureFile(), 3, 2, [](int, int) { return 9; }));
  ASSERT_EQ(std::filesystem::file_size(EditPictureFile()) % 4, 2u);
  ASSERT_TRUE(BeginUndoableOp(837));

  ASSERT_EQ(CommitLayerEdit(l, EditPictureFile(), std::string(), false), 1);
  EXPECT_TRUE(WholeWords(l.ImgPath));
  EXPECT_EQ(l.SrcOfsX, -1);
  EXPECT_EQ(l.SrcOfsY, -1);
  EXPECT_EQ(Rows(l.Img), (TPictureRows{{9, 9, 9}, {9, 9, 9}}));
  // The mask has one bit for each slot, so slot 2 would give 4. Exactly this layer may be marked.
  EXPECT_EQ(gUndo.TouchedMask, 1u << l.Slot);
  EXPECT_TRUE(NoWorkingFiles());
}

TEST_F(EditFrame, NothingBeginsWhileTheStonePreviewCannotBeStopped) {
  TLayer& l = Picture(3, 2, 1600, 0, 0, Cell);
  ASSERT_TRUE(BeginUndoableOp(837));
  // The earlier record gets contents of its own, so that a refused begin that had already cleared
  // something would be noticed.
  gUndo.TouchedMask = 1u << l.Slot;
  Ui.SetStatusText("before");
  StonePreview.StopSucceeds = false;

  EXPECT_FALSE(BeginUndoableOp(33171));
  EXPECT_EQ(gUndo.OpId, 837);
  EXPECT_EQ(gUndo.TouchedMask, 1u << l.Slot);
  EXPECT_EQ(Ui.StatusText(), "before");
}

TEST_F(EditFrame, WithALayerOnlyTheThreadsWorkingOnItStop) {
  TLayer& other = Picture(3, 2, 1600, 0, 0, Cell);
  TLayer& cur = Picture(3, 2, 1600, 0, 0, Cell);
  // The second picture is the current one, and the rest of the test depends on it: naming the
  // other layer stops no trace, naming this one stops it once.
  ASSERT_EQ(gLayers->CurSlot, cur.Slot);
  Trace.Stops = 0;

  ASSERT_TRUE(BeginUndoableOp(33236, &other));
  EXPECT_EQ(Trace.Stops, 0);
  ASSERT_TRUE(BeginUndoableOp(33236, &cur));
  EXPECT_EQ(Trace.Stops, 1);
  EXPECT_EQ(gUndo.OpId, 33236);
}

TEST_F(EditFrame, TheEndWarnsOfAnOffsetOnlyForASinglePictureAwayFromTheZero) {
  const struct {
    const char* name;
    bool layout;
    int32_t x, y;
    bool warned;
  } cases[] = {{"at the zero", false, 0, 0, false},
               {"to the right", false, 1600, 0, true},
               {"below", false, 0, 1600, true},
               {"left of the zero", false, -1600, 0, false},
               {"a layout", true, 1600, 1600, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without layers, so that the picture added below is the only one.
    DeleteAllLyrs(false);
    gLayers->IsLayout = c.layout ? 1 : 0;
    Picture(3, 2, 1600, c.x, c.y, Cell);
    Frame.StoneOfsChanged = false;
    // Emptied for each case, so the restarts found below cannot be left over from the case before.
    Calls.clear();
    ASSERT_TRUE(BeginUndoableOp(837));

    EndEditMode(true);
    // Only a positive offset, to the right or below, is reported; one to the left is not, and
    // neither is a picture in a layout.
    EXPECT_EQ(Frame.StoneOfsChanged, c.warned);
    EXPECT_EQ(Ui.StatusText(), "Ready");
    // The trace and the stone preview start again after the view was refreshed.
    EXPECT_NE(std::find(Calls.begin(), Calls.end(), "trace 1 -1"), Calls.end());
    EXPECT_NE(std::find(Calls.begin(), Calls.end(), "preview 2"), Calls.end());
  }
}

TEST_F(EditFrame, AFailedEditIsPutBackAndLeavesNothingToUndo) {
  TLayer& l = Picture(3, 2, 1600, 0, 0, Cell);
  // The edited picture is 2 x 2 where the layer has 3 x 2, so the width alone shows which of the
  // two is in place.
  ASSERT_TRUE(WritePicture(EditPictureFile(), 2, 2, [](int, int) { return 9; }));
  ASSERT_TRUE(BeginUndoableOp(837));
  ASSERT_EQ(CommitLayerEdit(l, EditPictureFile(), std::string(), false), 1);
  ASSERT_EQ(l.Img.Width, 2);

  EndEditMode(false);
  EXPECT_EQ(Rows(l.Img), RowsOf(3, 2, Cell));
  // Unlike an undo by the user, this one drops the record, so the failed edit cannot be brought
  // back by a redo.
  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_EQ(gUndo.IsRedo, 0);
}

}  // namespace
