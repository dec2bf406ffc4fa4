#include "views/render/trace_geometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "trace/frames/frame_list.h"
#include "views/render/trace_overlay.h"

namespace {

TFrame At(int16_t kind, int32_t x, int32_t y, int32_t cell) {
  TFrame f{};
  f.kind = kind;
  f.x = x;
  f.y = y;
  f.line = cell;
  return f;
}

TFrame Line(int32_t bx, int32_t bw, int32_t by, int32_t cell) {
  TFrame f = At(FRM_LINE, 0, 0, cell);
  f.l = {bx, bw, by};
  return f;
}

// One X step is one picture pixel, two Y steps are one row; 100 % in a 200 x 100 client.
class TraceGeometry : public ::testing::Test {
 protected:
  TraceGeometry() {
    V.Pic.Zoom = 100;
    V.Pic.ClientWidth = 200;
    V.Pic.ClientHeight = 100;
    V.Pic.Width = V.Pic.Height = 1000;
    V.StepLenX = 1600;
    V.StepLenY = 800;
    V.CpStep = 1600;
  }
  void Set(std::vector<TFrame> frames) {
    List.InitArray();
    for (size_t i = 0; i < frames.size(); ++i) List.SetFrame(static_cast<int>(i), frames[i]);
  }
  TTraceView V;
  TFrameList List;
};

TEST_F(TraceGeometry, StepsToPixelsFlatAndOnACylinder) {
  EXPECT_EQ(StepsToLayerPixels(V, 37, 21), (TViewPoint{37, 10}));
  EXPECT_EQ(StepsToLayerPixels(V, -37, -21), (TViewPoint{-37, -10}));
  V.CylArcsPerPixel = 2.0;
  EXPECT_EQ(StepsToLayerPixels(V, 0, 5), (TViewPoint{0, 3}));    // 2.5 rounds away from zero
  EXPECT_EQ(StepsToLayerPixels(V, 0, -5), (TViewPoint{0, -3}));
  V.CylArcsPerPixel = 0.00005;
  EXPECT_EQ(StepsToLayerPixels(V, 0, 5), (TViewPoint{0, 0}));
  V.CpStep = 0;
  EXPECT_EQ(StepsToLayerPixels(V, 37, 21), (TViewPoint{0, 0}));
}

TEST_F(TraceGeometry, LineFrameRectangleFullTrimmedAndCollapsed) {
  // A line from x 10 to 50 on row 10 (the move before it ends at its start).
  Set({At(FRM_START, 0, 0, 0), At(FRM_MOVE, 10, 20, 0), At(FRM_LINE, 50, 20, 0)});
  V.RampSteps = 10;
  TFrameRect r;
  ASSERT_TRUE(GetFrameRect(List, 2, V, false, r));
  EXPECT_EQ(r.Rect, (TRect{8, 7, 52, 14}));  // one row high, inflated 2 and 3
  EXPECT_EQ(r.Start, (TViewPoint{10, 10}));
  EXPECT_EQ(r.End, (TViewPoint{50, 11}));
  ASSERT_TRUE(GetFrameRect(List, 2, V, true, r));
  EXPECT_EQ(r.Rect, (TRect{18, 7, 42, 14}));
  EXPECT_FALSE(r.Collapsed);
  // Shorter than two ramps: both ends in the middle, drawn as one rectangle.
  V.RampSteps = 25;
  ASSERT_TRUE(GetFrameRect(List, 2, V, true, r));
  EXPECT_EQ(r.Rect, (TRect{28, 7, 32, 14}));
  EXPECT_TRUE(r.Collapsed);
  EXPECT_FALSE(IsLineDrawnSplit(r.Collapsed, 44, r.Rect.right - r.Rect.left));
  // Moves are never trimmed.
  ASSERT_TRUE(GetFrameRect(List, 1, V, true, r));
  EXPECT_FALSE(r.Collapsed);
}

TEST_F(TraceGeometry, OffsetZoomScrollAndClipping) {
  Set({At(FRM_START, 0, 0, 0), At(FRM_MOVE, 10, 20, 0), At(FRM_LINE, 50, 20, 0)});
  TFrameRect r;
  V.OfsX = 100;
  ASSERT_TRUE(GetFrameRect(List, 2, V, false, r));
  EXPECT_EQ(r.Rect, (TRect{108, 7, 152, 14}));
  V.OfsX = 0;
  V.Pic.Zoom = 200;
  ASSERT_TRUE(GetFrameRect(List, 2, V, false, r));
  EXPECT_EQ(r.Rect, (TRect{18, 17, 102, 25}));
  V.Pic.ScrollX = 30;
  ASSERT_TRUE(GetFrameRect(List, 2, V, false, r));
  EXPECT_EQ(r.Rect, (TRect{0, 17, 72, 25}));  // clipped at the client's left
  // Scrolled past it: nothing left, nothing to draw or repaint.
  V.Pic.ScrollX = 110;
  EXPECT_FALSE(GetFrameRect(List, 2, V, false, r));
  // Frames that do not exist.
  EXPECT_FALSE(GetFrameRect(List, 3, V, false, r));
  EXPECT_FALSE(GetFrameRect(List, -1, V, false, r));
}

// In the layout view frame points go through the work field's mapping, not the picture: no
// layer is needed, the frame offset and the scroll count, the work origin is taken off.
TEST_F(TraceGeometry, LayoutViewMapsThroughTheWorkField) {
  // The last frame moves from (100, 200) to (300, 200).
  TFrame move = At(FRM_MOVE, 300, 200, 0);
  move.dx = 200;
  Set({At(FRM_START, 0, 0, 0), At(FRM_MOVE, 100, 200, 0), move});
  TTraceView v;
  v.OnLayout = true;
  v.Pic.ClientWidth = 400;
  v.Pic.ClientHeight = 300;
  v.StepLenX = 1600;
  v.StepLenY = 800;
  // One view pixel per 1600 work units, the field from (10, 20).
  v.Mapping.Left = 10;
  v.Mapping.Top = 20;
  v.Mapping.Scale = 1.0 / 1600;
  TFrameRect r;
  ASSERT_TRUE(GetFrameRect(List, 2, v, false, r));
  EXPECT_EQ(r.Start, (TViewPoint{110, 120}));
  EXPECT_EQ(r.End, (TViewPoint{310, 120}));
  EXPECT_EQ(r.Rect, (TRect{108, 117, 312, 123}));
  v.OfsX = 10;
  v.Pic.ScrollX = 5;
  v.Pic.ScrollY = 100;
  v.Mapping.WorkOrgY = -16000;
  ASSERT_TRUE(GetFrameRect(List, 2, v, false, r));
  EXPECT_EQ(r.Start, (TViewPoint{115, 30}));
  EXPECT_EQ(r.End, (TViewPoint{315, 30}));
  // Scrolled past it: nothing to draw.
  v.Pic.ScrollY = 200;
  EXPECT_FALSE(GetFrameRect(List, 2, v, false, r));
}

TEST_F(TraceGeometry, LineRectsOnlyInViewAndTheCurrentFrameUnshaded) {
  Set({At(FRM_START, 0, 0, 0), Line(10, 20, 0, 0), Line(10, 20, 50, 0), Line(10, 20, 500, 0),
       Line(300, 20, 1, 0), At(FRM_MOVE, 0, 0, 1), Line(0, 0, 2, 1), Line(5, 5, 3, 1)});
  std::vector<TLineRect> rects;
  CollectLineRects(List, 0, List.GetCount(), 2, V, rects);
  // Row 500 and column 300 lie outside the client area, the empty line has no pixels.
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].Rect, (TRect{10, 0, 30, 1}));
  EXPECT_TRUE(rects[0].Shade);
  EXPECT_EQ(rects[1].Rect, (TRect{10, 50, 30, 51}));
  EXPECT_FALSE(rects[1].Shade);
  EXPECT_EQ(rects[2].Rect, (TRect{5, 3, 10, 4}));
  // The range is kept within the list.
  CollectLineRects(List, 6, 99, -1, V, rects);
  EXPECT_EQ(rects.size(), 1u);
}

// In the layout view a raster line's pixels lie where the layer lies on the work field: the
// picture scale and the layer's offset from the field's edge, less the scroll position; lines
// whose rows or columns are scrolled out of the client area are left out.
TEST_F(TraceGeometry, LayoutViewPlacesRasterLinesWhereTheLayerLies) {
  Set({At(FRM_START, 0, 0, 0), Line(10, 20, 0, 0), Line(10, 20, 3, 0), Line(10, 20, 200, 0),
       Line(400, 20, 5, 0), At(FRM_MOVE, 0, 0, 1), Line(0, 4, 6, 1)});
  TTraceView v;
  v.OnLayout = true;
  v.Pic.ClientWidth = 200;
  v.Pic.ClientHeight = 100;
  // The field from (10, 20); two view pixels a picture pixel; the layer 30 and 4 pixels in.
  v.Mapping.Left = 10;
  v.Mapping.Top = 20;
  v.Mapping.PicScale = 2.0;
  v.Mapping.LayerOfsX = 30;
  v.Mapping.LayerOfsY = 4;
  std::vector<TLineRect> rects;
  CollectLineRects(List, 0, List.GetCount(), -1, v, rects);
  // Row 200 lies below the client area, column 400 right of it.
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0].Rect, (TRect{60, 24, 100, 26}));
  EXPECT_EQ(rects[1].Rect, (TRect{60, 30, 100, 32}));
  EXPECT_EQ(rects[2].Rect, (TRect{40, 36, 48, 38}));
  // Scrolled: the same lines, moved; the first row now above the client area.
  v.Pic.ScrollX = 40;
  v.Pic.ScrollY = 30;
  CollectLineRects(List, 0, List.GetCount(), -1, v, rects);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].Rect, (TRect{20, 0, 60, 2}));
  EXPECT_EQ(rects[1].Rect, (TRect{0, 6, 8, 8}));
  // The repaint rectangle of a cell's lines follows the same placement.
  EXPECT_EQ(CellLinesRect(List, 0, v), (TRect{17, -9, 843, 399}));
}

TEST_F(TraceGeometry, CellOutlineRunsDownTheLeftAndUpTheRight) {
  Set({At(FRM_START, 0, 0, 0), Line(10, 20, 0, 0), Line(40, 5, 0, 0), Line(12, 16, 1, 0),
       Line(8, 30, 2, 0), At(FRM_MOVE, 0, 0, 1), Line(0, 5, 3, 1)});
  // A second line on the first row keeps that row; each new row adds its ends at its bottom.
  const std::vector<TViewPoint> all = CellOutline(List, 3, 100, V);
  const std::vector<TViewPoint> want = {{10, 0}, {12, 2}, {8, 3}, {38, 3}, {28, 2}, {30, 0}};
  EXPECT_EQ(all, want);
  // At most as many rows as asked: the last kept row closes at its own bottom.
  const std::vector<TViewPoint> two = CellOutline(List, 1, 2, V);
  const std::vector<TViewPoint> wantTwo = {{10, 0}, {12, 2}, {28, 2}, {30, 0}};
  EXPECT_EQ(two, wantTwo);
  EXPECT_TRUE(CellOutline(List, 99, 100, V).empty());
  EXPECT_TRUE(CellOutline(List, 1, 0, V).empty());
}

TEST_F(TraceGeometry, CellLinesRectCoversTheCellsLines) {
  Set({At(FRM_START, 0, 0, 0), Line(10, 20, 0, 0), Line(8, 30, 2, 0), At(FRM_MOVE, 0, 0, 1),
       Line(0, 5, 3, 1)});
  EXPECT_EQ(CellLinesRect(List, 0, V), (TRect{5, -3, 41, 6}));
  EXPECT_EQ(CellLinesRect(List, 1, V), (TRect{-3, 0, 8, 7}));
  EXPECT_EQ(CellLinesRect(List, 5, V), TRect{});  // no such cell
}

}  // namespace
