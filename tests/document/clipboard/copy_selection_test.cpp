// Copy, Copy merged layers, Cut and Copy image mask: what goes to the clipboard, what the own
// clipboard state keeps, and what Cut changes and one Undo gives back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "common/texts/string_table.h"
#include "document/clipboard/clip_test_env.h"
#include "document/clipboard/copy_selection.h"
#include "document/undo/undo_redo.h"

namespace {

constexpr int kCopy = 57634, kCut = 57635, kMerged = 33270, kMaskCopy = 33219;

uint8_t Gradient(int x, int y) { return static_cast<uint8_t>(10 + x + 3 * y); }

class CopySelectionTest : public TClipTest {};

TEST_F(CopySelectionTest, CopyOfALayerSelectionOffersItsPixelsAsAGreyBmpBottomUp) {
  TLayer& l = RasterAt(40, 30, 32000, 16000, Gradient);
  Select({2, 1, 33, 22}, l.Slot);
  ASSERT_EQ(1, CopySelection(kCopy, -1, CLIP_COPY));

  const std::vector<uint8_t> b = ClipBmp();
  ASSERT_EQ(1078u + 32 * 21, b.size());
  EXPECT_EQ(31u, GetLeU32(b.data() + 18));
  EXPECT_EQ(21u, GetLeU32(b.data() + 22));
  EXPECT_EQ(10000u, GetLeU32(b.data() + 38));
  EXPECT_EQ(10000u, GetLeU32(b.data() + 42));
  for (int y = 0; y < 21; ++y) {
    const uint8_t* row = b.data() + 1078 + static_cast<size_t>(20 - y) * 32;
    for (int x = 0; x < 31; ++x) ASSERT_EQ(Gradient(x + 2, y + 1), row[x]) << x << "," << y;
    EXPECT_EQ(0, row[31]) << "padding of row " << y;
  }
  EXPECT_EQ(LoadStr(503), Ui.StatusText());
  EXPECT_TRUE(Ui.Shown().empty());
  // The own state: the token offered, where the area lay and how large it was.
  EXPECT_EQ(CurrentClipToken(), gClipState.Token);
  EXPECT_FALSE(gClipState.Token.empty());
  EXPECT_EQ(32000 + 2 * kStep01, gClipState.OrgX);
  EXPECT_EQ(16000 + 1 * kStep01, gClipState.OrgY);
  EXPECT_EQ(31 * kStep01, gClipState.ExtW);
  EXPECT_EQ(21 * kStep01, gClipState.ExtH);
  // A picture copy is no vector copy.
  EXPECT_FALSE(IsOwnClipData());
}

TEST_F(CopySelectionTest, OnlyBlackPixelsGive667AndAnEmptyClipboard) {
  TLayer& l = RasterAt(40, 30, 0, 0, [](int x, int) { return x < 20 ? 0 : 200; });
  Clip.OtherProgramCopiesText("before");
  Select({0, 0, 20, 30}, l.Slot);
  Ui.Answer(IDOK);
  EXPECT_EQ(0, CopySelection(kCopy, -1, CLIP_COPY));
  EXPECT_EQ(std::vector<std::string>{"Selected region is empty"}, Shown());
  EXPECT_EQ("Error", Ui.Shown()[0].Caption);
  EXPECT_TRUE(Clip.Items.empty());
  // A light spot smaller than 1 mm is too small as well.
  Select({15, 0, 25, 5}, l.Slot);
  Ui.Answer(IDOK);
  EXPECT_EQ(0, CopySelection(kCopy, -1, CLIP_COPY));
  EXPECT_EQ(2u, Ui.Shown().size());
  EXPECT_TRUE(Clip.Items.empty());
}

TEST_F(CopySelectionTest, ASelectionOfAnotherLayerOrOnTheWorkpieceOutsideTheLayoutViewCopiesNothing) {
  TLayer& a = RasterAt(40, 30, 0, 0, Gradient);
  RasterAt(40, 30, 0, 0, Gradient);
  Select({0, 0, 20, 20}, a.Slot);  // the current layer is the second one
  EXPECT_EQ(0, CopySelection(kCopy, -1, CLIP_COPY));
  // The layout view cannot be switched on: the command ends silently.
  DocFrame.LayoutViewRefused = true;
  Select({0, 0, 32000, 32000}, -2);
  EXPECT_EQ(0, CopySelection(kCopy, -1, CLIP_COPY));
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_TRUE(Clip.Items.empty());
  // Once the frame shows it, the selection on the workpiece is copied from there.
  DocFrame.LayoutViewRefused = false;
  EXPECT_EQ(1, CopySelection(kCopy, -1, CLIP_COPY));
  EXPECT_TRUE(Frame.LayoutView);
  EXPECT_FALSE(Clip.Items.empty());
}

TEST_F(CopySelectionTest, CopyMergedKeepsTheLighterOfTwoOverlappingPixels) {
  Frame.LayoutView = true;
  RasterAt(30, 20, 0, 0, [](int, int) { return 100; });
  // The second layer starts 10 pixels to the right: dark on its left half, light on its right.
  RasterAt(30, 20, 10 * kStep01, 0, [](int x, int) { return x < 15 ? 50 : 200; });
  Select({0, 0, 40 * kStep01, 20 * kStep01}, -2);
  ASSERT_EQ(1, CopySelection(kMerged, -1, CLIP_COPY | CLIP_MERGE));
  const std::vector<uint8_t> b = ClipBmp();
  ASSERT_EQ(40u, GetLeU32(b.data() + 18));
  const uint8_t* top = b.data() + 1078 + 19 * 40;
  EXPECT_EQ(100, top[5]);   // the first layer alone
  EXPECT_EQ(100, top[15]);  // 100 over 50
  EXPECT_EQ(200, top[27]);  // 100 under 200
  EXPECT_EQ(200, top[35]);  // the second layer alone
  EXPECT_EQ(0, gClipState.OrgX);
  EXPECT_EQ(40 * kStep01, gClipState.ExtW);
}

TEST_F(CopySelectionTest, InTheLayoutViewAHiddenLayerRefusesAndSkippedLayersAreNamed) {
  Frame.LayoutView = true;
  TLayer& l = RasterAt(30, 20, 0, 0, [](int, int) { return 100; });
  TLayer& d = AddDrawing("d.kvx");
  gLayers->SetCurLyr(gLayers->GetLyrPos(l.Slot), true);
  Select({0, 0, 30 * kStep01, 20 * kStep01}, -2);
  l.Flags &= ~LF_VISIBLE;
  Ui.Answer(IDOK);
  EXPECT_EQ(0, CopySelection(kCopy, -1, CLIP_COPY));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("Current layer is invisible. Can't execute command.", Ui.Shown()[0].Text);
  EXPECT_EQ("Warning", Ui.Shown()[0].Caption);
  EXPECT_TRUE(Clip.Items.empty());
  // A merged copy of a raster layer leaves the visible drawing out and says so.
  l.Flags |= LF_VISIBLE;
  ASSERT_TRUE(d.IsVisible());
  Ui.Answer(IDOK);
  EXPECT_EQ(1, CopySelection(kMerged, -1, CLIP_COPY | CLIP_MERGE));
  ASSERT_EQ(2u, Ui.Shown().size());
  EXPECT_EQ("Only raster layers are copied to clipboard because current layer is raster",
            Ui.Shown()[1].Text);
  EXPECT_FALSE(ClipBmp().empty());
}

TEST_F(CopySelectionTest, CutLeavesBlackPixelsThatOneUndoRestores) {
  TLayer& l = RasterAt(40, 30, 0, 0, Gradient);
  Select({5, 4, 25, 20}, l.Slot);
  ASSERT_EQ(1, CopySelection(kCut, -1, CLIP_COPY | CLIP_CLEAR));
  EXPECT_FALSE(ClipBmp().empty());
  EXPECT_EQ(0, PixelAt(l.Img, 5, 4));
  EXPECT_EQ(0, PixelAt(l.Img, 24, 19));
  EXPECT_EQ(Gradient(4, 4), PixelAt(l.Img, 4, 4));
  EXPECT_EQ(Gradient(25, 19), PixelAt(l.Img, 25, 19));
  EXPECT_EQ(57632, gUndo.OpId);
  UndoRedo(false, false);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(Gradient(x, y), PixelAt(l.Img, x, y)) << x << "," << y;
}

TEST_F(CopySelectionTest, ClearChangesTheLayerWithoutTouchingTheClipboard) {
  TLayer& l = RasterAt(40, 30, 0, 0, Gradient);
  Clip.OtherProgramCopiesText("kept");
  Select({0, 0, 10, 10}, l.Slot);
  ASSERT_EQ(1, CopySelection(57632, -1, CLIP_CLEAR));
  EXPECT_EQ(0, PixelAt(l.Img, 9, 9));
  ASSERT_EQ(1u, Clip.Items.size());
  EXPECT_EQ("text/plain", Clip.Items[0].Mime);
}

TEST_F(CopySelectionTest, WithoutAClipboardTheCopyFailsWith669) {
  TLayer& l = RasterAt(40, 30, 0, 0, Gradient);
  Clip.Available = false;
  Select({0, 0, 30, 20}, l.Slot);
  Ui.Answer(IDOK);
  EXPECT_EQ(0, CopySelection(kCopy, -1, CLIP_COPY));
  EXPECT_EQ(std::vector<std::string>{"Can't copy data to clipboard"}, Shown());
}

TEST_F(CopySelectionTest, CopyImageMaskTakesTheWholeMask) {
  TLayer& l = RasterAt(12, 8, 0, 0, Gradient);
  ASSERT_TRUE(WritePicture(l.MaskPath, 12, 8, [](int c, int) { return static_cast<uint8_t>(c * 20); }));
  ASSERT_TRUE(Map(l.Mask, l.MaskPath));
  Select({}, l.Slot);
  ASSERT_EQ(1, CopySelection(kMaskCopy, -1, CLIP_MASK));
  const std::vector<uint8_t> b = ClipBmp();
  ASSERT_EQ(12u, GetLeU32(b.data() + 18));
  EXPECT_EQ(8u, GetLeU32(b.data() + 22));
  EXPECT_EQ(220, b[1078 + 11]);
  // A mask copy keeps no place.
  EXPECT_EQ(0, gClipState.ExtW);
}

TEST_F(CopySelectionTest, AVectorSelectionOffersNoPictureAndKeepsThePathInTheProgram) {
  Frame.LayoutView = true;
  TLayer& d = AddDrawing("d.kvx");
  gLayers->SetCurLyr(gLayers->GetLyrPos(d.Slot), true);
  Select({0, 0, 800000, 800000}, -2);
  ASSERT_EQ(1, CopySelection(kCopy, -1, CLIP_COPY));
  EXPECT_TRUE(ClipBmp().empty());
  EXPECT_TRUE(IsOwnClipData());
  ASSERT_TRUE(gClipState.VecPath);
  EXPECT_EQ(d.VecPath->points, gClipState.VecPath->points);
  EXPECT_EQ(d.X, gClipState.OrgX);
  EXPECT_EQ(d.Y, gClipState.OrgY);
  EXPECT_EQ(d.X + 168, gClipState.ExtW);
  EXPECT_EQ(d.Y + 116, gClipState.ExtH);
  EXPECT_EQ(d.Color, gClipState.Color);
  // Once another program copies, the copy is no longer the program's.
  Clip.OtherProgramCopiesText("other");
  EXPECT_FALSE(IsOwnClipData());
}

TEST_F(CopySelectionTest, ClearOfADrawingKeepsWhatLiesOutsideTheSelection) {
  struct TCase {
    const char* What;
    TRect Sel;  // on the workpiece, 1/16000 mm
    std::vector<TPointF> Points;  // the drawing's path after the Clear
    int X;                        // and its place
    bool Undoable;
  };
  // The drawing at (0, 0): 20 mm right, then 4 mm down.
  const TCase cases[] = {
      {"its left half selected: the rest stays where it was",
       {-16000, -16000, 160000, 160000}, {{0, 0}, {10000, 0}, {10000, 4000}}, 160000, true},
      {"wholly selected: emptied", {-16000, -16000, 400000, 100000}, {}, 0, true},
      {"selected elsewhere: left alone",
       {480000, 0, 640000, 160000}, {{0, 0}, {20000, 0}, {20000, 4000}}, 0, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    DeleteAllLyrs(false);
    gUndo.Clear();
    Frame.LayoutView = true;
    TLayer& d = AddDrawing("d.kvx");
    d.VecPath->points = {{0, 0}, {20000, 0}, {20000, 4000}};
    d.VecW = 20000;
    d.VecH = 4000;
    d.X = 0;
    d.Y = 0;
    gLayers->SetCurLyr(gLayers->GetLyrPos(d.Slot), true);
    Select(c.Sel, -2);
    ASSERT_EQ(1, CopySelection(57632, -1, CLIP_CLEAR));
    EXPECT_EQ(d.VecPath->points, c.Points);
    EXPECT_EQ(d.X, c.X);
    EXPECT_EQ(d.Y, 0);
    EXPECT_EQ(gUndo.HasRecord(), c.Undoable);
    if (!c.Undoable) continue;
    EXPECT_EQ(57632, gUndo.OpId);
    UndoRedo(false, false);
    EXPECT_EQ(d.VecPath->points, (std::vector<TPointF>{{0, 0}, {20000, 0}, {20000, 4000}}));
    EXPECT_EQ(d.X, 0);
  }
}

}  // namespace
