/*
 * Checks the ring profile that MakeToolBody builds from the tip upwards, with shape fields in
 * thousandths of a millimetre and hundredths of a degree and results in millimetres. The expected
 * radii carry a 96 % factor on ring 1, ring 3 and the flat end discs, while ring 2 has its full
 * radius.
 */
#include "views/toolpath_3d/tool_body.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ToolBody, DefaultsStandFortyTwoMillimetresHigh) {
  const TToolBody b = MakeToolBody(TToolShape{}, false);
  // The ball up to the tangent ring gives 1 - sin 6° = 0.895, the cone (3 - cos 6°) / tan 6° =
  // 19.081 and the part above it 22, together 41.976.
  EXPECT_NEAR(b.Height, 41.98, 0.005);
  EXPECT_EQ(b.DiscRadius, 0.0);
  EXPECT_DOUBLE_EQ(b.TopLoopRadius, 3.0);
  EXPECT_DOUBLE_EQ(b.Rings.back().Z, b.Height);
  // Ring 1 (the tip) is drawn at 96 %, ring 2 at full radius.
  EXPECT_NEAR(b.Rings[0].Radius, 0.0, 1e-12);
  const double th = -M_PI / 2 + (M_PI / 2 - 6 * M_PI / 180) / 8;
  EXPECT_NEAR(b.Rings[1].Radius, std::cos(th), 1e-9);
}

TEST(ToolBody, NoBodyWithoutAToolOrWhileEngraving) {
  TToolShape none;
  none.Type = TOOL3D_NONE;
  for (const TToolBody& b : {MakeToolBody(none, false), MakeToolBody(TToolShape{}, true)}) {
    EXPECT_TRUE(b.Rings.empty());
    EXPECT_EQ(b.Height, 0.0);
  }
}

TEST(ToolBody, SteepConeWithSmallBallHasOneBallBand) {
  TToolShape s;
  s.Phi = 8900;
  s.R = 100;
  const TToolBody b = MakeToolBody(s, false);
  const double a = 89 * M_PI / 180;
  // Rings 1 and 2 are the ball; ring 2 is the tangent ring where the cone starts.
  EXPECT_NEAR(b.Rings[1].Radius, 0.1 * std::cos(a), 1e-12);
  EXPECT_NEAR(b.Rings[1].Z, 0.1 - 0.1 * std::sin(a), 1e-12);
  // d0 is the height from the cone's apex to the tangent ring, so the cone reaches radius 3 after
  // len = 0.0523 mm.
  const double c = std::tan(a), d0 = 0.1 * std::cos(a) / c;
  const double len = 3.0 / c - d0;
  // A cone band is at most as high as one side of a 16-sided polygon at the tangent ring: 0.0523 /
  // 0.000681 = 76.9, so 77 bands.
  const int n = static_cast<int>(std::ceil(len / (2 * 0.1 * std::cos(a) * std::sin(M_PI / 16))));
  EXPECT_NEAR(b.Rings[2].Radius, 0.96 * (d0 + len / n) * c, 1e-9);
  EXPECT_NEAR(b.Rings[2].Z, 0.1 - 0.1 * std::sin(a) + len / n, 1e-9);
}

TEST(ToolBody, FlatTipAndFlatEndHaveADisc) {
  TToolShape cone;
  cone.Type = TOOL3D_CONE;
  cone.RTip = 500;
  EXPECT_DOUBLE_EQ(MakeToolBody(cone, false).DiscRadius, 0.48);
  cone.RTip = 0;
  EXPECT_EQ(MakeToolBody(cone, false).DiscRadius, 0.0);
  TToolShape cyl;
  cyl.Type = TOOL3D_CYL;
  const TToolBody b = MakeToolBody(cyl, false);
  EXPECT_DOUBLE_EQ(b.DiscRadius, 2.88);
  EXPECT_DOUBLE_EQ(b.Height, 22.0);
  TToolShape ball;
  ball.Type = TOOL3D_CYL_BALL;
  EXPECT_DOUBLE_EQ(MakeToolBody(ball, false).Height, 25.0);
}

}  // namespace
