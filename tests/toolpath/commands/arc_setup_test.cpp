#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "common/math/arc_geometry.h"
#include "toolpath/commands/arc_setup.h"
#include "toolpath/commands/arc_shape.h"
#include "toolpath/model/step_divider.h"

namespace arc_setup_test {

// A turn: the start and end less the centre in micrometres, the way round, the steps.
struct TTurn {
  const char* Name;
  int Motion;
  int32_t Start[2], End[2];
  int64_t StepA, StepB;
};

struct TFigures {
  double R, A0, Sweep;
};

// The figures of an arc at its own place, worked out anew from its points the plain way.
TFigures PlainFigures(const TTurn& t, const int32_t centre[2], const TStepDiv& divA,
                      const TStepDiv& divB) {
  const int32_t start[2] = {centre[0] + t.Start[0], centre[1] + t.Start[1]};
  const int32_t end[2] = {centre[0] + t.End[0], centre[1] + t.End[1]};
  const int64_t sa = divA.Snap(int64_t{start[0]} * 16), sb = divB.Snap(int64_t{start[1]} * 16);
  const int64_t ca = divA.Snap(int64_t{centre[0]} * 16), cb = divB.Snap(int64_t{centre[1]} * 16);
  TFigures f;
  f.R = std::hypot(static_cast<double>(sa - ca), static_cast<double>(sb - cb));
  const double c0 = centre[0] * 16.0, c1 = centre[1] * 16.0;
  f.A0 = VecAngle2Pi(start[0] * 16.0 - c0, start[1] * 16.0 - c1);
  double a1 = VecAngle2Pi(end[0] * 16.0 - c0, end[1] * 16.0 - c1);
  if (t.Motion == 3) {
    if (a1 <= f.A0) a1 += 2 * std::numbers::pi;
  } else if (a1 >= f.A0) {
    a1 -= 2 * std::numbers::pi;
  }
  f.Sweep = a1 - f.A0;
  return f;
}

// The key ArcTo makes of the arc at its place.
TArcSetupKey KeyOf(const TTurn& t, const int32_t centre[2], const TStepDiv& divA,
                   const TStepDiv& divB) {
  const int64_t sa = divA.Snap((int64_t{centre[0]} + t.Start[0]) * 16);
  const int64_t sb = divB.Snap((int64_t{centre[1]} + t.Start[1]) * 16);
  const int64_t ca = divA.Snap(int64_t{centre[0]} * 16), cb = divB.Snap(int64_t{centre[1]} * 16);
  return {t.Start[0], t.Start[1], t.End[0], t.End[1],     sa - ca,
          sb - cb,    t.StepA,    t.StepB,  t.Motion == 3};
}

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// Quarter turns both ways from each side, other radii, a full circle each way, an arc shorter
// than a step, points of whole inches and of inch fractions, steps apart and fine.
const TTurn kTurns[] = {
    {"QuarterCw", 2, {-2000, 0}, {0, 2000}, 200, 100},
    {"QuarterCcw", 3, {-2000, 0}, {0, -2000}, 200, 100},
    {"QuarterCwLeft", 2, {2000, 0}, {0, -2000}, 200, 100},
    {"QuarterCcwLeft", 3, {2000, 0}, {0, 2000}, 200, 100},
    {"Radius7", 3, {-7, 0}, {0, 7}, 200, 100},
    {"RadiusMetre", 2, {-1000000, 0}, {707107, 707107}, 200, 100},
    {"SlantCw", 2, {-1500, 1500}, {1200, -1700}, 37, 91},
    {"CircleCw", 2, {-2500, 1000}, {-2500, 1000}, 200, 100},
    {"CircleCcw", 3, {0, -3000}, {0, -3000}, 200, 100},
    {"ShorterThanAStep", 3, {-5000, 0}, {-5000, 1}, 200, 100},
    {"Inch", 2, {-25400, 0}, {0, 25400}, 200, 100},
    {"InchFraction", 3, {-1999, 1000}, {1588, -1588}, 200, 100},
    {"StepsApart", 2, {-2000, 0}, {0, 2000}, 25, 16000},
    {"Fine", 3, {-2000, 0}, {0, -2000}, 1, 1},
};

// Centres on both sides of zero, off every grid, far out and at inch places.
const int32_t kCentres[][2] = {{0, 0},           {2000, 0},        {-5003, 7001},
                               {123457, -98765}, {-1999999, 1999}, {76200, 17780},
                               {76201, -17781},  {-4013, -2007},   {1000000000, -1000000000}};

TEST(ArcSetup, RepeatedTurnsTakeTheFiguresOfTheirOwnPoints) {
  // Every turn at every centre, the turns interleaved so that the kept ones come and go.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& centre : kCentres) {
      for (const TTurn& t : kTurns) {
        TStepDiv divA, divB;
        divA.Set(t.StepA);
        divB.Set(t.StepB);
        const TFigures plain = PlainFigures(t, centre, divA, divB);
        const TArcSetup& got = ArcSetupOf(KeyOf(t, centre, divA, divB));
        SCOPED_TRACE(testing::Message() << t.Name << " at " << centre[0] << ", " << centre[1]);
        EXPECT_EQ(Bits(got.R), Bits(plain.R));
        EXPECT_EQ(Bits(got.A0), Bits(plain.A0));
        EXPECT_EQ(Bits(got.Sweep), Bits(plain.Sweep));
      }
    }
  }
}

TEST(ArcSetup, KeptShapeIsTheOneTheShapesHold) {
  // More radii than the thread keeps shapes or setups, each asked twice apart: a setup whose
  // shape was made over since asks again and answers what ArcShapeOf answers.
  TStepDiv divA, divB;
  divA.Set(200);
  divB.Set(100);
  const int32_t centre[2] = {-3001, 4002};
  int shapes = 0;
  for (int pass = 0; pass < 3; ++pass) {
    for (int32_t radius = 1000; radius < 1000 + 40 * 97; radius += 97) {
      const TTurn t{"Radius", 2, {-radius, 0}, {0, radius}, 200, 100};
      TArcSetup& setup = ArcSetupOf(KeyOf(t, centre, divA, divB));
      TArcShape* const kept = ShapeOfSetup(setup, divA, divB);
      const TFigures plain = PlainFigures(t, centre, divA, divB);
      TArcShape* const fresh = ArcShapeOf(divA, divB, plain.R, plain.Sweep, plain.A0);
      ASSERT_EQ(kept, fresh) << "radius " << radius << " pass " << pass;
      shapes += kept != nullptr;
      EXPECT_EQ(ShapeOfSetup(setup, divA, divB), kept);
    }
  }
  // Most of these radii have a shape kept: the test holds the kept path, not only the none.
  EXPECT_GT(shapes, 100);
}

TEST(ArcSetup, NoShapeStaysNone) {
  // An arc of too many chords for a kept shape: none, asked once or again.
  TStepDiv fine;
  fine.Set(1);
  const TTurn t{"Large", 3, {-60000000, 0}, {-60000000, 0}, 1, 1};
  const int32_t centre[2] = {1, 1};
  for (int i = 0; i < 2; ++i) {
    TArcSetup& setup = ArcSetupOf(KeyOf(t, centre, fine, fine));
    EXPECT_EQ(ShapeOfSetup(setup, fine, fine), nullptr);
  }
}

}  // namespace arc_setup_test
