/*
 * Tests the mapping between view pixels and work units, 16000 to the millimetre. CalcViewMapping
 * derives scale, visible edges and field from the client area, margins, zoom and workpiece, and
 * the conversions and the grid snap then work from those results. The early tests set up a mapping
 * by hand, the later ones let it be calculated.
 */
#include "views/mapping/view_mapping.h"

#include <gtest/gtest.h>

namespace {

TViewMapping GridMapping(double scale, int32_t org = 0) {
  TViewMapping m;
  m.Left = 10;
  m.Top = 20;
  m.Scale = scale;
  m.WorkOrgX = m.WorkOrgY = org;
  return m;
}

TEST(SnapViewPtToGrid, RoundsOffsetsFromTheFieldEdgeToTheTenthMillimetre) {
  // A grid step is 1600 units and a half step goes up, so 800 gives 1600. Offsets before the
  // field's edge are cut towards zero instead: -900 gives 0 and -1700 gives -1600.
  struct Case {
    int offset;
    int expected;
  } cases[] = {{0, 0}, {799, 0}, {800, 1600}, {1599, 1600}, {2399, 1600}, {2400, 3200}, {-900, 0}, {-1700, -1600}};
  // At scale 1 a pixel is one work unit, so the offsets reach the rounding unchanged.
  const TViewMapping m = GridMapping(1.0);
  for (const Case& c : cases) {
    TViewPoint pt{m.Left + c.offset, m.Top + c.offset};
    m.SnapViewPtToGrid(pt);
    EXPECT_EQ(pt.x, c.expected) << c.offset;
    EXPECT_EQ(pt.y, c.expected) << c.offset;
  }
}

TEST(SnapViewPtToGrid, ConvertsPixelsThroughTheScaleAndAddsTheWorkOrigin) {
  const TViewMapping m = GridMapping(0.01, CONTOUR_FIELD_ORIGIN);
  TViewPoint pt{m.Left + 8, m.Top + 24};  // 800 and 2400 work units
  m.SnapViewPtToGrid(pt);
  EXPECT_EQ(pt.x, CONTOUR_FIELD_ORIGIN + 1600);
  EXPECT_EQ(pt.y, CONTOUR_FIELD_ORIGIN + 3200);
}

TEST(ViewMappingConversions, RoundHalfAwayFromZeroBothWays) {
  const TViewMapping m = GridMapping(0.5);
  EXPECT_EQ(m.ToView(0, 3), 10 + 2);   // 1.5 -> 2
  EXPECT_EQ(m.ToView(1, -3), 20 - 2);  // -1.5 -> -2
  EXPECT_EQ(m.ToWork(0, 13), 6);
  EXPECT_EQ(m.ToWork(1, 20), 0);
  TViewMapping layer = m;
  layer.PicScale = 2.5;
  layer.LayerOfsX = 0.25;
  // One picture pixel times 2.5 plus the layer offset 0.25 is rounded once, as a sum.
  EXPECT_EQ(layer.WorkToViewCoord(0, 1), 10 + 3);  // 2.75 -> 3
}

TMappingInput Window(unsigned zoom, bool fit = false) {
  TMappingInput in;
  in.Client = {0, 0, 999, 600};
  in.LayoutZoom = zoom;
  in.Fit = fit;
  in.WorkpieceWidth = 6400000;  // 400 mm
  in.WorkpieceHeight = 3200000;  // 200 mm
  in.Margins = {20, 10, 2, 2};
  in.LayerStep = 160;
  in.LayerX = 16000;
  return in;
}

TEST(CalcViewMapping, FitsTheWorkpieceAtOneHundredPercent) {
  TViewMapping m;
  CalcViewMapping(m, Window(100));
  // Room: 999 - 21 - 2 = 976 wide, 600 - 11 - 2 = 587 high; the width decides.
  EXPECT_DOUBLE_EQ(m.Scale, 976.0 / 6400000);
  // The field starts one pixel inside the margin: 20 + 1.
  EXPECT_EQ(m.Left, 21);
  EXPECT_EQ(m.Top, 11);
  EXPECT_EQ(m.Right, 21 + 976);
  EXPECT_EQ(m.Bottom, 11 + 488);
  EXPECT_EQ(m.FieldOrgX, 21);
  EXPECT_EQ(m.FieldEndX, 21 + 976);
  EXPECT_DOUBLE_EQ(m.PicScale, m.Scale * 160);
  EXPECT_DOUBLE_EQ(m.LayerOfsX, 16000 * m.Scale);
  // The result also lands in the global mapping, not only in the one passed in.
  EXPECT_EQ(gViewMapping.Left, 21);
}

TEST(CalcViewMapping, CentresBelowOneHundredAndCutsTheFieldAbove) {
  TViewMapping half;
  CalcViewMapping(half, Window(50));
  // Below 100 % the right and bottom margins are not taken off: room 978 wide, and the field
  // is centred in it.
  const double fit = 978.0 / 6400000;
  // Half of 978 is 489 pixels wide, and the 489 left over are split, so Left is 21 + 244.
  EXPECT_DOUBLE_EQ(half.Scale, fit / 2);
  EXPECT_EQ(half.Right - half.Left, 489);
  EXPECT_EQ(half.Left, 21 + 489 / 2);

  TViewMapping twice;
  CalcViewMapping(twice, Window(200));
  EXPECT_EQ(twice.Left, 21);
  EXPECT_EQ(twice.Right, 997);  // cut to the client area
  // The field keeps its full width, 2 * 976, even though the visible part ends at 997.
  EXPECT_EQ(twice.FieldEndX, 21 + 1952);
}

TEST(CalcViewMapping, FitIgnoresTheScrollBarsAndTheZoom) {
  TMappingInput in = Window(300, true);
  // The client loses 17 pixels to a scroll bar that VScrollWidth gives back, so the room is 976
  // again and zoom 300 has no effect.
  in.Client.right -= 17;
  in.VScrollWidth = 17;
  TViewMapping m;
  CalcViewMapping(m, in);
  EXPECT_DOUBLE_EQ(m.Scale, 976.0 / 6400000);
}

TEST(CalcViewMapping, TheContourModesMapAFourMetreFieldAroundTheZero) {
  TMappingInput in = Window(100);
  in.ContourField = true;
  TViewMapping m;
  CalcViewMapping(m, in);
  EXPECT_EQ(m.WorkOrgX, CONTOUR_FIELD_ORIGIN);
  const int centre = m.ToView(0, 0);
  // Work zero falls in the middle of the field; one pixel is allowed for rounding.
  EXPECT_NEAR(centre, (m.FieldOrgX + m.FieldEndX) / 2.0, 1);
  EXPECT_EQ(m.ToWork(0, m.Left), CONTOUR_FIELD_ORIGIN);
}

TEST(CalcViewMapping, AWorkpieceWithoutSizeMapsOnePixel) {
  TMappingInput in = Window(100);
  in.WorkpieceWidth = 0;
  TViewMapping m;
  CalcViewMapping(m, in);
  EXPECT_EQ(m.Scale, 0);
  EXPECT_EQ(m.Right - m.Left, 1);
  // With scale 0 the conversion back must not divide, and answers 0.
  EXPECT_EQ(m.ToWork(0, 500), 0);
}

TEST(MakeViewMargins, FollowsTheScreenResolution) {
  const TViewMargins m96 = MakeViewMargins(96, 96);
  EXPECT_EQ(m96.Left, 32);
  EXPECT_EQ(m96.Top, 16);
  EXPECT_EQ(m96.Right, 3);
  EXPECT_EQ(m96.Bottom, 3);
  // At a very low resolution the right margin is still 2 pixels.
  EXPECT_EQ(MakeViewMargins(10, 10).Right, 2);
}

}  // namespace
