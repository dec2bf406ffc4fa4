/*
 * Pins down the values the screen colours must have: the grey ramp, the overlay's and the grey
 * colour table, and the value a relief pixel gets from its mask. Each test compares a few chosen
 * entries, mostly at the borders where a rule changes.
 */
#include "views/render/screen_palette.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ScreenColours, RampLiftsTheDarkLevelsAndKeepsBlack) {
  const TGrayRamp ramp = MakeGrayRamp();
  const struct {
    int index, want;
  } cases[] = {{0, 0}, {1, 32}, {2, 33}, {128, 143}, {254, 253}, {255, 254}};
  for (const auto& c : cases) EXPECT_EQ(ramp[static_cast<size_t>(c.index)], c.want) << c.index;
  // The ramp must not fall, or a brighter value would show darker than its neighbour. The loop
  // begins at 2 because it compares with the entry before.
  for (size_t i = 2; i < 256; ++i) EXPECT_GE(ramp[i], ramp[i - 1]) << i;
}

TEST(ScreenColours, OverlayTableShowsTheToneGroups) {
  const TColorTable t = MakeOverlayColorTable(false);
  EXPECT_EQ(t.Flags, COLOR_TABLE_HAS_ALPHA);
  EXPECT_EQ(t.Count, 256u);
  // Entry 0 is transparent and the low greys are doubled, 127 giving 254. From 128 white comes in
  // fours of rising alpha, 0x40, 0x70, 0xA0 and opaque; 244 still begins such a four, 248 is
  // opaque already.
  const struct {
    size_t index;
    uint32_t want;
  } cases[] = {{0, 0u},
               {1, 0xFF020202u},
               {127, 0xFFFEFEFEu},
               {128, 0x40FFFFFFu},
               {129, 0x70FFFFFFu},
               {130, 0xA0FFFFFFu},
               {131, 0xFFFFFFFFu},
               {247, 0xFFFFFFFFu},
               {244, 0x40FFFFFFu},
               {248, 0xFFFFFFFFu},
               {255, 0xFFFFFFFFu}};
  for (const auto& c : cases) EXPECT_EQ(t.Entries[c.index], c.want) << c.index;
  const TColorTable overlap = MakeOverlayColorTable(true);
  // Overlap changes entry 255 and leaves 254 white.
  EXPECT_EQ(overlap.Entries[255], 0xFFFF4AFFu);
  EXPECT_EQ(overlap.Entries[254], 0xFFFFFFFFu);
}

TEST(ScreenColours, GreyTableIsOpaqueGreys) {
  const TColorTable t = MakeGrayColorTable();
  EXPECT_EQ(t.Flags, COLOR_TABLE_GRAY_SCALE);
  EXPECT_EQ(t.Entries[0], 0xFF000000u);
  EXPECT_EQ(t.Entries[128], 0xFF808080u);
  EXPECT_EQ(t.Entries[255], 0xFFFFFFFFu);
}

TEST(ScreenColours, ReliefScreenValueMarksVoidsAndTheAlphaMask) {
  // Values are halved and held at 126. Mask bit 0 gives 255 whatever the value; bit 7 adds 128,
  // but just with alpha on: 100 becomes 50 + 128 = 178. The highest such value is 254, so 255
  // stays the mark of bit 0.
  const struct {
    int value, mask;
    bool alpha;
    int want;
  } cases[] = {
      {100, 0, false, 50},  {253, 0, false, 126},   {254, 0, false, 126},   {255, 0, false, 126},
      {100, 1, false, 255}, {100, 0x81, true, 255}, {100, 0x80, true, 178}, {100, 0x80, false, 50},
      {0, 0x80, true, 128}, {255, 0x80, true, 254},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        ReliefScreenValue(static_cast<uint8_t>(c.value), static_cast<uint8_t>(c.mask), c.alpha),
        c.want)
        << c.value << " mask " << c.mask << " alpha " << c.alpha;
}

}  // namespace
