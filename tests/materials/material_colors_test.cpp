/*
 * Tests the list of material colours and TMtColor, the state behind the controls that edit one
 * colour. Colour 0 stands for no colour, and row 0 is its "not defined" entry. TakeCode, TakeParts
 * and ChooseRow change the colour, while FollowRow brings the list row in line with it and tells
 * whether the row moved.
 */
#include "materials/list/material_colors.h"

#include <gtest/gtest.h>

namespace {

TEST(MaterialColors, PredefinedColoursAndTheirLookup) {
  EXPECT_EQ(GetMaterialColor(0), 0xFF000000u);
  EXPECT_EQ(GetMaterialColor(12), 0xFF000000u);
  EXPECT_EQ(GetMaterialColor(-1), 0xFF000000u);
  EXPECT_EQ(GetMaterialColor(7), 0xFFA03030u);
  EXPECT_EQ(FindMaterialColor(0xA03030), 7);
  EXPECT_EQ(FindMaterialColor(0xA03031), 0);
  EXPECT_EQ(FindMaterialColor(0x12FFC0D0), 10);  // alpha is no part of the colour
  EXPECT_EQ(FindMaterialColor(0), 0);
  for (int n = 1; n < MT_COLOR_ROWS; ++n) EXPECT_EQ(FindMaterialColor(GetMaterialColor(n)), n);
  EXPECT_EQ(MaterialColorName(0), "not defined");
  EXPECT_EQ(MaterialColorName(11), "olive");
}

TEST(MaterialColors, ControlsFollowTheColour) {
  TMtColor off(0);
  EXPECT_FALSE(off.Active());
  EXPECT_EQ(off.PartText(0), "");
  EXPECT_EQ(off.CodeText(), "");
  // 0x10, 0xFF and 0x08 are shown as 16, 255 and 8; the top byte 0x7F appears in no text.
  TMtColor on(0x7F10FF08);
  EXPECT_TRUE(on.Active());
  EXPECT_EQ(on.PartText(0), "16");
  EXPECT_EQ(on.PartText(1), "255");
  EXPECT_EQ(on.PartText(2), "8");
  EXPECT_EQ(on.CodeText(), "#10FF08");
  EXPECT_EQ(on.SwatchColor(), 0xFF10FF08u);
  // The row is -1 until the first FollowRow, so that call reports a change even when it lands on
  // row 0.
  EXPECT_EQ(on.Row(), -1);
  EXPECT_TRUE(on.FollowRow());
  EXPECT_EQ(on.Row(), 0);
  EXPECT_FALSE(on.FollowRow());
}

TEST(MaterialColors, TypedCodes) {
  struct TCase {
    const char* Text;
    bool Taken;
    uint32_t Color;  // afterwards, from 0x55A03030
  };
  // Spaces around the code and leading # signs are skipped. Zero, values above FFFFFF such as
  // 1000000, and text that is no plain hex number are refused, and the colour stays as it was.
  const TCase cases[] = {
      {" #00ff00 ", true, 0x5500FF00}, {"##0000FF", true, 0x550000FF},
      {"ffffff", true, 0x55FFFFFF},    {"#000000", false, 0x55A03030},
      {"#1000000", false, 0x55A03030}, {"#", false, 0x55A03030},
      {"  ", false, 0x55A03030},       {"green", false, 0x55A03030},
      {"#-1", false, 0x55A03030},
  };
  for (const TCase& c : cases) {
    TMtColor color(0x55A03030);
    color.FollowRow();
    EXPECT_EQ(color.TakeCode(c.Text), c.Taken) << c.Text;
    EXPECT_EQ(color.Color(), c.Color) << c.Text;
  }
  TMtColor green(0xFFA03030);
  green.FollowRow();
  ASSERT_TRUE(green.TakeCode(" #00ff00 "));
  EXPECT_EQ(green.CodeText(), "#00FF00");
  EXPECT_TRUE(green.FollowRow());
  EXPECT_EQ(green.Row(), 2);
  EXPECT_EQ(MaterialColorName(green.Row()), "green");
}

TEST(MaterialColors, TypedParts) {
  TMtColor color(0x11203040);
  EXPECT_TRUE(color.TakeParts("1", "2", "255"));
  EXPECT_EQ(color.Color(), 0x110102FFu);  // the alpha byte stays
  EXPECT_FALSE(color.TakeParts("1", "256", "3"));
  EXPECT_FALSE(color.TakeParts("1", "", "3"));
  EXPECT_FALSE(color.TakeParts("-1", "2", "3"));
  EXPECT_EQ(color.Color(), 0x110102FFu);
  // Leaving a field gives back its proper text: 300 and x fall back to the stored 1 and 2, while
  // the leading number of " 17abc" is kept.
  EXPECT_EQ(color.LeavePart(0, "300"), "1");
  EXPECT_EQ(color.LeavePart(1, "x"), "2");
  EXPECT_EQ(color.LeavePart(2, " 17abc"), "17");
}

TEST(MaterialColors, ListRowsAndTheActiveSwitch) {
  TMtColor color(0x00A03030);
  color.FollowRow();
  ASSERT_EQ(color.Row(), 7);
  EXPECT_FALSE(color.ChooseRow(0));  // "not defined" cannot be chosen
  EXPECT_EQ(color.Row(), 7);
  EXPECT_TRUE(color.ChooseRow(3));
  EXPECT_EQ(color.Row(), 3);
  EXPECT_EQ(color.Color(), 0xFF0000FFu);

  // Switching off makes the result 0 but keeps the colour, so switching on again brings it back.
  color.ToggleActive();
  EXPECT_EQ(color.Result(), 0u);
  color.ToggleActive();
  EXPECT_EQ(color.Result(), 0xFF0000FFu);

  TMtColor none(0);
  // Choosing a row also switches an inactive colour on.
  EXPECT_TRUE(none.ChooseRow(8));
  EXPECT_TRUE(none.Active());
  EXPECT_EQ(none.Result(), 0xFFFFA000u);
}

}  // namespace
