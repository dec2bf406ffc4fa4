// Pieces of one line: a move back in X closes a pass, the pieces are joined again, and records
// past the joined passes are marked.

#include "toolpath/deep_dive/dd_fixture.h"

namespace {

// Lines along X of 20 mm, 1 mm apart, each after a retract; line hop goes back 2 mm at X 10.
std::string HopRaster(int lines, int hop) {
  std::string s = "G21\nG90\nG0Z5\n";
  for (int k = 0; k < lines; ++k) {
    s += "G0Z5\nG0X0Y" + std::to_string(k) + "\nG1Z-0.5F300\nG1X10F1500\n";
    if (k == hop) s += "G1X8\n";
    s += "G1X20\n";
  }
  return s + "G0Z5\nM30\n";
}

}  // namespace

TEST_F(TDeepDiveTest, MoveBackInXSplitsALineIntoPiecesThatAreJoinedAgain) {
  constexpr int LINES = 130, HOP = 40;
  ASSERT_EQ(Read(HopRaster(LINES, HOP)), GERR_NONE);
  ASSERT_EQ(gDeepDive.BuildPasses(gToolpath), 1);
  const std::vector<TPassRec> built = PassRecords();
  ASSERT_EQ(built.size(), static_cast<size_t>(LINES + 1));
  const TPassRec a = built[HOP], b = built[HOP + 1];
  EXPECT_EQ(a.Flags, PASS_AFTER_RAPID);
  EXPECT_EQ(a.XStart, 0);
  EXPECT_EQ(a.XEnd, 10 * 16000);
  // The move back belongs to no piece by itself; the next piece takes it as its first command.
  EXPECT_EQ(b.Flags, 0u);
  EXPECT_EQ(b.XStart, 8 * 16000);
  EXPECT_EQ(b.XEnd, 20 * 16000);
  EXPECT_EQ(b.First, a.Last + 1);
  EXPECT_EQ(b.Y, a.Y);

  ASSERT_EQ(gDeepDive.MergePasses(gToolpath), 1);
  EXPECT_EQ(gDeepDive.PassCount, LINES);
  const std::vector<TPassRec> merged = PassRecords();
  ASSERT_EQ(merged.size(), static_cast<size_t>(LINES + 1));
  const TPassRec j = merged[HOP];
  EXPECT_EQ(j.Flags, PASS_AFTER_RAPID | PASS_JOINED);
  EXPECT_EQ(j.XStart, 0);
  EXPECT_EQ(j.XEnd, 20 * 16000);
  EXPECT_EQ(j.First, a.First);
  EXPECT_EQ(j.Last, b.Last);
  EXPECT_EQ(merged[HOP + 1].First, built[HOP + 2].First);
  EXPECT_EQ(merged[LINES].Y, INT_MAX);
  // The average Y in micrometres, the smallest of them kept.
  EXPECT_EQ(merged[HOP].AvgY, HOP * 1000);
  EXPECT_EQ(gDeepDive.MinAvgY, 0);
}

TEST_F(TDeepDiveTest, RasterAwayFromTheOriginGivesTheSameResult) {
  for (const int32_t origin : {0, -50000, 70000}) {
    SCOPED_TRACE(origin);
    TReliefRaster r;
    r.X0 = origin;
    r.Y0 = -origin / 2;
    r.PointStep = 100;
    r.DipLine = 60;
    r.DipFrom = r.DipTo = 10000;
    r.DipZ = -2000;
    ASSERT_EQ(ReadRaster(r), GERR_NONE);
    ASSERT_EQ(Check().Ok, 1);
    EXPECT_EQ(gDeepDive.TotalDives, 1);
    EXPECT_EQ(gDeepDive.MaxDepth, 24000);
    EXPECT_EQ(gDeepDive.PassCount, r.Lines);
    EXPECT_EQ(gDeepDive.GetPass(60)->Y - gDeepDive.GetPass(0)->Y, 60);
  }
}
