// The workpiece zero of a drawing: each of the nine anchors goes to (0, 0); the middle of an odd
// extent is taken toward its minimum; any other anchor leaves the drawing where it is.

#include "toolpath/dxf/dxf_zero.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(DxfZero, EachAnchorGoesToTheOrigin) {
  TDxfBounds b;
  b.Extend(100, 200);
  b.Extend(1101, 2201);  // 1001 wide, 2001 high
  const struct {
    int Anchor;
    std::array<int32_t, 2> Shift;
  } cases[] = {
      {DXF_ZERO_LEFT_TOP, {-100, -2201}},
      {DXF_ZERO_LEFT_BOTTOM, {-100, -200}},
      {DXF_ZERO_RIGHT_TOP, {-1101, -2201}},
      {DXF_ZERO_RIGHT_BOTTOM, {-1101, -200}},
      {DXF_ZERO_CENTRE, {-600, -1200}},
      {DXF_ZERO_CENTRE_TOP, {-600, -2201}},
      {DXF_ZERO_CENTRE_LEFT, {-100, -1200}},
      {DXF_ZERO_CENTRE_BOTTOM, {-600, -200}},
      {DXF_ZERO_CENTRE_RIGHT, {-1101, -1200}},
      {9, {0, 0}},
      {-1, {0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DxfZeroShift(c.Anchor, b), c.Shift) << "anchor " << c.Anchor;
  }
  EXPECT_EQ(DxfZeroShift(DXF_ZERO_CENTRE, TDxfBounds()), (std::array<int32_t, 2>{0, 0}));
}

}  // namespace
