// The Input contour panel's fields over the record: the point number picks the current point,
// X and Y move it; values that do not parse or lie out of range change nothing.

#include "trace/icont/icont_fields.h"

#include <gtest/gtest.h>

#include "trace/icont/icont_record.h"

namespace {

// Four points, the second current.
TICont FourPoints() {
  TICont c;
  c.Points = {{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}};
  c.Cur = 1;
  return c;
}

TEST(IContFields, ThePointNumberPicksAPointAndStepsStopAtTheEnds) {
  struct TCase {
    const char* Text;
    int Delta;
    int Cur;  // afterwards; 1 is where it started
  } const cases[] = {
      {"3", 0, 2},       {"4", 0, 3},       {"1", 0, 0},     {"2.6", 0, 2},
      {"0", 0, 1},       {"5", 0, 1},       {"-3", 0, 1},    {"abc", 0, 1},
      {"", 0, 1},        {"4x", 0, 3},      {"2", 1, 2},     {"4", 1, 3},
      {"1", -1, 0},      {"2", 10, 3},      {"2", -10, 0},   {"9", -1, 3},
      {"1e300", 0, 1},   {"-1e300", 10, 0}, {"nan", 0, 1},   {"abc", 1, 1},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::string("\"") + k.Text + "\" delta " + std::to_string(k.Delta));
    TICont c = FourPoints();
    EXPECT_EQ(ApplyIContPointNumber(c, k.Text, k.Delta), k.Cur);
    EXPECT_EQ(c.Cur, k.Cur);
  }
}

TEST(IContFields, WithoutPointsTheNumberChangesNothing) {
  TICont c;
  EXPECT_EQ(ApplyIContPointNumber(c, "1", 1), 0);
  EXPECT_EQ(c.Cur, 0);
}

TEST(IContFields, ACoordinateIsTakenWithin4000MmRoundedToMicrometres) {
  struct TCase {
    int Axis;
    double Mm;
    bool Taken;
    Txy Point;  // the current point afterwards
  } const cases[] = {
      {0, -4000, true, {-4000000, 0}},  {0, 4000, true, {4000000, 0}},
      {0, 4000.1, false, {10000, 0}},   {0, -4000.0001, false, {10000, 0}},
      {1, 12.3456, true, {10000, 12346}}, {1, -0.0004, true, {10000, 0}},
      {1, -4000.1, false, {10000, 0}},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.Axis) + ": " + std::to_string(k.Mm));
    TICont c = FourPoints();
    EXPECT_EQ(SetIContCoord(c, k.Axis, k.Mm), k.Taken);
    EXPECT_EQ(c.Points[1], k.Point);
    EXPECT_EQ(c.Points[0], (Txy{0, 0}));
  }
}

TEST(IContFields, ACoordinateNeedsACurrentPointAndANumber) {
  TICont none;
  EXPECT_FALSE(SetIContCoord(none, 0, 1));
  TICont c = FourPoints();
  c.Cur = 4;
  EXPECT_FALSE(SetIContCoord(c, 0, 1));
  double v = 7;
  EXPECT_FALSE(ParseIContNumber("x12", v));
  EXPECT_FALSE(ParseIContNumber("", v));
  EXPECT_TRUE(ParseIContNumber(" -4000", v));
  EXPECT_EQ(v, -4000);
}

}  // namespace
