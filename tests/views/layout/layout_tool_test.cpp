#include "views/layout/layout_tool.h"

#include <gtest/gtest.h>

#include "document/layer_test_env.h"
#include "document/layers/layer_table.h"
#include "document/undo/undo_record.h"
#include "views/selection/selection.h"
#include "views/tools/sel_handles.h"

namespace {

// One view pixel is one grid step (1600 work units); the field starts at (50, 30) and the
// 400 x 600 mm workpiece ends at (4050, 6030).
constexpr int kOrgX = 50, kOrgY = 30;

class LayoutTool : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    ResetSelection();
    gSelection.IsLayoutEditMode = true;
    V.Map.Left = kOrgX;
    V.Map.Top = kOrgY;
    V.Map.Right = kOrgX + 4000;
    V.Map.Bottom = kOrgY + 6000;
    V.Map.Scale = 1.0 / 1600;
    V.Client = {800, 600};
    V.Total = {4100, 6100};
  }
  void TearDown() override {
    ResetSelection();
    TLayerTableTest::TearDown();
  }
  // The client point of a place in grid steps.
  static TViewPoint At(int gx, int gy) { return {kOrgX + gx, kOrgY + gy}; }
  static TRect Steps(int l, int t, int r, int b) { return {l * 1600, t * 1600, r * 1600, b * 1600}; }

  TLayoutTool Tool;
  TLayoutToolView V;
  bool Handled = false;
};

}  // namespace

TEST_F(LayoutTool, ADragDrawsTheRegionOnTheGridAndSettlesIt) {
  const TToolStep down = Tool.Start(At(100, 200), false, V);
  EXPECT_EQ(down.Cursor, TViewCursor::Cross);
  EXPECT_EQ(Tool.State(), TOOL_DRAW);
  EXPECT_TRUE(Tool.IsDragging());
  EXPECT_EQ(gSelection.Layer, SEL_WORK_UNITS);
  Tool.Drag(At(150, 260), false, V, Handled);
  EXPECT_TRUE(Handled);
  EXPECT_EQ(gSelection.Rect, Steps(100, 200, 150, 260));
  // Drawn up and to the left of the start: settled the right way round.
  const TToolStep up = Tool.End(At(40, 120), false, V);
  EXPECT_TRUE(up.Release);
  EXPECT_EQ(up.Cursor, TViewCursor::Frame);
  EXPECT_EQ(gSelection.Rect, Steps(40, 120, 100, 200));
  EXPECT_EQ(Tool.State(), TOOL_IDLE);
  EXPECT_FALSE(Tool.IsDragging());
}

// The locked proportion (height half the width) holds while drawing: a square drag becomes
// twice as wide as high, a flat one narrows.
TEST_F(LayoutTool, TheLockedProportionIsKept) {
  SetProportionLock(true, 2, 1);
  Tool.Start(At(0, 0), false, V);
  Tool.Drag(At(100, 100), false, V, Handled);
  EXPECT_EQ(gSelection.Rect, Steps(0, 0, 100, 50));
  Tool.Drag(At(100, 30), false, V, Handled);
  EXPECT_EQ(gSelection.Rect, Steps(0, 0, 60, 30));
  Tool.End(At(100, 30), false, V);
  EXPECT_EQ(gSelection.Rect, Steps(0, 0, 60, 30));
}

// A click leaves no region and keeps the document's copy of the one before; a region that
// stands empties the copy.
TEST_F(LayoutTool, TheDocumentKeepsTheOldSelectionUntilANewOneStands) {
  gSelection.Layer = SEL_WORK_UNITS;
  gSelection.Rect = Steps(10, 10, 50, 50);
  gUndo.SelRect = {};
  Tool.Start(At(200, 200), false, V);
  EXPECT_EQ(gUndo.SelRect, Steps(10, 10, 50, 50));
  EXPECT_EQ(gUndo.SelLayer, SEL_WORK_UNITS);
  Tool.End(At(201, 201), false, V);
  EXPECT_EQ(gSelection.Rect, TRect{});
  EXPECT_EQ(gUndo.SelRect, Steps(10, 10, 50, 50));

  gSelection.Rect = Steps(10, 10, 50, 50);
  Tool.Start(At(200, 200), false, V);
  Tool.End(At(300, 300), false, V);
  EXPECT_EQ(gSelection.Rect, Steps(200, 200, 300, 300));
  EXPECT_EQ(gUndo.SelRect, TRect{});
}

// A layer's selection gives way to the work region; the layers' frames are built anew when the
// region settles, and a named layout is marked changed as the drag starts.
TEST_F(LayoutTool, TheRegionMarksTheLayoutAndItsFrames) {
  const std::vector<int> slots = AddLayers(2);
  for (int s : slots) gLayers->GetLyr(s).WorkTime = 1234;
  gLayers->IsLayout = 1;
  gLayers->LayoutPath = Home.Path + "/plate.kwl";
  gLayers->ModifiedMask = 0;
  gLayers->FramesDirtyMask = 0;
  gSelection.Layer = slots[0];
  gSelection.Rect = {1, 1, 20, 20};
  Tool.Start(At(10, 10), false, V);
  EXPECT_EQ(gSelection.Layer, SEL_WORK_UNITS);
  EXPECT_EQ(gLayers->ModifiedMask & ALL_LAYERS_MASK, ALL_LAYERS_MASK);
  EXPECT_EQ(gLayers->GetLyr(slots[0]).WorkTime, 1234);
  Tool.Drag(At(40, 40), false, V, Handled);
  Tool.End(At(40, 40), false, V);
  for (int s : slots) {
    EXPECT_EQ(gLayers->GetLyr(s).WorkTime, -1) << s;
    EXPECT_NE(gLayers->FramesDirtyMask & (1u << s), 0u) << s;
  }
}

// Shift takes the region by a handle (the grab offset kept) or from inside (whole grid steps);
// Space during a resize moves it until Space is let go.
TEST_F(LayoutTool, ShiftTakesTheRegionAndSpaceMovesItMeanwhile) {
  gSelection.Layer = SEL_WORK_UNITS;
  gSelection.Rect = Steps(100, 100, 200, 200);
  EXPECT_EQ(Tool.HitTest(At(150, 150), V), HANDLE_INSIDE);
  EXPECT_EQ(Tool.HitTest(At(201, 150), V), HANDLE_RIGHT);
  EXPECT_EQ(Tool.ShiftDown(At(201, 150), V).Cursor, TViewCursor::SizeWE);

  Tool.Start(At(201, 150), true, V);
  EXPECT_EQ(Tool.State(), TOOL_RESIZE);
  Tool.Drag(At(231, 170), true, V, Handled);
  EXPECT_EQ(gSelection.Rect, Steps(100, 100, 230, 200));
  EXPECT_EQ(Tool.SpaceDown(At(231, 170), V).Cursor, TViewCursor::Move);
  EXPECT_EQ(Tool.State(), TOOL_MOVE);
  EXPECT_EQ(Tool.SavedState(), TOOL_RESIZE);
  Tool.Drag(At(241, 180), true, V, Handled);
  EXPECT_EQ(gSelection.Rect, Steps(110, 110, 240, 210));
  Tool.SpaceUp(At(241, 180), V);
  EXPECT_EQ(Tool.State(), TOOL_RESIZE);
  Tool.End(At(251, 180), true, V);
  EXPECT_EQ(gSelection.Rect, Steps(110, 110, 250, 210));

  Tool.Start(At(150, 150), true, V);
  EXPECT_EQ(Tool.State(), TOOL_MOVE);
  Tool.Drag(At(150, 9000), true, V, Handled);
  // Moved down past the workpiece's bottom edge: back onto it, its size kept.
  EXPECT_EQ(gSelection.Rect, Steps(110, 6000 - 100, 250, 6000));
  Tool.End(At(150, 9000), true, V);
  // Shift on nothing starts nothing.
  Tool.Start(At(3000, 100), true, V);
  EXPECT_EQ(Tool.State(), TOOL_IDLE);
}

TEST_F(LayoutTool, WhileWorkIsShownTheToolStaysIdle) {
  V.CanEdit = false;
  Tool.Start(At(10, 10), false, V);
  EXPECT_EQ(Tool.State(), TOOL_IDLE);
  EXPECT_EQ(gSelection.Rect, TRect{});
}

// Space over the work field pans: a press starts it, the mouse scrolls the view back under the
// point it grabbed, the arrows scroll 40 pixels; off the field Space does nothing.
TEST_F(LayoutTool, SpacePansOverTheWorkField) {
  TToolStep step;
  EXPECT_FALSE(Tool.PanPress(At(10, 10), V, step));
  EXPECT_EQ(Tool.SpaceDown({5, 5}, V).Cursor, TViewCursor::Keep);
  EXPECT_FALSE(Tool.IsPanning());
  EXPECT_EQ(Tool.SpaceDown(At(10, 10), V).Cursor, TViewCursor::Pan);
  EXPECT_TRUE(Tool.IsPanning());
  EXPECT_EQ(Tool.ArrowKey(1, 0).Scroll, (TViewPoint{40, 0}));
  ASSERT_TRUE(Tool.PanPress(At(100, 100), V, step));
  EXPECT_EQ(Tool.State(), TOOL_PAN);
  const TToolStep moved = Tool.Drag(At(80, 70), false, V, Handled);
  EXPECT_EQ(moved.Scroll, (TViewPoint{20, 30}));
  EXPECT_TRUE(Tool.End(At(80, 70), false, V).Release);
  EXPECT_TRUE(Tool.IsPanning());
  Tool.SpaceUp(At(80, 70), V);
  EXPECT_FALSE(Tool.IsPanning());
  EXPECT_EQ(Tool.ArrowKey(1, 0).Scroll, (TViewPoint{0, 0}));
}

// Zoomed in, the mapped rectangle stops at the window's edge while the field goes on: the field
// counts whole.
TEST(LayoutWorkField, TheWholeFieldCountsWhenZoomedIn) {
  TViewMapping m;
  m.Left = 33;
  m.Top = 17;
  m.Right = 883;
  m.Bottom = 547;
  m.FieldOrgX = 33;
  m.FieldOrgY = 17;
  m.FieldEndX = 33 + 1400;
  m.FieldEndY = 17 + 2100;
  EXPECT_TRUE(IsInWorkField(m, {33, 17}));
  EXPECT_TRUE(IsInWorkField(m, {1000, 2000}));
  EXPECT_TRUE(IsInWorkField(m, {33 + 1400, 17 + 2100}));
  EXPECT_FALSE(IsInWorkField(m, {33 + 1401, 100}));
  EXPECT_FALSE(IsInWorkField(m, {32, 100}));
  EXPECT_FALSE(IsInWorkField(m, {100, 17 + 2101}));
}
