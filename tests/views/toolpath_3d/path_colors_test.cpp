/*
 * Checks the colour and opacity chosen for a path segment from its state, and the colour of a dive
 * mark from the top bits of its word. The fade settings are percentages that multiply: a rapid
 * still to be milled gets 0.3 × 0.8 = 0.24, a milled one 0.24 × 0.4 = 0.096.
 */
#include "views/toolpath_3d/path_colors.h"

#include <gtest/gtest.h>

namespace {

struct TPathColorCase {
  bool Done, Rapid, Sel, HasSel, Inverted;
  TRgba Want;
};

// Base 30, done 40, upper 80.
const TPathColorCase kPathColorCases[] = {
    {false, false, false, false, false, {0.5f, 1, 1, 0.3f}},
    {false, true, false, false, false, {0.6f, 1, 0.6f, 0.24f}},
    {false, false, true, true, false, {0.9f, 0.9f, 0.6f, 0.3f}},
    {false, true, true, true, false, {0.9f, 1, 0.5f, 0.24f}},
    {true, false, false, false, false, {0.5f, 1, 1, 0.12f}},
    {true, true, false, false, false, {0.6f, 1, 0.6f, 0.096f}},
    {false, false, false, true, false, {0.5f, 1, 1, 0.21f}},
    // A milled move outside the selection takes the milled fade alone.
    {true, false, false, true, false, {0.5f, 1, 1, 0.12f}},
    // Inverted, the part still to mill is faded and the milled part is not.
    {false, false, false, false, true, {0.5f, 1, 1, 0.12f}},
    {true, false, false, false, true, {0.5f, 1, 1, 0.3f}},
};

TEST(PathColor, ColourAndAlphaByMoveState) {
  for (const TPathColorCase& c : kPathColorCases) {
    const TRgba got = PathColor({30, 40, 80, c.Inverted}, c.Done, c.Rapid, c.Sel, c.HasSel);
    EXPECT_FLOAT_EQ(got.R, c.Want.R);
    EXPECT_FLOAT_EQ(got.G, c.Want.G);
    EXPECT_FLOAT_EQ(got.B, c.Want.B);
    // Alpha is a product of fractions and gets a tolerance; the streamed flags tell which row
    // failed.
    EXPECT_NEAR(got.A, c.Want.A, 1e-6) << c.Done << c.Rapid << c.Sel << c.HasSel << c.Inverted;
  }
}

TEST(PathColor, DiveMarksByKindBits) {
  // Bit 30 decides before bit 31: 0xC0000000 has both set and gets the same colour as 0x40000000.
  // With neither set a third colour applies.
  const struct {
    uint32_t Bits;
    TRgba Want;
  } cases[] = {
      {0x40000000u, {1, 0.12f, 1, 1}},
      {0xC0000000u, {1, 0.12f, 1, 1}},
      {0x80000000u, {0.6f, 0.5f, 1, 1}},
      {0u, {1, 0.25f, 0, 1}},
  };
  for (const auto& c : cases) {
    const TRgba got = DiveMarkColor(c.Bits);
    EXPECT_FLOAT_EQ(got.R, c.Want.R);
    EXPECT_FLOAT_EQ(got.G, c.Want.G);
    EXPECT_FLOAT_EQ(got.B, c.Want.B);
    EXPECT_FLOAT_EQ(got.A, 1.0f);
  }
}

}  // namespace
