// What the 2D view paints over the input contour: points through the view mapping, segments
// clipped to the client area, the crossing segment marked, and the squares with the current
// one marked.

#include "views/render/icont_overlay.h"

#include <gtest/gtest.h>

#include "trace/icont/icont_record.h"
#include "views/mapping/view_mapping.h"

namespace {

// 100 µm a pixel (1600 work units at 1/1600 pixel each), the first point at client (60, 60).
TViewMapping IContMapping() {
  TViewMapping m;
  m.Left = m.Top = 60;
  m.Scale = 1.0 / 1600;
  return m;
}

constexpr TViewPoint kClient{300, 200};

TICont Contour(std::vector<Txy> points, int cur) {
  TICont c;
  c.Points = std::move(points);
  c.Cur = cur;
  UpdateIContBounds(c);
  return c;
}

TEST(IContOverlay, PointsMapThroughTheViewLessTheScroll) {
  const TViewMapping m = IContMapping();
  EXPECT_EQ(IContToClient(m, {0, 0}, {0, 0}), (TViewPoint{60, 60}));
  EXPECT_EQ(IContToClient(m, {0, 0}, {10000, -5000}), (TViewPoint{160, 10}));
  EXPECT_EQ(IContToClient(m, {20, 5}, {10050, 0}), (TViewPoint{141, 55}));
}

TEST(IContOverlay, TheSquareIsThreePointsAtTheScreensResolutionAndAtLeastTwoPixels) {
  EXPECT_EQ(IContSquareSide(96), 4);
  EXPECT_EQ(IContSquareSide(144), 6);
  EXPECT_EQ(IContSquareSide(30), 2);
  EXPECT_EQ(IContSquareSide(0), 2);
}

TEST(IContOverlay, ASegmentCrossingAnEarlierOneIsMarkedAndTheContourCloses) {
  // Segment 2, from point 2 back across segment 0 to point 3, crosses it.
  const TICont c = Contour({{0, 0}, {10000, 0}, {10000, 5000}, {5000, -5000}}, 3);
  ASSERT_EQ(c.Cross, 2);
  const TIContOverlay o = MakeIContOverlay(c, IContMapping(), {0, 0}, kClient, 96);
  const std::vector<TIContSegment> want = {{{60, 60}, {160, 60}, false},
                                           {{160, 60}, {160, 110}, false},
                                           {{160, 110}, {110, 10}, true},
                                           {{110, 10}, {60, 60}, false}};
  EXPECT_EQ(o.Segments, want);
  ASSERT_EQ(o.Squares.size(), 4u);
  for (size_t i = 0; i < o.Squares.size(); ++i) EXPECT_EQ(o.Squares[i].Current, i == 3) << i;
  EXPECT_EQ(o.Squares[2].Centre, (TViewPoint{160, 110}));
}

TEST(IContOverlay, TheClosingSegmentIsMarkedWhenItIsTheCrossingOne) {
  // A bow tie: the way back to the first point crosses the diagonal.
  const TICont c = Contour({{0, 0}, {10000, 0}, {0, 5000}, {10000, 5000}}, 0);
  ASSERT_EQ(c.Cross, 3);
  const TIContOverlay o = MakeIContOverlay(c, IContMapping(), {0, 0}, kClient, 96);
  ASSERT_EQ(o.Segments.size(), 4u);
  EXPECT_FALSE(o.Segments[2].Crossing);
  EXPECT_TRUE(o.Segments[3].Crossing);
  EXPECT_TRUE(o.Squares[0].Current);
  const TICont open = Contour({{0, 0}, {10000, 0}}, 1);
  EXPECT_EQ(MakeIContOverlay(open, IContMapping(), {0, 0}, kClient, 96).Segments.size(), 1u)
      << "two points are not closed";
}

TEST(IContOverlay, SegmentsAreClippedToTheClientAreaAndTheFirstSquareShownOnlyInIt) {
  // The first point lies left of the client area, the third below it.
  const TICont c = Contour({{-10000, 0}, {10000, 0}, {10000, 30000}}, 1);
  const TIContOverlay o = MakeIContOverlay(c, IContMapping(), {0, 0}, kClient, 96);
  ASSERT_EQ(o.Segments.size(), 3u);
  EXPECT_EQ(o.Segments[0].A, (TViewPoint{-1, 60}));
  EXPECT_EQ(o.Segments[0].B, (TViewPoint{160, 60}));
  // Cut at the bottom edge: the crossing first, then the end inside.
  EXPECT_EQ(o.Segments[1].A, (TViewPoint{160, 200}));
  EXPECT_EQ(o.Segments[1].B, (TViewPoint{160, 60}));
  // The first point's square is left out; the later ones are drawn wherever they lie.
  ASSERT_EQ(o.Squares.size(), 2u);
  EXPECT_EQ(o.Squares[0].Centre, (TViewPoint{160, 60}));
  // Scrolled so far that nothing is left.
  const TIContOverlay gone = MakeIContOverlay(c, IContMapping(), {1000, 0}, kClient, 96);
  EXPECT_TRUE(gone.Segments.empty());
}

TEST(IContOverlay, TheFieldIsThe4000MmSquareFromTheMappingsOriginWithinTheClientArea) {
  TViewMapping m = IContMapping();
  m.WorkOrgX = m.WorkOrgY = CONTOUR_FIELD_ORIGIN;
  m.Scale = 1.0 / 640000;  // 100 pixels for the 4000 mm
  const TIContOverlay o = MakeIContOverlay(TICont(), m, {0, 0}, kClient, 96);
  EXPECT_EQ(o.Field, (TRect{60, 60, 160, 160}));
  EXPECT_TRUE(o.Segments.empty());
  EXPECT_TRUE(o.Squares.empty());
  const TIContOverlay scrolled = MakeIContOverlay(TICont(), m, {80, -100}, kClient, 96);
  EXPECT_EQ(scrolled.Field, (TRect{0, 160, 80, 200}));
}

}  // namespace
