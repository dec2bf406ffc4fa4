/*
 * Runs CropSelection on small documents and compares pixels, masks, layer places, undo records and
 * leftover working files with what the region should leave. A test builds layers with the shared
 * helpers, scripts the dialog or Escape answers, sets the region last and then calls the crop. The
 * region is either in workpiece units or in the pixels of one layer, and that choice decides
 * whether a cropped layer also moves. Table tests call Restart before each case, because layers,
 * undo record and dialog log outlive a case. Several tests finish with an undo to prove that the
 * copies taken by the crop are complete.
 */
#include "document/edits/crop_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/texts/string_table.h"
#include "document/edits/crop_test_env.h"
#include "document/layers/layer_lock.h"
#include "document/undo/undo_redo.h"

namespace {

class CropSelectionTest : public TCropTest {
 protected:
  // A 300 x 200 pattern picture at (16000, 32000).
  TLayer& Photo() { return Picture(300, 200, STEP, 16000, 32000, Pattern); }
  // A small picture of a uniform value at (x, y) pixels of the step.
  TLayer& Tile(int x, int y, uint8_t v = 90) {
    return Picture(20, 10, STEP, x * STEP, y * STEP, [v](int, int) { return v; });
  }
  // The region of the pixel rectangle of the layer, in 1/16000 mm on the workpiece.
  static TRect OnWorkpiece(const TLayer& l, const TRect& px, int pitch = STEP) {
    // With the layer at X = 16000, pixel 100 lies at 16000 + 100 * 1600 = 176000. An enlarged
    // layer needs a pitch of 2 * STEP, which puts the same pixel at 336000.
    return TRect{l.X + px.left * pitch, l.Y + px.top * pitch, l.X + px.right * pitch,
                 l.Y + px.bottom * pitch};
  }
  // Blocks of 3 columns by 2 rows alternate between 0 and 255: (0, 0) gives 0, (3, 0) gives 255
  // and (3, 2) gives 0 again. A mask cropped one column or row off would therefore differ from the
  // expected one.
  static uint8_t SquaresMask(int col, int row) { return (col / 3 + row / 2) % 2 ? 255 : 0; }
  static std::vector<std::vector<int>> Uniform(int w, int h, int v) {
    return Expected(w, h, [v](int, int) { return v; });
  }
};

// The layout region reaches past the picture on all four sides, while the pixel region matches it
// exactly. Both count as success, yet no layer may get an undo copy, so TouchedMask stays 0.
TEST_F(CropSelectionTest, ARegionCoveringThePictureChangesNothingAndSucceeds) {
  for (const bool layout : {false, true}) {
    SCOPED_TRACE(layout ? "layout, region on the workpiece" : "picture, region in its pixels");
    Restart();
    TLayer& l = Photo();
    const auto before = Rows(l.Img);
    if (layout) {
      MakeCropLayout();
      SetRegion(OnWorkpiece(l, {-5, -5, 320, 210}));
    } else {
      SetRegion({0, 0, 300, 200}, l.Slot);
    }
    // Starts as true so that the check below proves the crop itself writes false on success.
    bool cancel = true;
    EXPECT_EQ(CropSelection(&cancel), 1);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(Rows(l.Img), before);
    EXPECT_EQ(l.X, 16000);
    EXPECT_EQ(l.Y, 32000);
    EXPECT_EQ(gUndo.TouchedMask, 0u);
    EXPECT_TRUE(LeftWorkFiles().empty());
    EXPECT_TRUE(Ui.Shown().empty());
  }
}

// Cropping by a pixel region keeps the layer's place, hence a pitch of 0. A workpiece region must
// leave the remaining pixels where they were, so the layer moves right and down by what was cut
// off its left and top.
TEST_F(CropSelectionTest, ARegionFromPixel100And50MovesTheLayerOnlyOnTheWorkpiece) {
  struct Case {
    const char* name;
    bool layout;
    bool combined;  // combined method shown twice enlarged: one pixel covers two steps
    bool masked;    // a mask of squares, which would black out pixels if read masked
    int pitch;      // how far one cut-off pixel moves the layer
  };
  const Case cases[] = {
      {"picture, region in its pixels", false, false, true, 0},
      {"layout, region on the workpiece", true, false, true, STEP},
      {"layout, enlarged combined layer", true, true, false, 2 * STEP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    TLayer& l = Photo();
    if (c.combined) {
      l.Material.MtMode = MT_COMBINED;
      l.Material.CombM = 2;
    }
    if (c.masked) AddMask(l, SquaresMask);
    const auto maskBefore = Rows(l.Mask);
    // The repeat pass shows its base's picture without being selected itself, so its size and
    // place must follow the base through both the crop and the undo.
    const int pass = gLayers->NewLyr(gLayers->Count, LF_RASTER | LF_REPEAT);
    TLayer& p = gLayers->GetLyr(pass);
    p.LinkRepeatPass(l, &l);
    // Makes the base current again after the pass was added and leaves nothing else selected, so
    // no question about other layers comes up.
    Select(l, {});
    const auto before = Rows(l.Img);
    const TRect px{100, 50, 250, 180};
    if (c.layout) {
      MakeCropLayout();
      SetRegion(OnWorkpiece(l, px, c.combined ? 2 * STEP : STEP));
    } else {
      SetRegion(px, l.Slot);
    }

    ASSERT_EQ(CropSelection(nullptr), 1);
    // Right and bottom are exclusive: 250 - 100 = 150 columns and 180 - 50 = 130 rows. The first
    // pixel kept is (100, 50) of the old picture.
    EXPECT_EQ(Rows(l.Img),
              Expected(150, 130, [](int col, int row) { return Pattern(100 + col, 50 + row); }));
    if (c.masked) {
      // The mask is cut by the same rectangle as the picture, otherwise it would slide against the
      // pixels it covers.
      EXPECT_EQ(Rows(l.Mask), Expected(150, 130, [](int col, int row) {
                  return SquaresMask(100 + col, 50 + row);
                }));
      EXPECT_EQ(l.MaskState.IsMaskOn, 1);
    }
    // From 16000 the layer goes to 176000 at a pitch of one step and to 336000 at two, and stays
    // at 16000 for the pixel region.
    EXPECT_EQ(l.X, 16000 + 100 * c.pitch);
    EXPECT_EQ(l.Y, 32000 + 50 * c.pitch);
    // The repeat pass shows the new picture where its base is.
    EXPECT_EQ(p.Img.Width, 150);
    EXPECT_EQ(p.X, l.X);
    EXPECT_EQ(p.Y, l.Y);
    EXPECT_TRUE(LeftWorkFiles().empty());

    // One undo has to bring back picture, mask and place together, and the pass has to return with
    // its base.
    UndoRedo(false, false);
    EXPECT_EQ(Rows(l.Img), before);
    EXPECT_EQ(Rows(l.Mask), maskBefore);
    EXPECT_EQ(l.X, 16000);
    EXPECT_EQ(l.Y, 32000);
    EXPECT_EQ(p.X, 16000);
  }
}

// The region ends at 10 steps and b starts at 1000, so no pixel of b is inside. It is blacked out
// at its full 20 x 10 size and keeps its place, whereas a is really cut to 10 x 5. The half 0,
// half 255 mask would reveal a mask that was blacked out too.
TEST_F(CropSelectionTest, ALayerTheRegionMissesTurnsBlackAtItsSizeKeepingItsMask) {
  MakeCropLayout();
  TLayer& a = Tile(0, 0);
  TLayer& b = Picture(20, 10, STEP, 1000 * STEP, 0, Pattern);
  AddMask(b, [](int col, int) { return col < 10 ? 0 : 255; });
  const auto mask = Rows(b.Mask);
  Select(a, {&b});
  Dlgs.CropLayersAnswers = {CROP_SELECTED_LAYERS};
  SetRegion({0, 0, 10 * STEP, 5 * STEP});

  ASSERT_EQ(CropSelection(nullptr), 1);
  EXPECT_EQ(Rows(a.Img), Uniform(10, 5, 90));
  EXPECT_EQ(Rows(b.Img), Uniform(20, 10, 0));
  EXPECT_EQ(b.X, 1000 * STEP);
  EXPECT_EQ(b.Y, 0);
  ASSERT_TRUE(LayerHasMask(b.Slot));
  EXPECT_EQ(Rows(b.Mask), mask);
  EXPECT_EQ(b.MaskState.IsMaskOn, 1);
  EXPECT_TRUE(LeftWorkFiles().empty());

  UndoRedo(false, false);
  EXPECT_EQ(Rows(b.Img), Expected(20, 10, Pattern));
  EXPECT_EQ(Rows(b.Mask), mask);
}

// Layer a covers columns 0 to 19 and b columns 5 to 24, so a region of 10 columns leaves 10 of a
// and 5 of b. The widths then show which layers were cropped for each answer.
TEST_F(CropSelectionTest, OtherSelectedLayersAskWhichToCrop) {
  struct Case {
    const char* name;
    bool othersSelected;
    int answer;
    int result;
    int widthA, widthB;
  };
  const Case cases[] = {
      {"selected layers", true, CROP_SELECTED_LAYERS, 1, 10, 5},
      {"current layer", true, CROP_CURRENT_LAYER, 1, 10, 20},
      {"cancel", true, PICTURE_DLG_CANCEL, 0, 20, 20},
      {"nothing else selected: no question", false, 0, 1, 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MakeCropLayout();
    TLayer& a = Tile(0, 0);
    TLayer& b = Tile(5, 0);
    if (c.othersSelected)
      Select(a, {&b});
    else
      Select(a, {});
    // The 0 of the last case queues no answer, since no dialog is expected there.
    if (c.answer) Dlgs.CropLayersAnswers = {c.answer};
    SetRegion({0, 0, 10 * STEP, 5 * STEP});

    EXPECT_EQ(CropSelection(nullptr), c.result);
    EXPECT_EQ(Dlgs.CropsAsked,
              c.othersSelected ? std::vector<std::string>{"959"} : std::vector<std::string>{});
    EXPECT_EQ(a.Img.Width, c.widthA);
    EXPECT_EQ(b.Img.Width, c.widthB);
    // b lay 5 pixels right of the region's left edge: nothing was cut off its left.
    EXPECT_EQ(b.X, 5 * STEP);
    // A cancelled question must not leave an undo record for an edit that did not happen.
    EXPECT_EQ(gUndo.HasRecord(), c.result == 1);
  }
}

// Each layer has its own grey value, so a picture put back into the wrong layer would be noticed.
TEST_F(CropSelectionTest, EscapeWhileTheSecondLayerIsWrittenRollsEveryLayerBack) {
  MakeCropLayout();
  TLayer& a = Tile(0, 0, 10);
  TLayer& b = Tile(4, 0, 20);
  TLayer& c = Tile(8, 0, 30);
  Select(a, {&b, &c});
  Dlgs.CropLayersAnswers = {CROP_SELECTED_LAYERS};
  // The crop polls Escape at its rows 0, 256, ...: once per picture here.
  SetRegion({2 * STEP, 0, 22 * STEP, 8 * STEP});
  // The first poll belongs to a and the second to b, so Escape comes when a is already cropped and
  // c is still untouched.
  Ui.PressEscapeAtPoll(2);

  bool cancel = false;
  EXPECT_EQ(CropSelection(&cancel), 0);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(Rows(a.Img), Uniform(20, 10, 10));
  EXPECT_EQ(Rows(b.Img), Uniform(20, 10, 20));
  EXPECT_EQ(Rows(c.Img), Uniform(20, 10, 30));
  // The region starts at 2 steps, so a finished crop would have moved a to 3200. Zero proves that
  // the place was rolled back along with the pixels.
  EXPECT_EQ(a.X, 0);
  EXPECT_EQ(a.Y, 0);
  EXPECT_FALSE(gUndo.HasRecord());
  EXPECT_TRUE(LeftWorkFiles().empty());
  EXPECT_TRUE(Ui.Shown().empty());
}

// The locked layer lies at 30 steps, outside the region, and is not the current one, but one
// locked member of the selection is enough to refuse. The refusal comes before the question which
// layers to crop, so the dialog log stays empty.
TEST_F(CropSelectionTest, ALockedMemberRefusesTheCrop) {
  MakeCropLayout();
  TLayer& a = Tile(0, 0);
  TLayer& b = Tile(30, 0);
  SetLyrLocked(b, true);
  Select(a, {&b});
  SetRegion({0, 0, 10 * STEP, 5 * STEP});
  Ui.Answer(IDOK);

  EXPECT_EQ(CropSelection(nullptr), 0);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "Operation cancelled. Current layer or any selected layers locked.");
  EXPECT_EQ(shown[0].Caption, "Warning");
  EXPECT_TRUE(Dlgs.CropsAsked.empty());
  EXPECT_EQ(a.Img.Width, 20);
  EXPECT_FALSE(gUndo.HasRecord());
}

// Path points are in 1/1000 mm and places in 1/16000 mm. Across the right edge the drawing spans
// 15 to 25 mm, so 5 mm of its top line remain and its vertical stroke at 25 mm is lost. Across the
// left edge it spans -5 to 5 mm: the path is shifted to start at 0 again, and X goes from -80000
// to 0 to make up for it.
TEST_F(CropSelectionTest, DrawingsInsideStayOutsideEmptyAndAcrossAreCutAtTheBorder) {
  struct Case {
    const char* name;
    int x, y;  // the drawing's place, 1/16000 mm
    std::vector<TPointF> points;  // its path after the crop
    int newX;                     // and its place
  };
  // The region is 20 x 10 mm from the origin; the drawing 10 x 5 mm: right 10 mm, down 5 mm.
  const Case cases[] = {
      {"inside", 16000, 16000, {{0, 0}, {10000, 0}, {10000, 5000}}, 16000},
      {"outside", 400000, 0, {}, 400000},
      // Only the first 5 mm of its top line lie inside.
      {"across the right edge", 15 * 16000, 16000, {{0, 0}, {5000, 0}}, 15 * 16000},
      {"across the left edge", -5 * 16000, 16000, {{0, 0}, {5000, 0}, {5000, 5000}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    MakeCropLayout();
    TLayer& a = Tile(0, 0);
    TLayer& v = Drawing(c.x, c.y);
    Select(a, {&v});
    Dlgs.CropLayersAnswers = {CROP_SELECTED_LAYERS};
    SetRegion({0, 0, 20 * 16000, 10 * 16000});

    EXPECT_EQ(CropSelection(nullptr), 1);
    // A drawing wholly outside keeps a path object with no points, and the checks below
    // dereference it.
    ASSERT_TRUE(v.VecPath);
    EXPECT_EQ(v.VecPath->points, c.points);
    EXPECT_EQ(v.X, c.newX);
    EXPECT_EQ(v.Y, c.y);
    // Kept whole or not, the drawing has its undo copy.
    EXPECT_NE(gUndo.TouchedMask & (1u << v.Slot), 0u);
    UndoRedo(false, false);
    EXPECT_EQ(v.VecPath->points.size(), 3u);
    EXPECT_EQ(v.X, c.x);
    EXPECT_TRUE(LeftWorkFiles().empty());
  }
}

// The owner codes stand in for slots that are not known until the layers exist: -1 becomes the
// other layer's slot, 0 the slot of a, and -2 is passed on as it is, meaning the workpiece.
TEST_F(CropSelectionTest, NothingToCropChangesNothing) {
  struct Case {
    const char* name;
    bool layout;
    int owner;  // -1: the other layer
    TRect region;
  };
  const Case cases[] = {
      {"an empty region", true, -2, {0, 0, 0, 5 * STEP}},
      {"a region of another layer", true, -1, {0, 0, 5, 5}},
      {"a region on the workpiece outside a layout", false, -2, {0, 0, 10 * STEP, 5 * STEP}},
      {"a region off the picture", false, 0, {25, 0, 40, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    TLayer& other = Tile(40, 0);
    // Made after the other layer because Picture leaves the newest layer current, and a has to be
    // the current one.
    TLayer& a = Tile(0, 0);
    if (c.layout) MakeCropLayout();
    SetRegion(c.region, c.owner == -1 ? other.Slot : c.owner == 0 ? a.Slot : c.owner);
    EXPECT_EQ(CropSelection(nullptr), 0);
    EXPECT_EQ(a.Img.Width, 20);
    EXPECT_EQ(other.Img.Width, 20);
    EXPECT_FALSE(gUndo.HasRecord());
  }
  DeleteAllLyrs(true);
  SetRegion({0, 0, 10 * STEP, 5 * STEP});
  EXPECT_EQ(CropSelection(nullptr), 0);
  EXPECT_TRUE(Dlgs.CropsAsked.empty());
  // Restart does not clear the shown messages, so this covers every case above as well as the
  // document without layers.
  EXPECT_TRUE(Ui.Shown().empty());
}

// Hidden layers are skipped even when selected. The result is still 1, unlike the 0 for a region
// that cannot be used, but nothing is cut and no undo record appears.
TEST_F(CropSelectionTest, SelectedLayersOfWhichNoneIsVisibleLeaveNothingToDo) {
  MakeCropLayout();
  TLayer& a = Tile(0, 0);
  TLayer& b = Tile(5, 0);
  a.Flags &= ~LF_VISIBLE;
  b.Flags &= ~LF_VISIBLE;
  Select(a, {&b});
  Dlgs.CropLayersAnswers = {CROP_SELECTED_LAYERS};
  SetRegion({0, 0, 10 * STEP, 5 * STEP});
  EXPECT_EQ(CropSelection(nullptr), 1);
  EXPECT_EQ(a.Img.Width, 20);
  EXPECT_EQ(b.Img.Width, 20);
  EXPECT_FALSE(gUndo.HasRecord());
}

}  // namespace
