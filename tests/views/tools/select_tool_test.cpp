/*
 * Feeds mouse, Shift, Space and arrow events to a selection tool and checks its state, the step it
 * returns and the rectangle it leaves behind. A fake host stands in for the view: it supplies the
 * picture's geometry, takes the rectangles the tool sends and clips them, so most tests read the
 * result from the host. The tool remembers the press point, the last mouse position and the state
 * between calls, so the order of events in a test is part of what it checks.
 */
#include "views/tools/select_tool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "views/tools/sel_handles.h"

namespace {

// A picture of 400 × 250 shown at 100 % in a client area of 300 × 200, with a selection
// that clips to the picture and is too small below 10 pixels.
class TFakeHost : public ISelectHost {
 public:
  TPicGeometry G{100, 1, 0, 0, 300, 200, 400, 250};
  TRect Sel;
  bool Editable = true;
  // Height divided by width; 0 leaves the proportions free.
  double Ratio = 0;
  int Starts = 0;
  int Drops = 0;

  TPicGeometry Geometry() const override { return G; }
  bool CanEdit() const override { return Editable; }
  TRect EditableSelection() const override { return Sel; }
  // Compares edges for inequality only, so the empty rectangle of a fresh press is no selection,
  // while one dragged up or left still counts.
  bool HasSelection() const override { return Sel.left != Sel.right && Sel.top != Sel.bottom; }
  void StartSelection(const TRect& r) override {
    ++Starts;
    Sel = r;
  }
  void StoreSelection(const TRect& r, bool move) override {
    TRect c = r;
    // A move shifts the rectangle back as a whole and keeps its size, whereas the other branch
    // cuts each edge separately. The clamp needs a rectangle no larger than the picture, or its
    // upper bound falls below 0.
    if (move) {
      const int w = c.right - c.left, h = c.bottom - c.top;
      c.left = std::clamp(c.left, 0, G.Width - w);
      c.top = std::clamp(c.top, 0, G.Height - h);
      c.right = c.left + w;
      c.bottom = c.top + h;
    } else {
      c.left = std::clamp(c.left, 0, G.Width);
      c.right = std::clamp(c.right, 0, G.Width);
      c.top = std::clamp(c.top, 0, G.Height);
      c.bottom = std::clamp(c.bottom, 0, G.Height);
    }
    Sel = c;
  }
  double LockedRatio() const override { return Ratio; }
  // The differences are signed, so a rectangle with swapped edges counts as too small until it is
  // normalised.
  bool IsTooSmall(const TRect& r) const override { return r.right - r.left < 10 || r.bottom - r.top < 10; }
  void DropSelection() override {
    ++Drops;
    Sel = {};
  }
};

struct SelectTool : ::testing::Test {
  // Declared before the tool, which is built on it and sees later changes the tests make to it.
  TFakeHost Host;
  TSelectTool Tool{Host};
};

TEST_F(SelectTool, DrawsANewSelectionFromPressToRelease) {
  TToolStep s = Tool.ButtonDown({20, 30}, false);
  EXPECT_EQ(Tool.State(), TOOL_DRAW);
  EXPECT_TRUE(s.Capture);
  EXPECT_EQ(s.Cursor, TViewCursor::Cross);
  EXPECT_EQ(Host.Sel, (TRect{20, 30, 20, 30}));
  s = Tool.MouseMove({80, 90}, false);
  EXPECT_TRUE(s.Repaint);
  EXPECT_EQ(Host.Sel, (TRect{20, 30, 80, 90}));
  // The release carries its own position: the corner goes on from (80, 90) to (120, 100) without a
  // move between.
  s = Tool.ButtonUp({120, 100}, false);
  EXPECT_EQ(Tool.State(), TOOL_IDLE);
  EXPECT_TRUE(s.Release);
  EXPECT_EQ(s.Cursor, TViewCursor::Frame);
  EXPECT_EQ(Host.Sel, (TRect{20, 30, 120, 100}));
}

TEST_F(SelectTool, ADragUpAndLeftEndsNormalisedAndASmallOneIsDropped) {
  Tool.ButtonDown({100, 100}, false);
  Tool.MouseMove({40, 50}, false);
  Tool.ButtonUp({40, 50}, false);
  EXPECT_EQ(Host.Sel, (TRect{40, 50, 100, 100}));

  Tool.ButtonDown({10, 10}, false);
  // 5 wide and 50 high: one short side is enough to drop it.
  Tool.ButtonUp({15, 60}, false);
  EXPECT_EQ(Host.Drops, 1);
  EXPECT_EQ(Host.Sel, TRect{});
}

TEST_F(SelectTool, ShiftOnAHandleResizesAndInsideMoves) {
  Host.Sel = {50, 50, 150, 120};
  TToolStep s = Tool.ButtonDown({151, 121}, true);
  EXPECT_EQ(Tool.State(), TOOL_RESIZE);
  EXPECT_EQ(Tool.Handle(), HANDLE_BOTTOM_RIGHT);
  // The grab offset keeps the corner one pixel from the mouse.
  Tool.MouseMove({201, 141}, true);
  EXPECT_EQ(Host.Sel, (TRect{50, 50, 200, 140}));
  Tool.ButtonUp({201, 141}, true);

  s = Tool.ButtonDown({100, 80}, true);
  EXPECT_EQ(Tool.State(), TOOL_MOVE);
  EXPECT_EQ(s.Cursor, TViewCursor::Move);
  // The mouse goes 10 right and 5 up from the press, and so does each edge.
  Tool.MouseMove({110, 75}, true);
  EXPECT_EQ(Host.Sel, (TRect{60, 45, 210, 135}));
  s = Tool.ButtonUp({110, 75}, true);
  EXPECT_EQ(s.Cursor, TViewCursor::Keep);  // Shift still held
  EXPECT_EQ(Host.Starts, 0);
}

TEST_F(SelectTool, MovingKeepsTheSizeAtThePicturesEdge) {
  // The client area must grow to the picture's size, as x 340 lies outside the default width of
  // 300.
  Host.G.ClientWidth = 400;
  Host.G.ClientHeight = 250;
  Host.Sel = {300, 100, 380, 150};
  Tool.ButtonDown({340, 120}, true);
  Tool.MouseMove({399, 120}, true);
  // 59 pixels to the right would give 359 to 439; the host pulls that back to 320 to 400, still 80
  // wide.
  EXPECT_EQ(Host.Sel, (TRect{320, 100, 400, 150}));
}

TEST_F(SelectTool, ShiftOutsideTheSelectionDoesNothing) {
  Host.Sel = {50, 50, 150, 120};
  const TToolStep s = Tool.ButtonDown({250, 180}, true);
  EXPECT_EQ(Tool.State(), TOOL_IDLE);
  EXPECT_FALSE(s.Capture);
}

TEST_F(SelectTool, LockedProportionsShapeTheDrawnRectangle) {
  Host.Ratio = 0.5;
  Tool.ButtonDown({0, 0}, false);
  Tool.MouseMove({100, 100}, false);
  EXPECT_EQ(Host.Sel, (TRect{0, 0, 100, 50}));
  Tool.MouseMove({100, 30}, false);
  // The rectangle fits inside the box the mouse spans: a width of 100 would need a height of 50,
  // so the height of 30 decides and the width becomes 30 / 0.5 = 60.
  EXPECT_EQ(Host.Sel, (TRect{0, 0, 60, 30}));
}

TEST_F(SelectTool, NothingStartsWhenEditingIsNotAllowedOrOffThePicture) {
  Host.Editable = false;
  EXPECT_FALSE(Tool.ButtonDown({20, 20}, false).Capture);
  Host.Editable = true;
  Host.G.Zoom = 50;  // the picture covers 200 × 125 of the client area
  EXPECT_FALSE(Tool.ButtonDown({250, 20}, false).Capture);
  EXPECT_EQ(Tool.State(), TOOL_IDLE);
}

TEST_F(SelectTool, SpacePansWithTheMouseAndTheArrowKeys) {
  // Pressing Space passes no position, so the tool relies on the last move to know whether the
  // mouse is over the picture.
  Tool.MouseMove({100, 100}, false);
  TToolStep s = Tool.SpaceDown();
  EXPECT_TRUE(Tool.IsPanning());
  EXPECT_EQ(s.Cursor, TViewCursor::Pan);
  EXPECT_EQ(Tool.ArrowKey(1, 0).Scroll, (TViewPoint{40, 0}));
  s = Tool.ButtonDown({100, 100}, false);
  EXPECT_EQ(Tool.State(), TOOL_PAN);
  EXPECT_TRUE(s.Capture);
  s = Tool.MouseMove({90, 80}, false);
  // The scroll runs against the mouse: 10 left and 20 up scroll by +10 and +20. It counts from the
  // previous move, so repeating the position gives zero.
  EXPECT_EQ(s.Scroll, (TViewPoint{10, 20}));
  s = Tool.MouseMove({90, 80}, false);
  EXPECT_EQ(s.Scroll, (TViewPoint{0, 0}));
  s = Tool.ButtonUp({90, 80}, false);
  EXPECT_EQ(Tool.State(), TOOL_IDLE);
  // Releasing the button ends only the drag; panning lasts until Space is released.
  EXPECT_TRUE(Tool.IsPanning());
  s = Tool.SpaceUp();
  EXPECT_FALSE(Tool.IsPanning());
  EXPECT_EQ(s.Cursor, TViewCursor::Frame);
  EXPECT_EQ(Tool.ArrowKey(1, 0).Scroll, (TViewPoint{0, 0}));
  EXPECT_EQ(Host.Starts, 0);
}

TEST_F(SelectTool, SpaceOffThePictureDoesNotPan) {
  Host.G.Zoom = 50;
  Tool.MouseMove({250, 100}, false);
  Tool.SpaceDown();
  EXPECT_FALSE(Tool.IsPanning());
}

TEST_F(SelectTool, SpaceDuringADrawMovesTheSelectionAndReleasingGoesBack) {
  Tool.ButtonDown({20, 20}, false);
  Tool.MouseMove({60, 50}, false);
  TToolStep s = Tool.SpaceDown();
  EXPECT_EQ(Tool.State(), TOOL_MOVE);
  EXPECT_EQ(Tool.SavedState(), TOOL_DRAW);
  EXPECT_EQ(s.Cursor, TViewCursor::Move);
  // From (60, 50) the mouse goes 20 right and 10 down, taking the start corner along to (40, 30),
  // where the resumed draw stays anchored.
  Tool.MouseMove({80, 60}, false);
  EXPECT_EQ(Host.Sel, (TRect{40, 30, 80, 60}));
  s = Tool.SpaceUp();
  EXPECT_EQ(Tool.State(), TOOL_DRAW);
  EXPECT_EQ(s.Cursor, TViewCursor::Cross);
  Tool.MouseMove({100, 90}, false);
  EXPECT_EQ(Host.Sel, (TRect{40, 30, 100, 90}));
  Tool.ButtonUp({100, 90}, false);
  EXPECT_EQ(Tool.SavedState(), TOOL_IDLE);
}

TEST_F(SelectTool, ShiftShowsTheHandleCursorWhileIdle) {
  Host.Sel = {50, 50, 150, 120};
  // Halfway down the left edge, as (50 + 120) / 2 = 85.
  EXPECT_EQ(Tool.MouseMove({50, 85}, true).Cursor, TViewCursor::SizeWE);
  EXPECT_EQ(Tool.MouseMove({100, 85}, true).Cursor, TViewCursor::Move);
  EXPECT_EQ(Tool.ShiftDown().Cursor, TViewCursor::Move);
  EXPECT_EQ(Tool.MouseMove({100, 85}, false).Cursor, TViewCursor::Keep);
  const TToolStep up = Tool.ShiftUp();
  EXPECT_EQ(up.Cursor, TViewCursor::Frame);
  EXPECT_TRUE(up.Release);
}

TEST(HandleCursor, MatchesEachHandleKind) {
  struct Case {
    int handle;
    TViewCursor cursor;
  } cases[] = {{0, TViewCursor::Arrow},    {1, TViewCursor::SizeNS},   {2, TViewCursor::SizeNS},
               {3, TViewCursor::SizeWE},   {4, TViewCursor::SizeWE},   {5, TViewCursor::SizeNWSE},
               {8, TViewCursor::SizeNWSE}, {6, TViewCursor::SizeNESW}, {7, TViewCursor::SizeNESW},
               {9, TViewCursor::Move}};
  // The handle number is printed on failure to tell which row of the table broke.
  for (const Case& c : cases) EXPECT_EQ(HandleCursor(c.handle), c.cursor) << c.handle;
}

}  // namespace
