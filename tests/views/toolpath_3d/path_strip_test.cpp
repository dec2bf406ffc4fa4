/*
 * Draws short synthetic paths through DrawPathStrip into a recording painter and inspects the
 * vertices that come out. Each move drawn contributes its start point, and the last point is sent
 * again to close the strip. Where the colour changes, the point is sent once in the old colour and
 * once in the new, so the first alpha at an X belongs to the segment that ends there and the last
 * to the one that starts there.
 */
#include "views/toolpath_3d/path_strip.h"

#include <gtest/gtest.h>

#include "support/recording_painter.h"
#include "support/vector_path_source.h"

namespace {

// Commands 0..n-1 along X, one millimetre apart, each on its own line.
TVectorPathSource StripLine(int n) {
  TVectorPathSource s;
  // Source coordinates are thousandths of a millimetre and painted ones millimetres, so command i
  // shows up at X = i.
  for (int i = 0; i < n; ++i) s.AddMove(i * 1000, 0, 0, i, false);
  return s;
}

TPathStripArgs StripArgs(int to) {
  TPathStripArgs a;
  a.To = to;
  a.Fade = {30, 40, 80, false};
  return a;
}

// The alpha of the vertex at x (the last one sent there).
float AlphaAt(const TRecordedPrim& p, double x, bool last) {
  // No alpha is -1, so a missing vertex fails the comparison. The exact match on X works because
  // the tests use whole millimetres.
  float a = -1;
  for (const TRecordedVertex& v : p.Vertices) {
    if (v.X == x) {
      a = v.Color.A;
      if (!last) break;
    }
  }
  return a;
}

TEST(PathStrip, MilledPartFadedUpToTheCurrentCommand) {
  TVectorPathSource src = StripLine(6);
  TRecordingPainter p;
  TPathStripArgs a = StripArgs(6);
  a.DoneUpTo = 2;
  ASSERT_TRUE(DrawPathStrip(src, p, a));
  ASSERT_EQ(p.Prims.size(), 1u);
  const TRecordedPrim& strip = p.Prims[0];
  EXPECT_EQ(strip.Prim, EScenePrim::LineStrip);
  // Commands 0..2 milled, 3..5 not: the colour changes at command 3, sent twice there.
  EXPECT_NEAR(AlphaAt(strip, 1, true), 0.12f, 1e-6);
  EXPECT_NEAR(AlphaAt(strip, 3, false), 0.12f, 1e-6);
  EXPECT_NEAR(AlphaAt(strip, 3, true), 0.3f, 1e-6);
  // 6 starts, the repeat at the change and the closing vertex.
  EXPECT_EQ(strip.Vertices.size(), 8u);
  EXPECT_DOUBLE_EQ(strip.Vertices.back().X, 5.0);
}

TEST(PathStrip, SpecialsDrawNothingAndRapidsTakeTheirColour) {
  TVectorPathSource src;
  src.AddMove(0, 0, 0, 0, true);
  src.AddSpecial(VCMD_SPINDLE_CW, 1);
  src.AddMove(1000, 0, 0, 1, false);
  src.AddMove(2000, 0, 0, 2, false);
  TRecordingPainter p;
  ASSERT_TRUE(DrawPathStrip(src, p, StripArgs(4)));
  const auto& v = p.Prims[0].Vertices;
  // Three move starts, the repeat at X 1 where rapid turns to feed, and the closing vertex; the
  // spindle command adds none.
  ASSERT_EQ(v.size(), 5u);
  EXPECT_FLOAT_EQ(v[0].Color.G, 1.0f);
  EXPECT_FLOAT_EQ(v[0].Color.B, 0.6f);
  EXPECT_FLOAT_EQ(v[1].Color.B, 0.6f);  // the rapid runs up to the next move
  EXPECT_FLOAT_EQ(v[2].Color.B, 1.0f);
}

TEST(PathStrip, DiveColourCoversTheSegmentFromItsCommand) {
  TVectorPathSource src = StripLine(5);
  src.Dives = {{2, 0x80000000u}};
  TRecordingPainter p;
  ASSERT_TRUE(DrawPathStrip(src, p, StripArgs(5)));
  const TRecordedPrim& s = p.Prims[0];
  EXPECT_FLOAT_EQ(AlphaAt(s, 2, true), 1.0f);   // enters the mark at command 2
  EXPECT_FLOAT_EQ(s.Vertices.back().Color.A, 0.3f);
  EXPECT_NEAR(AlphaAt(s, 3, false), 1.0f, 1e-6);  // the segment 2..3 in the dive colour
  EXPECT_NEAR(AlphaAt(s, 3, true), 0.3f, 1e-6);
}

TEST(PathStrip, DiveOnASpecialHoldsBackNoLaterDive) {
  TVectorPathSource src;
  src.AddMove(0, 0, 0, 0, false);
  src.AddSpecial(VCMD_SPINDLE_CW, 1);
  src.AddMove(2000, 0, 0, 2, false);
  src.AddMove(3000, 0, 0, 3, false);
  src.AddMove(4000, 0, 0, 4, false);
  // Command 1 is a special and draws no segment, so its mark has to be passed over for the one at
  // command 3 to be reached.
  src.Dives = {{1, 0u}, {3, 0u}};
  TRecordingPainter p;
  ASSERT_TRUE(DrawPathStrip(src, p, StripArgs(5)));
  EXPECT_FLOAT_EQ(AlphaAt(p.Prims[0], 3, true), 1.0f);
  EXPECT_FLOAT_EQ(p.Prims[0].Vertices[0].Color.A, 0.3f);
}

TEST(PathStrip, SelectionFadesTheRest) {
  TVectorPathSource src = StripLine(4);
  TRecordingPainter p;
  TPathStripArgs a = StripArgs(4);
  a.SelFirst = 1;
  a.SelLast = 2;
  ASSERT_TRUE(DrawPathStrip(src, p, a));
  const auto& v = p.Prims[0].Vertices;
  // Commands 0 and 3 lie outside 1..2 and get 0.3 × 0.7 = 0.21.
  EXPECT_NEAR(v.front().Color.A, 0.21f, 1e-6);
  EXPECT_FLOAT_EQ(AlphaAt(p.Prims[0], 1, true), 0.3f);
  EXPECT_FLOAT_EQ(AlphaAt(p.Prims[0], 2, true), 0.3f);
  EXPECT_NEAR(AlphaAt(p.Prims[0], 3, true), 0.21f, 1e-6);
}

TEST(PathStrip, StepSkipsCommands) {
  TVectorPathSource src = StripLine(9);
  TRecordingPainter p;
  TPathStripArgs a = StripArgs(9);
  a.Step = 4;
  ASSERT_TRUE(DrawPathStrip(src, p, a));
  const auto& v = p.Prims[0].Vertices;
  ASSERT_EQ(v.size(), 4u);  // 0, 4, 8 and the closing vertex
  EXPECT_DOUBLE_EQ(v[1].X, 4.0);
}

TEST(PathStrip, PendingClickEndsALongPassUnlessMoving) {
  TVectorPathSource src = StripLine(4100);
  TRecordingPainter p;
  p.Click = true;
  EXPECT_FALSE(DrawPathStrip(src, p, StripArgs(4100)));
  p.IsMoving = true;
  // The click is still pending here, yet the pass completes because IsMoving takes precedence.
  EXPECT_TRUE(DrawPathStrip(src, p, StripArgs(4100)));
}

TEST(PathStrip, DetailStepFromTheLastFullFrame) {
  // Standing still means step 1 however slow the last full frame was. While moving, 40 ms still
  // allows step 1, and 120 ms gives 4, more than the ratio 120 / 40 = 3.
  const struct {
    bool Moving;
    int Ms, Want;
  } cases[] = {{false, 500, 1}, {true, 0, 1}, {true, 40, 1}, {true, 41, 2}, {true, 120, 4}};
  for (const auto& c : cases) EXPECT_EQ(PathDetailStep(c.Moving, c.Ms), c.Want) << c.Ms;
}

}  // namespace
