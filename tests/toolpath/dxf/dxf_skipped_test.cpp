// Ellipses, and what a drawing holds that cannot be cut: left out and named with its count.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "toolpath/dxf/dxf_test_env.h"
#include "toolpath/model/toolpath.h"

namespace {

using DxfSkipped = TDxfReadTest;

// Checks how the DXF reader treats ellipses and entities it leaves out. Each test builds a drawing
// as group code and value pairs, turns it into text and passes it to the fixture's Read, which
// fills Records with the geometry kept and Report with what was skipped. The helper here supplies
// an ellipse whose start and end parameters vary, so the same shape serves as a whole turn and as
// input with a group removed.
TDxfPairs EllipsePairs(const std::string& start, const std::string& end) {
  // The half axis (0, 20) points along Y and the ratio 0.5 makes the other one 10, so around the
  // centre (100, 50) the box runs from 90 to 110 in X and from 30 to 70 in Y.
  return {{0, "ELLIPSE"}, {10, "100"}, {20, "50"}, {30, "0"}, {11, "0"},
          {21, "20"},     {31, "0"},   {40, "0.5"}, {41, start}, {42, end}};
}

TEST_F(DxfSkipped, AWholeEllipseIsFourBezierSegmentsWithinItsBox) {
  ASSERT_EQ(0, Read(DxfEntities(EllipsePairs("0", "6.283185307179586"))));
  ASSERT_EQ(1u, Records.size());
  const TDxf& r = Records[0];
  EXPECT_EQ(DXF_F_BEZIER, r.Flags);
  // Four segments of four control points each; neighbours repeat their shared point.
  ASSERT_EQ(16u, r.Vertices.size());
  // The extremes are taken over control points, handles included. A quarter's handles lie on the
  // sides of the box, so they reach it without passing it.
  const auto [xMin, xMax] = std::minmax_element(
      r.Vertices.begin(), r.Vertices.end(), [](const TDxfVx& a, const TDxfVx& b) { return a.X < b.X; });
  const auto [yMin, yMax] = std::minmax_element(
      r.Vertices.begin(), r.Vertices.end(), [](const TDxfVx& a, const TDxfVx& b) { return a.Y < b.Y; });
  EXPECT_EQ(90000, xMin->X);
  EXPECT_EQ(110000, xMax->X);
  EXPECT_EQ(30000, yMin->Y);
  EXPECT_EQ(70000, yMax->Y);
  // It starts and ends at the end of its minor axis.
  EXPECT_EQ((std::array<int32_t, 2>{90000, 50000}), r.First);
  EXPECT_EQ(r.First, r.Last);
  EXPECT_TRUE(Report.Skipped.empty());
}

TEST_F(DxfSkipped, AnEllipseNeedsItsAxisAndRatio) {
  for (int drop : {4, 5, 7}) {  // 11, 21, 40
    TDxfPairs p = EllipsePairs("0", "6.283185307179586");
    // Read before the erase, after which this index holds the next group.
    const std::string group = std::to_string(p[static_cast<size_t>(drop)].first);
    p.erase(p.begin() + drop);
    // Clears the detail of the previous round, so that the one compared below comes from this
    // read.
    SetGErrLine(nullptr);
    EXPECT_EQ(GERR_NO_PARAM, Read(DxfEntities(p)));
    EXPECT_EQ(group, Detail());
  }
}

TEST_F(DxfSkipped, WhatCannotBeCutIsLeftOutAndCounted) {
  const TDxfPairs line{{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}};
  TDxfPairs pairs{{0, "SECTION"}, {2, "BLOCKS"},  {0, "BLOCK"},   {2, "*Model_Space"},
                  {0, "ENDBLK"},  {0, "BLOCK"},   {2, "bolt"},    {0, "CIRCLE"},
                  {10, "0"},      {20, "0"},      {40, "1"},      {0, "LINE"},
                  {10, "0"},      {20, "0"},      {11, "1"},      {21, "0"},
                  {0, "ENDBLK"},  {0, "ENDSEC"},  {0, "SECTION"}, {2, "ENTITIES"},
                  {0, "INSERT"},  {2, "bolt"},    {10, "5"},      {20, "5"},
                  {0, "TEXT"},    {1, "hello"},   {0, "INSERT"},  {2, "bolt"},
                  {0, "HATCH"},   {10, "0"},      {20, "0"},      {0, "LINE"},
                  {67, "1"},      {10, "0"},      {20, "0"},      {11, "1"},
                  {21, "0"},      {0, "VIEWPORT"}, {67, "1"},     {0, "ARC"},
                  {10, "0"},      {20, "0"},      {40, "1"},      {50, "0"},
                  {51, "90"},     {210, "0"},     {220, "1"},     {230, "0"}};
  // This line follows the tilted ARC and has no 67 or 210 groups of its own; values carried over
  // from earlier entities would get it skipped.
  pairs.insert(pairs.end(), line.begin(), line.end());
  // The first SPLINE has only fit points, the second has unequal weights 1 and 2, and the ELLIPSE
  // stops at half a turn.
  const TDxfPairs tail{
      {0, "SPLINE"},  {71, "3"},   {72, "0"},   {73, "0"},   {74, "2"},    {11, "0"},   {21, "0"},    {11, "5"},
      {21, "5"},      {0, "SPLINE"}, {71, "1"}, {72, "4"},   {73, "2"},    {40, "0"},
      {40, "0"},      {40, "1"},   {40, "1"},   {10, "0"},   {20, "0"},    {41, "1"},
      {10, "1"},      {20, "0"},   {41, "2"},   {0, "ELLIPSE"}, {10, "0"}, {20, "0"},
      {11, "2"},      {21, "0"},   {40, "0.5"}, {41, "0"},   {42, "3.14159"}, {0, "POLYLINE"},
      {70, "64"},     {0, "VERTEX"}, {10, "0"}, {20, "0"},   {0, "VERTEX"}, {10, "1"},
      {20, "0"},      {0, "SEQEND"}, {0, "TEXT"}, {0, "ENDSEC"}, {0, "EOF"}};
  pairs.insert(pairs.end(), tail.begin(), tail.end());
  ASSERT_EQ(0, Read(DxfText(pairs)));
  // Only the line in model space; the block's circle and line show only through its INSERTs.
  ASSERT_EQ(1u, Records.size());
  // Order matters in this comparison: names stand in order of first appearance, so the last TEXT
  // only raises its count to 2. The VIEWPORT is not listed.
  const std::vector<std::pair<std::string, int>> skipped{
      {"INSERT", 2},
      {"TEXT", 2},            {"HATCH", 1},
      {"LINE (paper space)", 1}, {"ARC (tilted plane)", 1},
      {"SPLINE (fit points)", 1}, {"SPLINE (rational)", 1},
      {"ELLIPSE (arc)", 1},   {"POLYLINE (mesh)", 1}};
  EXPECT_EQ(skipped, Report.Skipped);
}

TEST_F(DxfSkipped, EqualWeightsAndAWholeTurnFromAnyStartAreRead) {
  // 7.283185307179586 - 1 is 6.283185307179586, a full turn that does not start at 0.
  TDxfPairs pairs = EllipsePairs("1", "7.283185307179586");
  // Both weights are 2; equal weights cancel out, leaving the curve of an unweighted spline.
  const TDxfPairs spline{{0, "SPLINE"}, {71, "1"}, {72, "4"}, {73, "2"}, {40, "0"},
                         {40, "0"},     {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"},
                         {41, "2"},     {10, "1"}, {20, "0"}, {41, "2"}};
  pairs.insert(pairs.end(), spline.begin(), spline.end());
  ASSERT_EQ(0, Read(DxfEntities(pairs)));
  EXPECT_EQ(2u, Records.size());
  EXPECT_TRUE(Report.Skipped.empty());
}

}  // namespace
