/*
 * Checks where the marker of the machine's position goes on the screen and what it looks like.
 * MachinePosToView turns machine steps into view pixels for the layer, layout and relief views;
 * the marker's rectangle and the work band are tested against positions found that way. The shape
 * tests start from a view point already given and look at flags, frame direction and screen
 * resolution.
 */
#include "views/render/tool_marker.h"

#include <gtest/gtest.h>

namespace {

// A layer view at 100 % without scrolling: one picture pixel per step of 1600 units.
TMarkerMap MarkerLayerMap() {
  // Steps of 800 units on pixels of 1600 put two machine steps on one pixel, so halving a position
  // gives its place in the view.
  TMarkerMap m;
  m.StepX = m.StepY = 800;
  m.CpStep = 1600;
  m.Pic.Width = m.Pic.Height = 1000;
  m.Pic.ClientWidth = m.Pic.ClientHeight = 500;
  return m;
}

TEST(ToolMarker, MachinePositionsInEachView) {
  struct TCase {
    const char* what;
    TMarkerMap m;
    int32_t x, y;
    TViewPoint want;
  };
  // Each map is the plain layer view with one thing changed, or a new map for another space, so a
  // failing case points at a single rule.
  TMarkerMap layer = MarkerLayerMap();
  TMarkerMap offset = layer;
  offset.OfsX = 20;
  offset.OfsY = -10;
  TMarkerMap zoomed = layer;
  zoomed.Pic.Zoom = 200;
  zoomed.Pic.ScrollX = 40;
  TMarkerMap cylinder = layer;
  cylinder.CylArcsPerPixel = 2.5;
  TMarkerMap flatCylinder = layer;
  flatCylinder.CylArcsPerPixel = 0.00005;
  TMarkerMap layout;
  layout.Space = TMarkerSpace::Layout;
  layout.StepX = layout.StepY = 1000;
  layout.Mapping.Left = 10;
  layout.Mapping.Top = 20;
  layout.Mapping.Scale = 0.001;
  layout.ScrollY = 5;
  TMarkerMap relief;
  relief.Space = TMarkerSpace::Relief;
  relief.StepX = relief.StepY = 1600;
  relief.ReliefStepMm = 0.5;
  relief.Zoom = 300;
  relief.OriginX = 2;
  relief.OfsX = 1000;  // not used in the relief view
  // Offset: (100 + 20) / 2 = 60 and (60 - 10) / 2 = 25. Zoomed: 50 * 2 - 40 = 60. Cylinder: 61 /
  // 2.5 = 24.4, rounded to 24. Layout: 3 * 1000 * 0.001 + 10 = 13 and 4 + 20 - 5 = 19. Relief:
  // position 40 is cell 8, less the origin 6, times 3 is 18, plus half a cell is 19.5, rounded to
  // 20.
  const TCase cases[] = {
      {"layer view: half a picture pixel per step", layer, 100, 60, {50, 30}},
      {"the work offsets' machine offset comes first", offset, 100, 60, {60, 25}},
      {"zoom and scroll as the picture is placed", zoomed, 100, 60, {60, 60}},
      {"a cylinder's rows by its arcs, rounded", cylinder, 100, 61, {50, 24}},
      {"a cylinder of almost no arc maps every row to 0", flatCylinder, 100, 61, {50, 0}},
      {"layout view: work units by the mapping less the scroll", layout, 3, 4, {13, 19}},
      {"relief: grid cells at the zoom plus half a cell", relief, 40, 10, {20, 8}},
  };
  for (const TCase& c : cases) {
    const TViewPoint p = MachinePosToView(c.m, c.x, c.y);
    EXPECT_EQ(p.x, c.want.x) << c.what;
    EXPECT_EQ(p.y, c.want.y) << c.what;
  }
}

TEST(ToolMarker, RectangleIsThirtyPixelsAt96DpiAndShiftsInTheRelief) {
  TMarkerMap layer = MarkerLayerMap();
  EXPECT_EQ(ToolMarkerHalf(96), 15);
  const TRect r = GetToolMarkerRect(layer, 100, 60);
  EXPECT_EQ(r.right - r.left, 30);
  EXPECT_EQ(r.bottom - r.top, 30);
  // The marker is centred on its point, (50, 30) here, half its size to each side.
  EXPECT_EQ(r.left, 50 - 15);
  EXPECT_EQ(r.top, 30 - 15);

  TMarkerMap relief;
  relief.Space = TMarkerSpace::Relief;
  relief.StepX = relief.StepY = 1600;
  relief.ReliefStepMm = 1;
  relief.Zoom = 300;
  // The expected place is taken from MachinePosToView, so this test covers the shift alone. At 300
  // % it is 1.5 rounded to 2.
  const TViewPoint at = MachinePosToView(relief, 100, 100);
  const TRect shifted = GetToolMarkerRect(relief, 100, 100);
  EXPECT_EQ(shifted.left, at.x - 15 + 2) << "round(300 / 200)";
  EXPECT_EQ(shifted.top, at.y - 15 + 2);
  relief.Zoom = 100;
  const TRect plain = GetToolMarkerRect(relief, 100, 100);
  EXPECT_EQ(plain.left, MachinePosToView(relief, 100, 100).x - 15) << "no shift up to 100 %";
}

TEST(ToolMarker, BandBetweenTwoRowsCoversTheClientWidth) {
  const TMarkerMap m = MarkerLayerMap();
  // The rows come in falling order and map to 40 and 10; the band still runs from the upper one.
  // Its bottom is 41 because the end is exclusive and the lower row belongs to it.
  const TRect band = GetWorkBandRect(m, 80, 20, 500, 500);
  EXPECT_EQ(band.left, 0);
  EXPECT_EQ(band.right, 500);
  EXPECT_EQ(band.top, 10);
  EXPECT_EQ(band.bottom, 41);
  // Both rows map to 1000 and beyond, past the client height of 500, so the band is empty.
  const TRect below = GetWorkBandRect(m, 2000, 3000, 500, 500);
  EXPECT_EQ(below.right - below.left, 0) << "wholly below the client area";
}

TEST(ToolMarker, ShapesByFlagsAndDirection) {
  const TViewPoint at{100, 100};
  // 96 DPI: s = 96 x 4 / 25.4 / 24 = 0.63; 10 units are 6 pixels, 12 are 8.
  const TMarkerShape diamond = ToolMarkerShape(at, 0, 0, 0, 800, 800, 96);
  EXPECT_FALSE(diamond.Arrow);
  // Corners go from the right one over the top to the left one. The outer diamond is two pixels
  // larger than the inner one.
  EXPECT_EQ(diamond.Inner[0], (TViewPoint{106, 100}));
  EXPECT_EQ(diamond.Inner[1], (TViewPoint{100, 94}));
  EXPECT_EQ(diamond.Outer[2], (TViewPoint{92, 100}));

  const TMarkerShape zeroLength = ToolMarkerShape(at, MARKER_ARROW, 0, 0, 800, 800, 96);
  EXPECT_FALSE(zeroLength.Arrow) << "a frame of zero length draws the diamonds";
  EXPECT_EQ(zeroLength.Inner, diamond.Inner);

  // The low four flag bits choose a direction without MARKER_ARROW: 1 left, 2 right, 4 up, 8 down.
  // The tip is the first point, and y grows downwards.
  const TMarkerShape right = ToolMarkerShape(at, 0x2, 0, 0, 800, 800, 96);
  EXPECT_TRUE(right.Arrow);
  EXPECT_EQ(right.Inner[0], (TViewPoint{106, 100}));
  EXPECT_EQ(right.Inner[1], (TViewPoint{94, 94}));
  const TMarkerShape left = ToolMarkerShape(at, 0x1, 0, 0, 800, 800, 96);
  EXPECT_EQ(left.Inner[0], (TViewPoint{94, 100}));
  const TMarkerShape down = ToolMarkerShape(at, 0x8, 0, 0, 800, 800, 96);
  EXPECT_EQ(down.Inner[0], (TViewPoint{100, 106}));
  // The frame (5, 5) alone would point diagonally; the up bit must win over it.
  const TMarkerShape up = ToolMarkerShape(at, 0x4 | MARKER_ARROW, 5, 5, 800, 800, 96);
  EXPECT_EQ(up.Inner[0], (TViewPoint{100, 94})) << "the direction bits come before the frame's";

  // Along a frame: the steps of each axis weigh in.
  const TMarkerShape along = ToolMarkerShape(at, MARKER_ARROW, 1, 1, 800, 0, 96);
  EXPECT_TRUE(along.Arrow);
  EXPECT_EQ(along.Outer[0], (TViewPoint{108, 100})) << "no Y step: along x";
  const TMarkerShape plain = ToolMarkerShape(at, 0, 3, 4, 800, 800, 96);
  EXPECT_FALSE(plain.Arrow) << "a direction without the arrow flag keeps the diamond";
}

}  // namespace
