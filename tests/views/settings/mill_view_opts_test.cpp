/*
 * Checks how the mill view's settings go from text to stored numbers and how they are copied
 * between option records. The parsers report failure by their result and leave the target alone,
 * so the tests start from a value that no valid case yields. Copying is split into view values and
 * tool values, and the view half must leave the tool half alone.
 */
#include "views/settings/mill_view_opts.h"

#include <gtest/gtest.h>

namespace {

TEST(MillViewOpts, PercentTakesZeroToHundred) {
  const struct {
    const char* Text;
    bool Ok;
    int Value;
  } cases[] = {{"0", true, 0},   {"100", true, 100}, {" 55", true, 55}, {"101", false, 7},
               {"-1", false, 7}, {"abc", false, 7},  {"", false, 7}};
  for (const auto& c : cases) {
    int v = 7;
    EXPECT_EQ(ParsePercent(c.Text, v), c.Ok) << c.Text;
    EXPECT_EQ(v, c.Value) << c.Text;
  }
}

TEST(MillViewOpts, ToolLengthInItsRangeScaledAndRounded) {
  const struct {
    const char* Text;
    double Min, Scale;
    bool Ok;
    int Value;
  } cases[] = {{"2.999", 0, 1000, true, 2999}, {"0.0005", 0, 1000, true, 1},
               {"6.05", 1, 100, true, 605},     {"0.05", 0.1, 1000, false, -5},
               {"0", 0, 1000, true, 0},         {"100.1", 0, 1000, false, -5},
               {"x", 0, 1000, false, -5}};
  for (const auto& c : cases) {
    int v = -5;
    // The number is checked against its range as typed, then scaled and rounded: 0.0005 * 1000 =
    // 0.5 gives 1, and 0.05 fails against a minimum of 0.1.
    EXPECT_EQ(ParseToolLength(c.Text, c.Min, 100, c.Scale, v), c.Ok) << c.Text;
    EXPECT_EQ(v, c.Value) << c.Text;
  }
}

TEST(MillViewOpts, CutterLengthOfTheDefaultsAndOfEachType) {
  TToolShape s;
  EXPECT_NEAR(ToolTipPartMm(s), 19.98, 0.005);
  EXPECT_EQ(CutterLengthText(s), " 40.0");
  s.Type = TOOL3D_CYL_BALL;
  EXPECT_EQ(CutterLengthText(s), " 23.0");
  s.Type = TOOL3D_CYL;
  s.HCyl = 0;
  EXPECT_EQ(CutterLengthText(s), "");
}

TEST(MillViewOpts, CopiesTouchOnlyTheirOwnValues) {
  TOptions from, to;
  from.MillFadeBase = 1;
  from.IsMillFadeInv = 1;
  from.Tool3D_D = 9000;
  from.MillFadeTool3D = 90;
  CopyViewSettings(to, from);
  EXPECT_EQ(to.MillFadeBase, 1);
  EXPECT_EQ(to.IsMillFadeInv, 1);
  // Still the default, although the source holds 9000.
  EXPECT_EQ(to.Tool3D_D, 6000);
  EXPECT_FALSE(ToolValuesDiffer(to, TOptions()));
  CopyToolSettings(to, from);
  EXPECT_EQ(to.Tool3D_D, 9000);
  EXPECT_EQ(to.MillFadeTool3D, 90);
  EXPECT_TRUE(ToolValuesDiffer(to, TOptions()));
}

}  // namespace
