/*
 * Pins the wording, decimals and units of the toolpath pane's text lines. Paths are built in
 * memory in micrometres, and the texts show millimetres or inches.
 */
#include "views/toolpath_3d/line_texts.h"

#include <gtest/gtest.h>

#include "support/vector_path_source.h"

namespace {

TEST(LineTexts, MoveLineShowsItsSpanAndFeed) {
  TVectorPathSource s;
  TVecCmd feed;
  feed.MakeSpecial(VCMD_FEED, 60);
  s.Cmds.push_back(feed);
  s.AddMove(1000, 2000, 0, 0, false);
  s.AddMove(4000, 2000, -500, 0, false);
  s.AddMove(4000, 6000, -500, 1, false);
  const auto mm = CurrentLineTexts(s, 0, 3, 1, false, -1);
  ASSERT_EQ(mm.size(), 1u);
  // Command 0 is the feed setting and has no place of its own, so the span starts at the first
  // move, (1, 2), and its differences are 4 - 1, 6 - 2 and -0.5 - 0.
  EXPECT_EQ(mm[0].substr(0, 53), "Vec #0..2 (3): (x1.000  y2.000  z0.000) .. (x4.000  y");
  EXPECT_NE(mm[0].find("(dx3.000  dy4.000  dz-0.500) mm, F"), std::string::npos);
  const auto inch = CurrentLineTexts(s, 0, 3, 1, true, -1);
  EXPECT_NE(inch[0].find("(x0.0394  y0.0787"), std::string::npos);
}

TEST(LineTexts, SpecialsNullsAndDives) {
  TVectorPathSource s;
  s.AddSpecial(VCMD_SPINDLE_CW, 0);
  s.AddSpecial(VCMD_LINE, 1);
  s.AddMove(0, 0, 0, 2, false);
  EXPECT_EQ(CurrentLineTexts(s, 0, 1, 1, false, -1)[0], "Vec #0..0 (1): M3");
  EXPECT_EQ(CurrentLineTexts(s, 1, 1, 1, false, -1)[0], "Vec #1..1 (1): NULL");
  // A count of 0 gives no line at all unless a dive depth is passed; here -1 stands for no dive.
  EXPECT_TRUE(CurrentLineTexts(s, 2, 1, 0, false, -1).empty());
  EXPECT_EQ(CurrentLineTexts(s, 2, 1, 0, false, 1.25)[0], "Deep dive: z = 1.250 mm");
}

}  // namespace

namespace {

TEST(LineTexts, ToolPositionAndReliefLineInTheDisplayUnit) {
  const double pos[3] = {25.4, -2.54, 1.5};
  EXPECT_EQ(ToolPosText(pos, false), "Tool pos: (x25.400  y-2.540  z1.500) mm");
  EXPECT_EQ(ToolPosText(pos, true), "Tool pos: (x1.0000  y-0.1000  z0.0591) \"");
  EXPECT_EQ(ReliefLineText(-2.54, false), "Releif line: Zmin = -2.540 mm");
  EXPECT_EQ(ReliefLineText(-2.54, true), "Releif line: Zmin = -0.100 inch");
}

}  // namespace
