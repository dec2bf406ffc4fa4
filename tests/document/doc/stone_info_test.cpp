/*
 * Checks that a stone record keeps its values on the way to the state file's record and back, and
 * into a layout context. One contour stone, its fields all different, feeds both tests, so that a
 * dropped or swapped field shows.
 */
#include <gtest/gtest.h>

#include "common/config/ini_state.h"
#include "document/doc/stone_info.h"
#include "document/layouts/layout_writer.h"

namespace {

TStoneInfo Contour() {
  TStoneInfo s;
  s.Shape = STONE_CONTOUR;
  s.ZeroKind = -1;
  s.ZeroX = 160;
  s.ZeroY = -320;
  s.Width = 1600000;
  s.Height = 3200000;
  s.ContourPath = "/home/u/plate.eps";
  return s;
}

TEST(StoneInfo, ResetGivesTheDefaultRectangleAsEveryRecordHasIt) {
  TStoneInfo s = Contour();
  s.Reset();
  EXPECT_EQ(s, TStoneInfo());
  EXPECT_EQ(StoneFromIni(TIniStone()), s);
  TLayoutContext fresh, filled;
  // Filling from a reset stone must leave the values an untouched context starts with.
  FillLayoutStone(s, filled);
  EXPECT_EQ(filled.StoneWidth, fresh.StoneWidth);
  EXPECT_EQ(filled.StoneHeight, fresh.StoneHeight);
  EXPECT_EQ(filled.StoneShape, fresh.StoneShape);
}

TEST(StoneInfo, StateFileAndLayoutCarryEveryField) {
  const TStoneInfo s = Contour();
  const TIniStone ini = StoneToIni(s);
  EXPECT_EQ(ini.Kind, 2);
  // Param carries ZeroKind, whose -1 has to keep its sign.
  EXPECT_EQ(ini.Param, -1);
  EXPECT_EQ(ini.Value1, 160);
  EXPECT_EQ(ini.Value2, -320);
  EXPECT_EQ(ini.Width, 1600000);
  EXPECT_EQ(ini.Height, 3200000);
  EXPECT_EQ(ini.Contour, "/home/u/plate.eps");
  EXPECT_EQ(StoneFromIni(ini), s);

  TLayoutContext c;
  FillLayoutStone(s, c);
  EXPECT_EQ(c.StoneShape, 2);
  EXPECT_EQ(c.ZeroKind, -1);
  EXPECT_EQ(c.ZeroX, 160);
  EXPECT_EQ(c.ZeroY, -320);
  EXPECT_EQ(c.StoneWidth, 1600000);
  EXPECT_EQ(c.StoneHeight, 3200000);
  EXPECT_EQ(c.ContourPath, "/home/u/plate.eps");
}

}  // namespace
