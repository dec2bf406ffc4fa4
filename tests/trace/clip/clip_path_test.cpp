// A path cut to an outline: lines and Beziers kept inside, cut exactly at the outline's edges,
// joined into figures where their ends meet.

#include <gtest/gtest.h>

#include <vector>

#include "document/seams/path_clip_services.h"
#include "trace/clip/clip_path.h"
#include "trace/clip/path_buf.h"
#include "trace/clip/clip_test_paths.h"

namespace {

// A 10 x 10 mm square from the origin (the rectangle in 1/16000 mm).
TPathBuf Square() { return TPathBuf(TRect{0, 0, 160000, 160000}, 0); }

// Path points are in 1/1000 mm while the rectangle is in 1/16000 mm, so the edge at 160000 lies at
// 10000 in path units. Type 0 starts a figure, 1 is a line to the point, and 3 marks the points of
// a Bezier. The line from (5000, 2500) to (15000, 7500) reaches x = 10000 halfway, at y = 5000.
TEST(ClipPath, LinesKeepTheirPartsInsideCutAtTheEdges) {
  struct TCase {
    const char* What;
    TVecPath In;
    // PATH_CLIP_CUT is also the result when the whole path is kept. PATH_CLIP_NOTHING means a path
    // with no part left, PATH_CLIP_NO_PATH an input too short to be a path.
    int Result;
    TVecPath Want;
  };
  const TCase cases[] = {
      {"a line wholly inside is one line",
       MakePath({{1000, 1000}, {9000, 2000}}, {0, 1}), PATH_CLIP_CUT,
       MakePath({{1000, 1000}, {9000, 2000}}, {0, 1})},
      {"two inside lines end to end stay one figure",
       MakePath({{1000, 1000}, {5000, 1000}, {5000, 5000}}, {0, 1, 1}), PATH_CLIP_CUT,
       MakePath({{1000, 1000}, {5000, 1000}, {5000, 5000}}, {0, 1, 1})},
      {"a line crossing the outline twice keeps its middle",
       MakePath({{-5000, 5000}, {15000, 5000}}, {0, 1}), PATH_CLIP_CUT,
       MakePath({{0, 5000}, {10000, 5000}}, {0, 1})},
      {"a line leaving the outline is cut where it leaves",
       MakePath({{5000, 2500}, {15000, 7500}}, {0, 1}), PATH_CLIP_CUT,
       MakePath({{5000, 2500}, {10000, 5000}}, {0, 1})},
      {"separate figures stay separate",
       MakePath({{1000, 1000}, {2000, 1000}, {5000, 5000}, {6000, 5000}}, {0, 1, 0, 1}),
       PATH_CLIP_CUT,
       MakePath({{1000, 1000}, {2000, 1000}, {5000, 5000}, {6000, 5000}}, {0, 1, 0, 1})},
      {"a figure leaving and coming back in is two",
       MakePath({{5000, 5000}, {15000, 5000}, {15000, 8000}, {5000, 8000}}, {0, 1, 1, 1}),
       PATH_CLIP_CUT,
       MakePath({{5000, 5000}, {10000, 5000}, {10000, 8000}, {5000, 8000}}, {0, 1, 0, 1})},
      {"a line outside gives nothing", MakePath({{20000, 1000}, {30000, 1000}}, {0, 1}),
       PATH_CLIP_NOTHING, TVecPath{}},
      {"a single point inside is nothing", MakePath({{5000, 5000}, {5000, 5000}}, {0, 1}),
       PATH_CLIP_NOTHING, TVecPath{}},
      {"a single point is no path", MakePath({{5000, 5000}}, {0}), PATH_CLIP_NO_PATH, TVecPath{}},
  };
  const TPathBuf square = Square();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The output starts with a stray point, so the cases that want an empty path also prove that
    // old contents are cleared.
    TVecPath out = MakePath({{1, 2}}, {0});
    EXPECT_EQ(ClipVecPathByOutline(c.In, out, square), c.Result);
    EXPECT_EQ(out, c.Want);
  }
}

// The offset is in path units: the square from 0 to 10000 moves to x from -2000 to 8000 and y from
// 1000 to 11000. The line at y = 5000 still crosses both sides, so its cut ends show the shift in
// x.
TEST(ClipPath, TheOutlinesOffsetPlacesItAmongThePathsPoints) {
  TPathBuf square = Square();
  square.Offset = {-2000, 1000};
  TVecPath out;
  ASSERT_EQ(ClipVecPathByOutline(MakePath({{-5000, 5000}, {15000, 5000}}, {0, 1}), out, square),
            PATH_CLIP_CUT);
  EXPECT_EQ(out, MakePath({{-2000, 5000}, {8000, 5000}}, {0, 1}));
}

// A crossed curve is split at the crossing: x = 4000 + 12000 t meets 10000 at t = 0.5, and the
// first half gets its own control points. A curve that meets no edge is kept or dropped whole by
// its points at t = 0.25, 0.5 and 0.75 against the mask. In the kept case x is about 1030, 927 and
// 646 there, in the dropped one about 942, 1014 and 1041, with the mask ending at 1000 and the
// outline at 16800 / 16 = 1050.
TEST(ClipPath, BeziersAreCutAtTheirCrossingsOrDecidedWhole) {
  // 10.5 mm wide: the mask's last column (10 to 10.5 mm) lies out, since its centre lies on the
  // edge. Curves between 10 and 10.5 mm are inside the outline but outside its mask.
  const TPathBuf narrow(TRect{0, 0, 16800, 160000}, 0);
  struct TCase {
    const char* What;
    // A reference, so both outlines are declared before the table and must outlive it.
    const TPathBuf& Outline;
    TVecPath In;
    int Result;
    TVecPath Want;
  };
  const TPathBuf square = Square();
  const TCase cases[] = {
      {"a curve crossing an edge keeps its part inside",
       square, MakePath({{4000, 5000}, {8000, 5000}, {12000, 5000}, {16000, 5000}}, {0, 3, 3, 3}),
       PATH_CLIP_CUT,
       MakePath({{4000, 5000}, {6000, 5000}, {8000, 5000}, {10000, 5000}}, {0, 3, 3, 3})},
      {"inside at t = 0.75 and at t = 0.5, outside at t = 0.25: kept whole",
       narrow,
       MakePath({{1045, 1000}, {1045, 2000}, {1045, 3000}, {100, 4000}}, {0, 3, 3, 3}),
       PATH_CLIP_CUT,
       MakePath({{1045, 1000}, {1045, 2000}, {1045, 3000}, {100, 4000}}, {0, 3, 3, 3})},
      {"inside at t = 0.25 only, outside at t = 0.5: dropped",
       narrow,
       MakePath({{800, 1000}, {1045, 2000}, {1045, 3000}, {1045, 4000}}, {0, 3, 3, 3}),
       PATH_CLIP_NOTHING, TVecPath{}},
      {"a line and a curve joined stay one figure",
       square,
       MakePath({{1000, 1000}, {2000, 1000}, {3000, 2000}, {3000, 3000}, {2000, 4000}},
            {0, 1, 3, 3, 3}),
       PATH_CLIP_CUT,
       MakePath({{1000, 1000}, {2000, 1000}, {3000, 2000}, {3000, 3000}, {2000, 4000}},
            {0, 1, 3, 3, 3})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TVecPath out;
    EXPECT_EQ(ClipVecPathByOutline(c.In, out, c.Outline), c.Result);
    EXPECT_EQ(out, c.Want);
  }
}

TEST(ClipPath, ACurveCrossingTwiceKeepsItsMiddleOnTheCurve) {
  // x = -3000 + 24000 t along y = 5000: in at t = 1/8, out at t = 13/24.
  const TVecPath in = MakePath({{-3000, 5000}, {5000, 5000}, {13000, 5000}, {21000, 5000}}, {0, 3, 3, 3});
  TVecPath out;
  ASSERT_EQ(ClipVecPathByOutline(in, out, Square()), PATH_CLIP_CUT);
  // Stops here on a wrong count, since the loop below indexes four points.
  ASSERT_EQ(out.points.size(), 4u);
  EXPECT_EQ(out.types, (std::vector<uint8_t>{0, 3, 3, 3}));
  // The input's control points are evenly spaced on a straight line, so those of any part of it
  // are too: thirds of the way from 0 to 10000.
  const float want[4] = {0, 10000.0f / 3, 20000.0f / 3, 10000};
  for (size_t i = 0; i < 4; ++i) {
    // The cut at t = 13/24 has no exact binary value, so x gets a tolerance. y is 5000 at every
    // control point and has to come out exactly.
    EXPECT_NEAR(out.points[i].x, want[i], 0.01) << i;
    EXPECT_EQ(out.points[i].y, 5000) << i;
  }
}

// The same edges cut the line, but the parts on the other side of them are kept. The removed
// middle leaves two figures, so the second starts with type 0 again and no line bridges the
// square.
TEST(ClipPath, TheInvertedOutlineKeepsWhatLiesOutside) {
  const TPathBuf outside(TRect{0, 0, 160000, 160000}, PATH_BUF_INVERTED);
  TVecPath out;
  ASSERT_EQ(ClipVecPathByOutline(MakePath({{-5000, 5000}, {15000, 5000}}, {0, 1}), out, outside),
            PATH_CLIP_CUT);
  EXPECT_EQ(out, MakePath({{-5000, 5000}, {0, 5000}, {10000, 5000}, {15000, 5000}}, {0, 1, 0, 1}));
}

// Only the last part of the key differs here, the first two being equal. Equal keys give 1 and not
// 0, so the result tells whether the first key sorts before the second and cannot serve as a test
// for equality.
TEST(ClipPath, CrossingKeysSortAscending) {
  EXPECT_EQ(CompareCrossingKey({0, 0, 1}, {0, 0, 2}), -1);
  EXPECT_EQ(CompareCrossingKey({0, 0, 2}, {0, 0, 1}), 1);
  EXPECT_EQ(CompareCrossingKey({0, 0, 1}, {0, 0, 1}), 1);
}

}  // namespace
