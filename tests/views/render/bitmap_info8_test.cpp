/*
 * Checks the header and palette of an 8-bit Windows bitmap byte by byte in a plain buffer, first
 * the fixed fields and then single colours for each mix of relief flag and grey ramp.
 */
#include "views/render/bitmap_info8.h"

#include <gtest/gtest.h>

#include <array>

#include "common/files/le_bytes.h"

namespace {

TEST(BitmapInfo8, HeaderAndColoursByFlag) {
  const TGrayRamp ramp = MakeGrayRamp();
  std::array<uint8_t, BITMAP_INFO8_SIZE> h{};
  FillBitmapInfo8(h.data(), 7, 3, 0.1, false, &ramp);
  EXPECT_EQ(GetLe32(h.data()), 40);
  EXPECT_EQ(GetLe32(h.data() + 4), 7);
  EXPECT_EQ(GetLe32(h.data() + 8), 3);
  // Planes and bits per pixel are 16-bit fields, so they are put together from two bytes, low one
  // first.
  EXPECT_EQ(h[12] | h[13] << 8, 1);
  EXPECT_EQ(h[14] | h[15] << 8, 8);
  EXPECT_EQ(GetLe32(h.data() + 16), 0);
  EXPECT_EQ(GetLe32(h.data() + 20), 21);
  // Resolution is in pixels per metre: 0.1 mm a pixel gives 10000.
  EXPECT_EQ(GetLe32(h.data() + 24), 10000);
  EXPECT_EQ(GetLe32(h.data() + 28), 10000);
  EXPECT_EQ(GetLe32(h.data() + 32), 0);
  EXPECT_EQ(GetLe32(h.data() + 36), 0);
  // The palette follows the 40 byte header, four bytes a colour in the order blue, green, red,
  // reserved. Relief colours therefore lean to red.
  const uint8_t* pal = h.data() + 40;
  const struct {
    bool relief;
    const TGrayRamp* ramp;
    int index;
    std::array<uint8_t, 4> want;
  } cases[] = {
      {false, &ramp, 1, {32, 32, 32, 0}},  {false, &ramp, 255, {254, 254, 254, 0}},
      {false, nullptr, 1, {1, 1, 1, 0}},   {false, nullptr, 200, {200, 200, 200, 0}},
      {true, &ramp, 128, {32, 32, 64, 0}}, {true, nullptr, 255, {0, 0, 255, 0}},
  };
  for (const auto& c : cases) {
    FillBitmapInfo8(h.data(), 7, 3, 0.1, c.relief, c.ramp);
    const uint8_t* e = pal + 4 * c.index;
    EXPECT_EQ((std::array<uint8_t, 4>{e[0], e[1], e[2], e[3]}), c.want)
        << c.relief << " " << c.index;
  }
}

}  // namespace
