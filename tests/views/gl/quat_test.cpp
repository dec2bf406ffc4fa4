/*
 * Checks the quaternion helpers behind the camera: preset orientations, conversion to a matrix,
 * view angles read back from it, and interpolation. The expected matrices come from plain
 * trigonometry written here, so the quaternion code is not checked against itself. Angles of the
 * presets are in degrees and the matrix builders take radians.
 */
#include "views/gl/quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "views/gl/camera_presets.h"

namespace {

constexpr double kQuatTestRad = std::numbers::pi / 180.0;

using TRot3 = std::array<std::array<double, 3>, 3>;

TRot3 RotX(double a) {
  return {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}};
}
TRot3 RotY(double a) {
  return {{{std::cos(a), 0, std::sin(a)}, {0, 1, 0}, {-std::sin(a), 0, std::cos(a)}}};
}
TRot3 RotZ(double a) {
  return {{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}};
}
// The product a * b applies b first, so the rightmost factor is the first turn.
TRot3 Product(const TRot3& a, const TRot3& b) {
  TRot3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

// Each preset's orientation is the turn about X after the one about Z after the one about Y,
// checked against plain rotation matrices; the matrix is OpenGL's column order.
TEST(PresetOrientation, IsXThenZThenYOfThePresetAngles) {
  for (int preset = 0; preset < PRESET_COUNT; ++preset) {
    SCOPED_TRACE(preset);
    const std::array<double, 3> a = PresetAngles(preset);
    const TRot3 want = Product(Product(RotX(a[0] * kQuatTestRad), RotZ(a[2] * kQuatTestRad)),
                               RotY(a[1] * kQuatTestRad));
    // The nine rotation entries are read at col * 4 + row, whereas want is indexed row first;
    // swapping the two would compare with the inverse turn.
    const TMatrix4 m = QuatToMatrix(PresetQuat(preset));
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        EXPECT_NEAR(m[static_cast<size_t>(col * 4 + row)], want[row][col], 1e-12);
    EXPECT_EQ(m[15], 1.0);
  }
}

TEST(PresetOrientation, AnglesOfEachPreset) {
  const std::array<std::array<double, 3>, 7> want{{{-60, 0, 45},
                                                   {0, 0, 0},
                                                   {-90, 0, 90},
                                                   {90, 180, -90},
                                                   {-90, 0, 0},
                                                   {-270, 180, 0},
                                                   {0, 0, 0}}};
  for (int preset = 0; preset < 7; ++preset) EXPECT_EQ(PresetAngles(preset), want[static_cast<size_t>(preset)]);
  // An index outside the table yields zero angles.
  EXPECT_EQ(PresetAngles(-1), (std::array<double, 3>{0, 0, 0}));
  const TQuat top = PresetQuat(PRESET_TOP);
  EXPECT_NEAR(top[3], 1.0, 1e-15);
  // Preset 4 is -90 degrees about X, so x is sin(-45) and w, kept last, is cos(-45).
  const TQuat y = PresetQuat(4);
  EXPECT_NEAR(y[0], -std::sqrt(0.5), 1e-15);
  EXPECT_NEAR(y[3], std::sqrt(0.5), 1e-15);
}

// Its length is only about 0.0014, too short to give a direction, so the identity is expected
// rather than a normalised quarter turn.
TEST(QuatMatrix, ShortQuaternionHasNoRotationBlock) {
  const TMatrix4 m = QuatToMatrix({0.001, 0.0, 0.0, 0.001});
  EXPECT_EQ(m[0], 1.0);
  EXPECT_EQ(m[5], 1.0);
  EXPECT_EQ(m[10], 1.0);
  EXPECT_EQ(m[1], 0.0);
}

TEST(QuatMatrix, ViewAnglesWrapIntoAFullTurn) {
  struct TCase {
    TQuat Q;
    std::array<double, 3> Angles;
  };
  // Both the sine and cosine of 45 degrees, so each pair of h is a quarter turn. About X or Z it
  // reads back as 270, which is -90 wrapped, but about Y as 90.
  const double h = std::sqrt(0.5);
  const TCase cases[] = {
      {{0, 0, 0, 1}, {0, 0, 0}},
      {{0, 0, h, h}, {0, 0, 270}},
      {{h, 0, 0, h}, {270, 0, 0}},
      {{0, h, 0, h}, {0, 90, 0}},
  };
  for (const TCase& c : cases) {
    const std::array<double, 3> got = MatrixToViewAngles(QuatToMatrix(c.Q));
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.Angles[i], 1e-9) << i;
  }
}

TEST(QuatSlerp, EndsAndHalfway) {
  const TQuat a = PresetQuat(PRESET_TOP), b = PresetQuat(4);
  const TQuat start = QuatSlerp(a, b, 0.0), end = QuatSlerp(a, b, 1.0), mid = QuatSlerp(a, b, 0.5);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(start[i], a[i], 1e-12);
    EXPECT_NEAR(end[i], b[i], 1e-12);
  }
  // Halfway from no turn to -90 degrees about X is -45 degrees about X.
  EXPECT_NEAR(mid[0], -std::sin(std::numbers::pi / 8), 1e-12);
  EXPECT_NEAR(mid[3], std::cos(std::numbers::pi / 8), 1e-12);
  // The opposite sign of the same orientation still takes the short way.
  const TQuat negB{-b[0], -b[1], -b[2], -b[3]};
  const TQuat midNeg = QuatSlerp(a, negB, 0.5);
  // Only the size is compared, as q and -q are one orientation. The short way gives sin 22.5 =
  // 0.383; the long way would give sin 67.5 = 0.924.
  EXPECT_NEAR(std::fabs(midNeg[0]), std::sin(std::numbers::pi / 8), 1e-12);
}

}  // namespace
