// Dives found on the depth grid: line dives against the line cut before, link dives of feed
// moves between lines, how they are counted, and the working files they leave.

#include "toolpath/deep_dive/dd_fixture.h"

namespace {

// A raster of 0.1 mm points (one cell a command) at Z -0.5 mm, one point of line 60 or 61
// lowered to dipZ.
TReliefRaster DipRaster(int line, int32_t dipZ) {
  TReliefRaster r;
  r.PointStep = 100;
  r.DipLine = line;
  r.DipFrom = r.DipTo = 10000;
  r.DipZ = dipZ;
  return r;
}

}  // namespace

struct TDipCase {
  int Line;
  int32_t DipZ;   // micrometres
  int Dives;      // dives counted
  int32_t Depth;  // of the one dive point, 1/16000 mm
};

class TDipTest : public TDeepDiveTest, public ::testing::WithParamInterface<TDipCase> {};

TEST_P(TDipTest, PointBelowTheLineBeforeIsALineDive) {
  const TDipCase& c = GetParam();
  ASSERT_EQ(ReadRaster(DipRaster(c.Line, c.DipZ)), GERR_NONE);
  const TDiveRunResult res = Check();
  ASSERT_EQ(res.Ok, 1) << res.Error;
  EXPECT_EQ(gDeepDive.CellThreshold, -11);
  EXPECT_EQ(gDeepDive.TotalDives, c.Dives);
  EXPECT_EQ(gDeepDive.LinePassDives, c.Dives);
  EXPECT_EQ(gDeepDive.SingleDives, 0);
  EXPECT_EQ(gDeepDive.LinkDives, 0);
  if (!c.Dives) {
    EXPECT_FALSE(gDeepDive.HasDiveList());
    EXPECT_EQ(gDeepDive.MaxDepthDive, -1);
    return;
  }
  const std::vector<TDiveRec> points = DivePoints();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].Word & 0xE0000000u, 0x80000000u);  // kind 2
  EXPECT_EQ(points[0].Depth, c.Depth);
  EXPECT_EQ(gDeepDive.MaxDepth, -c.Depth);
  EXPECT_EQ(gDeepDive.MaxDepthDive, 0);
  // The dive lies where the line reaches the low point, on the dipping line's pass.
  const TVecCmd* cmd = gToolpath.GetCmd(points[0].Cmd());
  ASSERT_NE(cmd, nullptr);
  const int p = gDeepDive.FindPassByCmd(gToolpath, points[0].Cmd(), false);
  ASSERT_GE(p, 0);
  EXPECT_EQ(gDeepDive.GetPass(p)->Y, c.Line);
  EXPECT_TRUE(gDeepDive.GetPass(p)->Has(PASS_HAS_DIVE));
  EXPECT_EQ(gDeepDive.GetPass(p)->ZMin, c.DipZ);
  EXPECT_EQ(GetVecCmdLine(*gDeepDive.GetDive(0)), cmd->LineIndex());
}

// Limit 1 mm: a cell more than 1.1 mm below the line before is a dive. Z -2.0 mm is 1.5 mm
// below the neighbour's -0.5 mm: 15 cells of 0.1 mm, 24000 in 1/16000 mm; -1.6 mm lies at the
// threshold and is none. Both directions of the zig-zag. Z lies on the 0.01 mm step grid.
INSTANTIATE_TEST_SUITE_P(Cases, TDipTest,
                         ::testing::Values(TDipCase{60, -2000, 1, -24000},
                                           TDipCase{61, -2000, 1, -24000},
                                           TDipCase{60, -1600, 0, 0},
                                           TDipCase{61, -1600, 0, 0},
                                           TDipCase{60, -1700, 1, -19200},
                                           TDipCase{60, -1640, 0, 0},
                                           TDipCase{60, -1650, 1, -19200}));

TEST_F(TDeepDiveTest, FeedLinkEndingBelowTheLimitIsALinkDiveAndARapidOneIsNot) {
  for (const bool rapid : {false, true}) {
    SCOPED_TRACE(rapid);
    TReliefRaster r;
    r.LinkLine = 40;
    r.LinkZ = -1200;
    r.LinkRapid = rapid;
    ASSERT_EQ(ReadRaster(r), GERR_NONE);
    ASSERT_EQ(Check().Ok, 1);
    if (rapid) {
      EXPECT_EQ(gDeepDive.TotalDives, 0);
      EXPECT_EQ(gDeepDive.DiveCount(), 0);
      continue;
    }
    EXPECT_EQ(gDeepDive.TotalDives, 1);
    EXPECT_EQ(gDeepDive.LinkDives, 1);
    const std::vector<TDiveRec> points = DivePoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].Word & 0xE0000000u, 0u);
    EXPECT_EQ(points[0].Depth, -1200 * 16);
    EXPECT_EQ(gDeepDive.MaxDepth, 1200 * 16);
    EXPECT_EQ(gDeepDive.MaxDepthDive, 0);
    // The link leaves line 40 for line 41: it lies between their passes.
    EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, points[0].Cmd(), false), -1);
    EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, points[0].Cmd(), true), 41);
  }
}

TEST_F(TDeepDiveTest, DiveKindsNotShownAreNotListed) {
  TReliefRaster r = DipRaster(60, -2000);
  r.LinkLine = 20;
  ASSERT_EQ(ReadRaster(r), GERR_NONE);
  TDiveSettings s = Limit1mm();
  ASSERT_EQ(Check(s).Ok, 1);
  EXPECT_EQ(gDeepDive.TotalDives, 2);
  EXPECT_EQ(gDeepDive.LinkDives, 1);
  EXPECT_EQ(gDeepDive.LinePassDives, 1);
  EXPECT_EQ(gDeepDive.MaxDepth, 24000);
  EXPECT_EQ(gDeepDive.MaxDepthDive, 1);  // the link came first
  s.ShowLink = false;
  ASSERT_EQ(Check(s).Ok, 1);
  EXPECT_EQ(gDeepDive.TotalDives, 1);
  EXPECT_EQ(gDeepDive.LinkDives, 0);
  s.ShowLink = true;
  s.ShowLinePass = false;
  ASSERT_EQ(Check(s).Ok, 1);
  EXPECT_EQ(gDeepDive.TotalDives, 1);
  EXPECT_EQ(gDeepDive.LinkDives, 1);
  EXPECT_EQ(gDeepDive.MaxDepth, 1200 * 16);
}

TEST_F(TDeepDiveTest, FirstLineBelowTheLimitIsALineDive) {
  // No neighbour is cut before the first line: its depth counts from Z 0.
  TReliefRaster r;
  r.Profile = [](int line, int32_t) { return line == 0 ? -1200 : -500; };
  ASSERT_EQ(ReadRaster(r), GERR_NONE);
  ASSERT_EQ(Check().Ok, 1);
  EXPECT_GE(gDeepDive.LinePassDives, 1);
  EXPECT_EQ(gDeepDive.TotalDives, gDeepDive.LinePassDives);
  EXPECT_EQ(gDeepDive.MaxDepth, 12 * 1600);
  for (const TDiveRec& p : DivePoints()) {
    EXPECT_EQ(gDeepDive.FindPassByCmd(gToolpath, p.Cmd(), false), 0);
    EXPECT_EQ(p.Depth, -12 * 1600);
  }
}

TEST_F(TDeepDiveTest, WideDipIsOneDiveOfConsecutiveCommands) {
  TReliefRaster r = DipRaster(70, -2500);
  r.DipFrom = 5000;
  r.DipTo = 6000;
  ASSERT_EQ(ReadRaster(r), GERR_NONE);
  ASSERT_EQ(Check().Ok, 1);
  EXPECT_GT(gDeepDive.DiveCount(), 5);
  EXPECT_EQ(gDeepDive.TotalDives, 1);
  EXPECT_EQ(gDeepDive.MaxDepth, 20 * 1600);
  // Each command is listed once, in command order.
  const std::vector<TDiveRec> points = DivePoints();
  for (size_t i = 1; i < points.size(); ++i) EXPECT_EQ(points[i].Cmd(), points[i - 1].Cmd() + 1);
}

TEST_F(TDeepDiveTest, RasterSteppingTowardLowerYFindsTheSameDive) {
  TReliefRaster r = DipRaster(60, -2000);
  r.Y0 = 200000;
  r.StepY = -1000;
  ASSERT_EQ(ReadRaster(r), GERR_NONE);
  ASSERT_EQ(Check().Ok, 1);
  EXPECT_EQ(gDeepDive.TotalDives, 1);
  EXPECT_EQ(gDeepDive.MaxDepth, 24000);
  // The lines step down: every pass after the first has the flag.
  EXPECT_TRUE(gDeepDive.GetPass(5)->Has(PASS_STEPS_DOWN));
}

TEST_F(TDeepDiveTest, SuccessfulRunKeepsPassIndexAndDivesUntilReset) {
  ASSERT_EQ(ReadRaster(DipRaster(60, -2000)), GERR_NONE);
  ASSERT_EQ(Check().Ok, 1);
  EXPECT_EQ(gDeepDive.ShowDives, 1);
  EXPECT_TRUE(FileExists(gDeepDive.PassFileName));
  EXPECT_TRUE(FileExists(gDeepDive.DiveFileName));
  EXPECT_TRUE(FileExists(gDeepDive.GridFileName));
  EXPECT_TRUE(gDeepDive.HasSortedList());
  gDeepDive.FinishRun();
  EXPECT_FALSE(FileExists(gDeepDive.GridFileName));
  EXPECT_FALSE(gDeepDive.HasSortedList());
  EXPECT_TRUE(gDeepDive.HasPassIndex());
  EXPECT_TRUE(gDeepDive.HasDiveList());
  gDeepDive.Reset();
  EXPECT_FALSE(FileExists(gDeepDive.PassFileName));
  EXPECT_FALSE(FileExists(gDeepDive.DiveFileName));
  EXPECT_EQ(gDeepDive.ShowDives, 0);
  EXPECT_EQ(gDeepDive.MaxDepthDive, -1);
  EXPECT_EQ(gDeepDive.WriterG, INT_MAX);
}

TEST_F(TDeepDiveTest, PassIndexOnlyLooksForNoDive) {
  ASSERT_EQ(ReadRaster(DipRaster(60, -2000)), GERR_NONE);
  TDiveSettings s = Limit1mm();
  s.PassIndexOnly = true;
  ASSERT_EQ(Check(s).Ok, 1);
  EXPECT_TRUE(gDeepDive.HasPassIndex());
  EXPECT_FALSE(gDeepDive.HasDiveList());
  EXPECT_EQ(gDeepDive.TotalDives, 0);
  EXPECT_FALSE(FileExists(gDeepDive.GridFileName));
}

TEST_F(TDeepDiveTest, SkippedLineIsLookedOverToTheLineTheToolCameFrom) {
  // Line 60 is cut one row further on: both its neighbour rows are uncut then, so the row
  // beyond, the line before it, is the cut it is compared with. Both ways of stepping.
  struct TCase {
    bool Down;
    int32_t DipZ;
    int Dives;
  };
  for (const TCase c : {TCase{false, -2000, 1}, TCase{false, -1600, 0}, TCase{true, -2000, 1},
                        TCase{true, -1600, 0}}) {
    SCOPED_TRACE(c.Down);
    SCOPED_TRACE(c.DipZ);
    TReliefRaster r = DipRaster(60, c.DipZ);
    r.LineY = [down = c.Down](int line) {
      const int32_t y = (line < 60 ? line : line + 1) * 1000;
      return down ? 200000 - y : y;
    };
    ASSERT_EQ(ReadRaster(r), GERR_NONE);
    ASSERT_EQ(Check().Ok, 1);
    EXPECT_EQ(gDeepDive.GetPass(60)->Has(PASS_STEPS_DOWN), c.Down);
    EXPECT_EQ(gDeepDive.TotalDives, c.Dives);
    EXPECT_EQ(gDeepDive.MaxDepth, c.Dives ? 24000 : 0);
  }
}
