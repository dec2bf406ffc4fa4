/*
 * Checks how the part of a vector path still to be worked is found and turned into polylines for
 * the view. VecRemainderStart turns a worked frame into the index of the first remaining point.
 * VecRemainderPolylines then maps the points from there on, leaves out figures beyond the visible
 * area, drops needless points and flattens curves.
 */
#include "views/render/vec_remainder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TVecPath VrPath(std::vector<std::pair<TPointF, uint8_t>> pts) {
  TVecPath p;
  // Points and types are parallel arrays, so each pair must add one entry to both.
  for (const auto& [pt, type] : pts) {
    p.points.push_back(pt);
    p.types.push_back(type);
  }
  return p;
}

constexpr uint8_t kVrS = kPathPointTypeStart, kVrL = kPathPointTypeLine, kVrB = kPathPointTypeBezier;

TEST(VecRemainder, StartsAfterTheWorkedFrame) {
  // Two figures: 0-1-2 and 3-4.
  const TVecPath p = VrPath({{{0, 0}, kVrS}, {{10, 0}, kVrL}, {{20, 0}, kVrL}, {{0, 10}, kVrS}, {{10, 10}, kVrL}});
  const struct {
    int frame, want;
  } cases[] = {
      {-1, -1},  // no frame
      {0, 1},    // from the line point 1, which point 2 continues
      {1, 3},    // point 2 ends its figure: the next figure
      {2, 3},
      {3, 3},    // limited to count - 2
      {9, 3},
  };
  // The path has five points, so the limit is 5 - 2 = 3: frame 9 still leaves the two points that
  // a line needs.
  for (const auto& c : cases) EXPECT_EQ(VecRemainderStart(p, c.frame).Index, c.want) << c.frame;
  EXPECT_EQ(VecRemainderStart(VrPath({{{0, 0}, kVrS}}), 0).Index, -1) << "one point";
}

TEST(VecRemainder, PolylinesMappedCulledAndMerged) {
  // Points 2 and 3 map to (45, 0) and (45, 0.2). The line from (25, 0) to (45, 0.2) misses (45, 0)
  // by less than 0.25, so point 2 is dropped.
  const TVecPath p = VrPath({{{0, 0}, kVrS}, {{10, 0}, kVrL}, {{20, 0}, kVrL}, {{20, 0.1f}, kVrL}, {{20, 10}, kVrL},
                           {{100, 100}, kVrS}, {{110, 100}, kVrL}});
  const TVecViewMap map{2, 5, 0};  // x 2 + 5
  std::vector<std::vector<TPointF>> out;
  VecRemainderPolylines(p, 0, map, 0, -10, 100, 100, out);
  ASSERT_EQ(out.size(), 1u) << "the second figure lies outside the area";
  const std::vector<TPointF> want = {{25, 0}, {45, 0.2f}, {45, 20}};
  EXPECT_EQ(out[0], want) << "a point that the line to the next one passes within a quarter pixel is not kept";

  // The result replaces what out held; appending would give three polylines here.
  VecRemainderPolylines(p, 0, map, 0, -10, 1000, 1000, out);
  EXPECT_EQ(out.size(), 2u);
  // Frame 9 is limited to index 7 - 2 = 5, the start of the second figure, and x 100 maps to 2 *
  // 100 + 5 = 205.
  VecRemainderPolylines(p, 9, map, 0, -10, 1000, 1000, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], (std::vector<TPointF>{{205, 200}, {225, 200}})) << "only the last figure is left";
}

TEST(VecRemainder, CurvesFlattenAndClosedFiguresReturn) {
  const TVecPath curve = VrPath({{{0, 0}, kVrS}, {{0, 30}, kVrB}, {{30, 30}, kVrB}, {{30, 0}, kVrB}});
  std::vector<std::vector<TPointF>> out;
  VecRemainderPolylines(curve, -1 + 0, {1, 0, 0}, -5, -5, 100, 100, out);
  ASSERT_EQ(out.size(), 0u) << "frame -1 draws nothing";
  // The doubled first point lets frame 0 start at point 1, with the whole curve still ahead.
  // Joining the curve's points directly would give only four.
  const TVecPath withLead = VrPath({{{0, 0}, kVrS}, {{0, 0}, kVrL}, {{0, 30}, kVrB}, {{30, 30}, kVrB}, {{30, 0}, kVrB}});
  VecRemainderPolylines(withLead, 0, {1, 0, 0}, -5, -5, 100, 100, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_GT(out[0].size(), 4u) << "flattened";
  EXPECT_EQ(out[0].back(), (TPointF{30, 0}));

  const TVecPath square =
      VrPath({{{0, 0}, kVrS}, {{10, 0}, kVrL}, {{10, 10}, kVrL}, {{0, 10}, static_cast<uint8_t>(kVrL | kPathPointTypeCloseSubpath)}});
  VecRemainderPolylines(square, -1 + 1, {1, 0, 0}, -5, -5, 100, 100, out);
  ASSERT_EQ(out.size(), 1u);
  const std::vector<TPointF> want = {{10, 0}, {10, 10}, {0, 10}, {10, 0}};
  EXPECT_EQ(out[0], want) << "closed back to where the drawn figure began";
  EXPECT_DOUBLE_EQ(VecRemainderPenWidth(50), 1.6);
  EXPECT_DOUBLE_EQ(VecRemainderPenWidth(300), 4.8);
}

}  // namespace
