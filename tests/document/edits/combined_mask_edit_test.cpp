#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/edits/crop_selection.h"
#include "document/edits/image_edit_test_env.h"
#include "document/edits/image_transforms.h"
#include "document/edits/layer_resample.h"
#include "document/layers/layer_queries.h"
#include "document/undo/undo_redo.h"
#include "document/working_picture/load_layer_image.h"

namespace {

// A layer of the combined method shown twice enlarged: its mask is kept per picture cell (the
// cell mask) and, at the working picture's size, rebuilt from it and thinned against the
// working picture. A picture operation must bring both along with the picture.
class CombinedMaskEdit : public TImageEditTest {
 protected:
  static constexpr int W = 8, H = 6, ENLARGED = 2;

  // The layer's cell mask holds the same values as its picture, so that wherever the
  // operation takes a picture cell from, the mask must take its cell from the same place.
  TLayer& MaskedLayer() {
    TLayer& l = Picture(W, H, 1600, 0, 0, Cell);
    l.Material.MtMode = MT_COMBINED;
    l.Material.CombM = ENLARGED;
    // Halftoning, which makes dots of every grey level here, reads the working picture through
    // whatever mask is linked to it then.
    l.Material.Halftone.IsRasterising = 1;
    l.Material.CombC = 255;
    MakeFrame(l, {});
    // The mask is opened at the enlarged working picture's size, so that one must exist.
    EXPECT_EQ(LoadLayerImage(l.Slot, true, nullptr, LYR_IMAGE_KEEP_PREVIEW), 1);
    EXPECT_TRUE(AddMask(l, Cell));
    return l;
  }
  // A picture of the layer as stored, without the mask.
  static TPictureRows Unmasked(TLayer& l, const TImgBuf& picture) {
    const int32_t on = l.MaskState.IsMaskOn;
    l.MaskState.IsMaskOn = 0;
    TPictureRows rows = Rows(picture);
    l.MaskState.IsMaskOn = on;
    return rows;
  }

  struct TState {
    TPictureRows Picture, Working, CellMask, Mask;
  };
  static TState StateOf(TLayer& l) {
    return {Unmasked(l, l.Img), Unmasked(l, l.WorkImg), Rows(l.CellMask), Rows(l.Mask)};
  }
  static void ExpectState(TLayer& l, const TState& s) {
    EXPECT_EQ(Unmasked(l, l.Img), s.Picture);
    EXPECT_EQ(Unmasked(l, l.WorkImg), s.Working);
    EXPECT_EQ(Rows(l.CellMask), s.CellMask);
    EXPECT_EQ(Rows(l.Mask), s.Mask);
    EXPECT_EQ(l.MaskState.IsMaskOn, 1);
  }
};

TEST_F(CombinedMaskEdit, ThePictureOperationsCommitTheMaskWithThePictureAndUndoAndRedoIt) {
  const struct {
    const char* name;
    std::function<int(TLayer&)> edit;
    int w, h;
  } cases[] = {
      {"flip", [](TLayer&) { return FlipImage(false); }, W, H},
      {"crop",
       [this](TLayer& l) {
         Frame.SelectionLayer = l.Slot;
         Frame.SelectionRect = {2, 1, 7, 5};
         return CropSelection(nullptr);
       },
       5, 4},
      {"resample",
       [](TLayer& l) { return BeginUndoableOp(837) ? ResampleLayer(12, 9, l.Slot, nullptr) : 0; },
       12, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteAllLyrs(false);
    gUndo.Clear();
    TLayer& l = MaskedLayer();
    const TState before = StateOf(l);

    ASSERT_EQ(c.edit(l), 1);
    EXPECT_TRUE(Ui.Shown().empty());
    ASSERT_TRUE(LayerHasMask(l.Slot));
    ASSERT_EQ(l.Img.Width, c.w);
    ASSERT_EQ(l.Img.Height, c.h);
    EXPECT_EQ(Rows(l.CellMask), Unmasked(l, l.Img));
    // The mask the working picture reads through is that picture's size and linked to it.
    EXPECT_EQ(l.WorkImg.Width, ENLARGED * c.w);
    EXPECT_EQ(l.Mask.Width, l.WorkImg.Width);
    EXPECT_EQ(l.Mask.Height, l.WorkImg.Height);
    EXPECT_EQ(l.WorkImg.MaskBuf, &l.Mask);
    EXPECT_EQ(l.Img.MaskBuf, &l.CellMask);
    const TState after = StateOf(l);

    UndoRedo(false, false);
    ExpectState(l, before);
    UndoRedo(false, false);
    ExpectState(l, after);
    EXPECT_TRUE(Ui.Shown().empty());
    EXPECT_TRUE(NoWorkingFiles());

    // The enlarged mask is the one opening the moved cell mask anew gives.
    const TPictureRows cells = after.CellMask;
    ASSERT_TRUE(AddMask(l, [&cells](int col, int row) {
      return static_cast<uint8_t>(cells[static_cast<size_t>(row)][static_cast<size_t>(col)]);
    }));
    EXPECT_EQ(Rows(l.Mask), after.Mask);
  }
}

TEST_F(CombinedMaskEdit, ANewPictureWithoutAMaskKeepsTheCellMaskThatStillFitsIt) {
  const struct {
    const char* name;
    int w, h;
    bool kept;  // else the mask goes with the old picture and comes back with it
  } cases[] = {{"the same size", W, H, true}, {"another size", W + 1, H, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeleteAllLyrs(false);
    gUndo.Clear();
    TLayer& l = MaskedLayer();
    const TState before = StateOf(l);
    ASSERT_TRUE(WritePicture(EditPictureFile(), c.w, c.h, [](int, int) { return 30; }));
    ASSERT_TRUE(BeginUndoableOp(837));

    ASSERT_EQ(CommitLayerEdit(l, EditPictureFile(), std::string(), false), 1);
    EXPECT_EQ(LayerHasMask(l.Slot), c.kept);
    if (c.kept) {
      EXPECT_EQ(Rows(l.CellMask), before.CellMask);
      EXPECT_EQ(l.WorkImg.MaskBuf, &l.Mask);
      EXPECT_EQ(l.MaskState.IsMaskOn, 1);
    }

    UndoRedo(false, false);
    ExpectState(l, before);
  }
}

}  // namespace
