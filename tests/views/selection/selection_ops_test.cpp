/*
 * Runs the selection operations on the global gSelection and reads back what they leave in gUndo,
 * gLayers, the document behind gDoc and the fixture's Frame. A selection is a rectangle plus an
 * owner: SEL_WORK_UNITS for work units on the workpiece, or a layer slot for pixels of that
 * layer's picture. Position and step of the layer convert between the two. Because the state is
 * global, the fixture resets it before and after a test.
 */
#include "views/selection/selection_ops.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/doc/kwelt_doc.h"
#include "document/layer_pictures_test_env.h"
#include "document/layers/view_layer.h"
#include "document/undo/undo_record.h"
#include "trace/thread/trace_work_rect.h"
#include "views/selection/selection.h"

namespace {

class SelectionOps : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    ResetSelection();
    ResetViewLyr();
    Doc = std::make_unique<CKweltDoc>();
    gDoc = Doc.get();
  }
  void TearDown() override {
    // gDoc is a bare pointer to the object Doc owns. Doc is destroyed with the fixture after
    // TearDown, so without this line the global would be left dangling.
    gDoc = nullptr;
    ResetSelection();
    ResetViewLyr();
    TLayerPictureTest::TearDown();
  }
  // A 200 x 100 picture at 0.1 mm a pixel at (8000, 16000) on the workpiece.
  TLayer& MakePicture() {
    TLayer& l = MakeRasterLayer(200, 100, [](int c, int storedRow) {
      // The raster is stored bottom row first, so stored row 99 is the top one, y = 0. The lit
      // block is then the half-open rectangle {20, 10, 120, 60}, which the shrink tests expect
      // back.
      const int y = 99 - storedRow;
      return static_cast<uint8_t>(c >= 20 && c < 120 && y >= 10 && y < 60 ? 200 : 0);
    });
    // 1600 work units a pixel make 16000 units, or 10 pixels, the millimetre used as the smallest
    // selection.
    l.Material.CpStep = 1600;
    l.X = 8000;
    l.Y = 16000;
    return l;
  }

  std::unique_ptr<CKweltDoc> Doc;
};

TEST_F(SelectionOps, WorkUnitSelectionIsCheckedAndLocked) {
  const struct {
    const char* name;
    TRect in;
    bool lock;
    TRect want;
  } cases[] = {
      {"15999 wide drops the selection", {0, 0, 15999, 40000}, false, {}},
      {"16000 is kept", {0, 0, 16000, 16000}, false, {0, 0, 16000, 16000}},
      {"drawn backwards", {48000, 48000, 16000, 0}, false, {16000, 0, 48000, 48000}},
      {"locked at half: a square halves its height",
       {0, 0, 100000, 100000},
       true,
       {0, 0, 100000, 50000}},
      {"locked at half: a flat one narrows", {0, 0, 100000, 30000}, true, {0, 0, 60000, 30000}},
      {"clipped to the workpiece", {-16000, -16000, 32000, 32000}, false, {0, 0, 32000, 32000}},
  };
  for (const auto& c : cases) {
    ResetSelection();
    gSelection.Rect = TRect{1, 1, 99999, 99999};
    // Two wide to one high. The square's width of 100000 allows a height of 50000; the flat one is
    // just 30000 high, so its width falls to 60000 instead.
    SetProportionLock(c.lock, 2, 1);
    SetSelectionRect(c.in, SEL_WORK_UNITS, true);
    EXPECT_EQ(gSelection.Rect, c.want) << c.name;
    EXPECT_EQ(gSelection.Layer, SEL_WORK_UNITS) << c.name;
  }
}

TEST_F(SelectionOps, LayerSelectionIsClippedToItsPicture) {
  TLayer& l = MakePicture();
  SetSelectionLayer(l.Slot);
  SetSelectionRect(TRect{150, 50, 260, 130}, l.Slot, false);
  EXPECT_EQ(gSelection.Rect, (TRect{150, 50, 200, 100}));
  // Under a millimetre (10 pixels) the selection goes.
  SetSelectionRect(TRect{150, 50, 159, 90}, l.Slot, false);
  EXPECT_EQ(gSelection.Rect, TRect{});
}

TEST_F(SelectionOps, DropClearsAndTellsWhetherItWasEmpty) {
  gUndo.SelRect = TRect{1, 2, 3, 4};
  EXPECT_TRUE(DropSelection(true, true));
  // With nothing selected the rectangle kept for undo is left alone; below, dropping a real
  // selection clears it too.
  EXPECT_EQ(gUndo.SelRect, (TRect{1, 2, 3, 4}));
  gSelection.Rect = TRect{0, 0, 20000, 20000};
  const int redraws = Frame.MainViewRedraws;
  EXPECT_FALSE(DropSelection(true, true));
  EXPECT_EQ(gSelection.Rect, TRect{});
  EXPECT_EQ(gUndo.SelRect, TRect{});
  EXPECT_EQ(Frame.MainViewRedraws, redraws + 1);
  gSelection.Rect = TRect{5, 5, 5, 50};  // empty
  EXPECT_TRUE(DropSelection(false, false));
  gUndo.Clear();
}

TEST_F(SelectionOps, CommitRemembersAndInvalidatesTheFrames) {
  TLayer& l = MakePicture();
  l.WorkTime = 1234;
  gSelection.Rect = TRect{0, 0, 20000, 20000};
  CommitSelection();
  EXPECT_EQ(gSelection.Rect, TRect{});
  // The document keeps the rectangle with its owner.
  EXPECT_EQ(Doc->Rect, (TRect{0, 0, 20000, 20000}));
  EXPECT_EQ(Doc->RectLayer, SEL_WORK_UNITS);
  SetSelectionLayer(l.Slot);
  gSelection.Rect = TRect{2, 3, 50, 60};
  CommitSelection();
  EXPECT_EQ(Doc->Rect, (TRect{2, 3, 50, 60}));
  EXPECT_EQ(Doc->RectLayer, l.Slot);
  // Without a document nothing is kept, and the selection still goes.
  gDoc = nullptr;
  gSelection.Rect = TRect{0, 0, 20000, 20000};
  CommitSelection();
  EXPECT_EQ(gSelection.Rect, TRect{});
  EXPECT_EQ(Doc->Rect, (TRect{2, 3, 50, 60}));
  gDoc = Doc.get();
  EXPECT_EQ(l.WorkTime, -1);
  // A named layout marks every layer changed.
  gLayers->IsLayout = 1;
  gLayers->LayoutPath = HomeFile("a.kwl");
  gLayers->ModifiedMask = 0;
  // The selection is already empty here, so the layers are marked even when there is no rectangle
  // to remember.
  CommitSelection();
  EXPECT_EQ(gLayers->ModifiedMask, ALL_LAYERS_MASK);
}

TEST_F(SelectionOps, LayerRectangleByFlags) {
  TLayer& l = MakePicture();
  TLayer& other = MakeUniformLayer(30, 30, 5);
  gLayers->SetCurLyr(gLayers->GetLyrPos(l.Slot), true);
  const TRect whole{0, 0, 200, 100};
  struct TCase {
    const char* name;
    TRect sel;
    int selLayer;
    // Bits: 1 gives the whole picture when the selection is empty or another layer's, 2 takes the
    // layer's position off, 4 passes over the stored selection. Position 8000, 16000 at 1600 a
    // pixel is pixel 5, 10, so {7, 11, 15, 15} becomes {2, 1, 10, 5} under flag 2.
    int flags;
    TRect want;
  };
  const TCase cases[] = {
      {"work units, position kept",
       {8000 + 3200, 16000 + 1600, 8000 + 16000, 16000 + 8000},
       SEL_WORK_UNITS,
       0,
       {7, 11, 15, 15}},
      {"work units, position removed",
       {8000 + 3200, 16000 + 1600, 8000 + 16000, 16000 + 8000},
       SEL_WORK_UNITS,
       2,
       {2, 1, 10, 5}},
      {"own pixels", {3, 4, 50, 60}, l.Slot, 0, {3, 4, 50, 60}},
      {"stored selection ignored", {3, 4, 50, 60}, l.Slot, 4, whole},
      {"another layer's, without flag 1", {3, 4, 50, 60}, other.Slot, 0, {}},
      {"another layer's, with flag 1", {3, 4, 50, 60}, other.Slot, 1, whole},
      {"none, with flag 1", {}, SEL_WORK_UNITS, 1, whole},
      {"none, without flags", {}, SEL_WORK_UNITS, 0, {}},
  };
  for (const TCase& c : cases) {
    gSelection.Rect = c.sel;
    gSelection.Layer = c.selLayer;
    EXPECT_EQ(GetLayerSelRect(l, c.flags), c.want) << c.name;
  }
}

TEST_F(SelectionOps, TheTraceReadsALayerSelectionThroughTheFrame) {
  TLayer& l = MakePicture();
  // Put in the frame and not in gSelection, because the checked variant takes its rectangle from
  // there. It overhangs the picture by 60 columns and 30 rows, which are cut.
  Frame.SelectionRect = TRect{150, 50, 260, 130};
  Frame.SelectionLayer = l.Slot;
  EXPECT_EQ(GetLayerSelRectChecked(l, 0), (TRect{150, 50, 200, 100}));
  Frame.SelectionLayer = l.Slot + 1;
  EXPECT_EQ(GetLayerSelRectChecked(l, 0), TRect{});
  EXPECT_EQ(GetLayerSelRectChecked(l, SELRECT_ANY_LAYER), (TRect{0, 0, 200, 100}));
}

TEST_F(SelectionOps, SelectAllTakesTheShownLayersWholePicture) {
  TLayer& l = MakePicture();
  gSelection.Rect = TRect{0, 0, 20000, 20000};
  SelectAll();
  EXPECT_EQ(gSelection.Layer, l.Slot);
  EXPECT_EQ(gSelection.Rect, (TRect{0, 0, 200, 100}));
  // The old selection is committed before the new one replaces it, so the document holds the
  // work-unit rectangle.
  EXPECT_EQ(Doc->Rect, (TRect{0, 0, 20000, 20000}));
  EXPECT_EQ(GetViewLyr(), l.Slot);
}

TEST_F(SelectionOps, SelectAllNeedsALayer) {
  gLayers->MakePlaceholder(-1, nullptr);
  gSelection.Rect = TRect{0, 0, 20000, 20000};
  SelectAll();
  EXPECT_EQ(gSelection.Rect, (TRect{0, 0, 20000, 20000}));
}

TEST_F(SelectionOps, ShrinkBlackBackgroundOfTheCurrentLayer) {
  TLayer& l = MakePicture();
  ShrinkBlackBackground();
  EXPECT_EQ(gSelection.Layer, l.Slot);
  // With no selection the whole picture is searched; right and bottom are one past the last lit
  // column 119 and row 59.
  EXPECT_EQ(gSelection.Rect, (TRect{20, 10, 120, 60}));
  // Within a selection of the layer.
  gSelection.Rect = TRect{100, 0, 200, 30};
  ShrinkBlackBackground();
  EXPECT_EQ(gSelection.Rect, (TRect{100, 10, 120, 30}));
  // A selection over black only ends empty.
  gSelection.Rect = TRect{150, 70, 200, 100};
  ShrinkBlackBackground();
  // The result is the cleared rectangle, not a zero-size one standing at 150, 70.
  EXPECT_EQ(gSelection.Rect, TRect{});
}

TEST_F(SelectionOps, ShrinkBlackBackgroundOfAWorkUnitSelection) {
  MakePicture();
  // Without flag 2 the layer's place is kept: pixels 15..155 across and 10..50 down.
  gSelection.Rect = TRect{8000 + 16000, 16000, 8000 + 240000, 16000 + 64000};
  ShrinkBlackBackground();
  // The search area {15, 10, 155, 50} meets the lit block {20, 10, 120, 60}; the bottom edge comes
  // from the selection, left and right from the block.
  EXPECT_EQ(gSelection.Rect, (TRect{20, 10, 120, 50}));
}

TEST_F(SelectionOps, RescaleFollowsAResizedPicture) {
  TLayer& l = MakePicture();  // now 200 x 100
  gSelection.Layer = l.Slot;
  gSelection.Rect = TRect{10, 20, 31, 41};
  // The last two arguments are the former size, divided by the two divisors before it is compared:
  // 400 to 200 is a factor of one half. 31 becomes 15.5 and rounds to 16, 41 becomes 20.5 and
  // rounds to 21.
  EXPECT_EQ(RescaleSelection(l.Slot, 1, 1, 400, 200), 1);
  EXPECT_EQ(gSelection.Rect, (TRect{5, 10, 16, 21}));
  // Same size after the divisors: nothing.
  EXPECT_EQ(RescaleSelection(l.Slot, 2, 2, 400, 200), 0);
  // Another layer's selection, or none: nothing.
  EXPECT_EQ(RescaleSelection(l.Slot + 1, 1, 1, 400, 200), 0);
  gSelection.Rect = TRect{};
  EXPECT_EQ(RescaleSelection(l.Slot, 1, 1, 400, 200), 0);
}

TEST_F(SelectionOps, LayoutEditModeOnlyInTheLayoutView) {
  SetLayoutEditMode(true);
  EXPECT_FALSE(gSelection.IsLayoutEditMode);
  Frame.LayoutView = true;
  SetLayoutEditMode(true);
  EXPECT_TRUE(gSelection.IsLayoutEditMode);
  SetLayoutEditMode(false);
  EXPECT_FALSE(gSelection.IsLayoutEditMode);
}

// The mouse either draws the work region or sets the zero point: the layout edit mode coming
// on ends the zero-point mode; going off leaves it as it is.
TEST_F(SelectionOps, TheLayoutEditModeEndsTheZeroPointMode) {
  Frame.LayoutView = true;
  Frame.ZeroPointMode = true;
  SetLayoutEditMode(true);
  EXPECT_TRUE(gSelection.IsLayoutEditMode);
  EXPECT_FALSE(Frame.ZeroPointMode);
  Frame.ZeroPointMode = true;
  SetLayoutEditMode(false);
  EXPECT_FALSE(gSelection.IsLayoutEditMode);
  EXPECT_TRUE(Frame.ZeroPointMode);
}

}  // namespace
