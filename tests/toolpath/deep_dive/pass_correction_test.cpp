// The line-pass correction: the source copied line for line, with each stretch of line dives
// cut in passes coming down in steps, or slowed down.

#include "toolpath/deep_dive/pass_correction.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/files/file_info.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/deep_dive/pass_correction_index.h"
#include "toolpath/deep_dive/pass_correction_test_env.h"
#include "toolpath/writer/working_file.h"

namespace {

// Lines of the default raster: 6 header lines, then 41 a relief line (40 points and the step to
// the next line); row 2 runs toward higher X over lines 88 .. 127, X 0.5 mm a line.
constexpr int kRow2 = 88;

using PassCorrectionIndex = TPassCorrectionTest;

TEST_F(PassCorrectionIndex, GroupsOfDiveLinesAndTheirJoins) {
  struct TCase {
    const char* Name;
    int FirstA, LastA, FirstB, LastB;
    std::vector<int> Lines;
    uint32_t Marks;  // of the end pair of the first group and the start pair of the second
  };
  const uint32_t both = LIDX_JOIN_BIT31 | LIDX_JOIN_BIT30;
  const TCase cases[] = {
      {"one line between", 100, 104, 106, 110, {100, 105, 106, 111}, LIDX_JOIN_BIT31},
      {"two lines on one pass", 100, 104, 107, 110, {100, 105, 107, 111}, both},
      {"two lines across passes", 124, 126, 129, 130, {124, 127, 129, 131}, LIDX_JOIN_BIT30},
      {"12 mm along one pass", 90, 91, 116, 117, {90, 92, 116, 118}, both},
      {"16 mm along one pass", 90, 91, 124, 125, {90, 92, 124, 126}, 0},
  };
  OpenRaster(TReliefRaster{});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetLineDives([&](const TVecCmd&, int line) {
      return (line >= c.FirstA && line <= c.LastA) || (line >= c.FirstB && line <= c.LastB);
    });
    TPassCorrectionIndex index;
    ASSERT_TRUE(index.Build(gDeepDive, gToolpath));
    ASSERT_EQ(4, index.Count());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.Lines[static_cast<size_t>(i)], index.Line(i)) << i;
    const uint32_t marks = LIDX_JOIN_BIT31 | LIDX_JOIN_BIT30;
    EXPECT_EQ(0u, index.Pair(0).Line & marks);
    EXPECT_EQ(c.Marks, index.Pair(1).Line & marks);
    EXPECT_EQ(c.Marks, index.Pair(2).Line & marks);
    EXPECT_EQ(0u, index.Pair(3).Line & marks);
    // A join is no boundary: the next start of a stretch is after it.
    EXPECT_EQ(c.Marks ? -1 : 2, index.NextBoundary(0, true));
    EXPECT_EQ(c.Marks ? 3 : 1, index.NextBoundary(0, false));
    // The pairs point at the first and last dive of each group.
    const TDivePoint* first = gDeepDive.GetDive(index.Pair(0).Dive);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(c.FirstA, gToolpath.GetCmd(first->CmdIndex())->LineIndex());
  }
}

TEST_F(PassCorrectionIndex, LinkDivesMakeNoGroupAndItsFileGoes) {
  OpenRaster(TReliefRaster{});
  ASSERT_EQ(1, gDeepDive.Dives.BeginWrite(gDeepDive.DiveFileName));
  gDeepDive.Dives.Append(
      TDivePoint{static_cast<uint32_t>(gToolpath.FirstCmdOfLine(100, true)), -20000});
  ASSERT_EQ(1, gDeepDive.Dives.Close(false));
  ASSERT_EQ(1, gDeepDive.Dives.OpenRead(gDeepDive.DiveFileName, TMapOpen::Read));
  std::string path;
  {
    TPassCorrectionIndex index;
    ASSERT_TRUE(index.Build(gDeepDive, gToolpath));
    EXPECT_EQ(0, index.Count());
    EXPECT_EQ(-1, index.NextBoundary(-1, false));
  }
  EXPECT_FALSE(
      FileExists(ToolpathWorkingFile().substr(0, ToolpathWorkingFile().rfind('/')) + "/lidx.kwv"));
}

using CorrectLinePassesTest = TPassCorrectionTest;

TEST_F(CorrectLinePassesTest, DivesOneLineApartAreOneStretchFromTheLineBefore) {
  OpenRaster(TReliefRaster{});
  SetLineDives([](const TVecCmd&, int line) {
    return (line >= 100 && line <= 104) || (line >= 106 && line <= 110);
  });
  EXPECT_EQ(1, CorrectLinePasses(gDeepDive, gToolpath, true, false, UiWriteProgress()));
  const std::vector<std::string> statuses = Ui.StatusTexts();
  EXPECT_NE(statuses.end(), std::find(statuses.begin(), statuses.end(), "Fixing Z limits..."));
  const std::vector<int> progress = Ui.Progress();
  EXPECT_NE(progress.end(), std::find(progress.begin(), progress.end(), -1));
  const std::vector<std::string> lines = CrLfLines(Output);
  const std::vector<size_t> begins = LinesWith(lines, "zpass begin");
  const std::vector<size_t> ends = LinesWith(lines, "zpass end");
  ASSERT_EQ(1u, begins.size());
  ASSERT_EQ(1u, ends.size());
  // The passes take the place of line 99, which leads into the first dive line, up to the line
  // of the command after the stretch, which follows them.
  EXPECT_EQ(99u, begins[0]);
  EXPECT_EQ("G1X6.000 % zpass begin, n=3", lines[99]);
  EXPECT_EQ(std::vector<std::string>(SourceLines.begin(), SourceLines.begin() + 99),
            std::vector<std::string>(lines.begin(), lines.begin() + 99));
  EXPECT_EQ(std::vector<std::string>(SourceLines.begin() + 112, SourceLines.end()),
            std::vector<std::string>(lines.begin() + static_cast<long>(ends[0]) + 1, lines.end()));
  EXPECT_EQ(Output, gToolpath.FilePath);
  EXPECT_EQ(0, gDeepDive.Error);
}

TEST_F(CorrectLinePassesTest, TheDepthBelowTheLineBeforeSetsThePassCount) {
  struct TCase {
    int32_t Below;  // micrometres below the line before
    int Passes;
    std::vector<std::string> Depths;  // Z of each pass over the deepest point
  };
  const TCase cases[] = {
      {1950, 3, {"Z-1.150", "Z-1.800", "Z-2.450"}},
      {3500, 5, {"Z-1.200", "Z-1.900", "Z-2.600", "Z-3.300", "Z-4.000"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Below);
    TReliefRaster r;
    r.DipLine = 10;
    r.DipFrom = 5000;
    r.DipTo = 12000;
    r.DipZ = r.BaseZ - c.Below;
    OpenRaster(r);
    SetLineDives([&](const TVecCmd& cmd, int) { return cmd.Z == r.DipZ; });
    ASSERT_EQ(1, CorrectLinePasses(gDeepDive, gToolpath, true, false, nullptr));
    const std::vector<std::string> lines = CrLfLines(Output);
    const std::vector<size_t> begins = LinesWith(lines, "zpass begin");
    ASSERT_EQ(1u, begins.size());
    EXPECT_NE(std::string::npos,
              lines[begins[0]].find(" % zpass begin, n=" + std::to_string(c.Passes)));
    for (const std::string& z : c.Depths) EXPECT_FALSE(LinesWith(lines, z).empty()) << z;
    // One comment sign a comment line: the passes' beginning and end.
    EXPECT_EQ(2u, LinesWith(lines, "%").size());
    gDeepDive.Reset();
  }
}

// A pass begun after a rapid move finds the line cut before it among the passes of the rows
// beside it.
TEST_F(CorrectLinePassesTest, APassAfterARapidMoveLeansOnTheRowBelow) {
  TReliefRaster r;
  r.LinkLine = 9;
  r.LinkRapid = true;
  r.LinkZ = 2000;
  r.DipLine = 10;
  r.DipFrom = 5000;
  r.DipTo = 12000;
  r.DipZ = -2450;
  OpenRaster(r);
  SetLineDives([&](const TVecCmd& cmd, int) { return cmd.Z == r.DipZ; });
  const int pass = gDeepDive.FindPassByCmd(gToolpath, gDeepDive.GetDive(0)->CmdIndex(), false);
  ASSERT_GE(pass, 0);
  ASSERT_TRUE(gDeepDive.GetPass(pass)->Has(PASS_AFTER_RAPID));
  ASSERT_EQ(1, CorrectLinePasses(gDeepDive, gToolpath, true, false, nullptr));
  const std::vector<std::string> lines = CrLfLines(Output);
  const std::vector<size_t> begins = LinesWith(lines, "zpass begin");
  ASSERT_EQ(1u, begins.size());
  EXPECT_NE(std::string::npos, lines[begins[0]].find(" % zpass begin, n=3"));
  for (const char* z : {"Z-1.150", "Z-1.800", "Z-2.450"})
    EXPECT_FALSE(LinesWith(lines, z).empty()) << z;
}

// The passes are written in millimetres: in a program in inches they are switched to
// millimetres and back, so that they cut where the source meant.
TEST_F(CorrectLinePassesTest, PassesInAnInchProgramAreMillimetresBetweenUnitSwitches) {
  TReliefRaster r;
  r.StepY = 100;  // 0.1 inch
  r.DipLine = 10;
  r.DipFrom = 5000;
  r.DipTo = 12000;
  r.DipZ = -2450;
  std::string text = ReliefRasterText(r);
  ASSERT_EQ(0u, text.find("G21\n"));
  text.replace(0, 3, "G20");
  OpenProgram(text);
  Check();
  const int32_t dipMkm = r.DipZ * 254 / 10;
  // Positions lie on the motor steps: the dip is what lies well below the base.
  SetLineDives([&](const TVecCmd& cmd, int) { return cmd.Z < dipMkm / 2; });
  ASSERT_EQ(1, CorrectLinePasses(gDeepDive, gToolpath, true, false, nullptr));
  const std::vector<std::string> lines = CrLfLines(Output);
  const std::vector<size_t> begins = LinesWith(lines, "zpass begin");
  const std::vector<size_t> ends = LinesWith(lines, "zpass end");
  ASSERT_EQ(1u, begins.size());
  ASSERT_EQ(1u, ends.size());
  EXPECT_EQ("G21", lines[begins[0] - 1]);
  EXPECT_EQ("G20", lines[ends[0] + 1]);
  // Read back, the last pass lies at the dip's depth, not 25.4 times deeper.
  EXPECT_EQ(Output, gToolpath.FilePath);
  EXPECT_NEAR(dipMkm, gToolpath.Min[2], 10);
  EXPECT_FALSE(LinesWith(lines, "Z-62.2").empty());
}

TEST_F(CorrectLinePassesTest, SlowingDownRewritesTheFirstDiveLineAndTheLineAfterTheLast) {
  struct TCase {
    int Feed;
    bool Changed;
  };
  for (const TCase& c : {TCase{1500, true}, TCase{200, false}}) {
    SCOPED_TRACE(c.Feed);
    XOptions.ZLimFSlow = 300;
    TReliefRaster r;
    r.FeedXY = c.Feed;
    OpenRaster(r);
    SetLineDives(100, 104);
    ASSERT_EQ(1, CorrectLinePasses(gDeepDive, gToolpath, false, true, nullptr));
    std::vector<std::string> expected = SourceLines;
    if (c.Changed) {
      expected[100] = "G1X6.500Z-0.500F300.0";
      expected[105] = "G1X9.000Z-0.500F1500.0";
    }
    EXPECT_EQ(expected, CrLfLines(Output));
    gDeepDive.Reset();
  }
}

TEST_F(CorrectLinePassesTest, PassesAndSlowDownTogether) {
  XOptions.ZLimFSlow = 300;
  OpenRaster(TReliefRaster{});
  SetLineDives(100, 104);
  ASSERT_EQ(1, CorrectLinePasses(gDeepDive, gToolpath, true, true, nullptr));
  const std::vector<std::string> lines = CrLfLines(Output);
  const std::vector<size_t> begins = LinesWith(lines, "zpass begin");
  const std::vector<size_t> ends = LinesWith(lines, "zpass end");
  ASSERT_EQ(1u, begins.size());
  ASSERT_EQ(1u, ends.size());
  EXPECT_EQ("G1X6.000F300.0 % zpass begin, n=3", lines[begins[0]]);
  // The stretch ends at the command after the last dive's, on line 106: it gets its feed back.
  ASSERT_LT(ends[0] + 1, lines.size());
  EXPECT_EQ("G1X9.500Z-0.500F1500.0", lines[ends[0] + 1]);
  EXPECT_EQ(SourceLines[107], lines[ends[0] + 2]);
}

TEST_F(CorrectLinePassesTest, UnderACommaLocaleLinesEndCrLfWithDecimalPoints) {
  XOptions.ZLimFSlow = 300;
  TReliefRaster r;
  r.DipLine = 10;
  r.DipFrom = 5000;
  r.DipTo = 12000;
  r.DipZ = -2450;
  OpenRaster(r);
  SetLineDives([&](const TVecCmd& cmd, int) { return cmd.Z == r.DipZ; });
  int result = 0;
  {
    TCommaLocale comma;
    if (!comma.IsSet()) GTEST_SKIP() << "no comma-decimal locale installed";
    result = CorrectLinePasses(gDeepDive, gToolpath, true, true, nullptr);
  }
  ASSERT_EQ(1, result);
  const std::vector<std::string> lines = CrLfLines(Output);
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines)
    EXPECT_EQ(std::string::npos, line.substr(0, line.find('%')).find(',')) << line;
  EXPECT_FALSE(LinesWith(lines, "Z-1.150").empty());
}

TEST_F(CorrectLinePassesTest, TooManyPassesFailChangingNothing) {
  TReliefRaster r;
  r.DipLine = 10;
  r.DipFrom = 5000;
  r.DipTo = 12000;
  r.DipZ = -190000;
  OpenRaster(r);
  SetLineDives([&](const TVecCmd& cmd, int) { return cmd.Z == r.DipZ; });
  EXPECT_EQ(0, CorrectLinePasses(gDeepDive, gToolpath, true, false, nullptr));
  EXPECT_EQ(DIVE_ERR_CORRECTION, gDeepDive.Error);
  EXPECT_FALSE(FileExists(Output));
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
  EXPECT_EQ(Source, gToolpath.FilePath);
}

TEST_F(CorrectLinePassesTest, AFolderTheProgramCannotGoToFailsWithTheWriteCode) {
  ASSERT_EQ(0, mkdir(HomeFile("jobs").c_str(), 0755));
  OpenProgram(ReliefRasterText(TReliefRaster{}), "jobs/relief.tap");
  Check();
  SetLineDives(100, 104);
  ASSERT_EQ(0, rename(HomeFile("jobs").c_str(), HomeFile("moved").c_str()));
  EXPECT_EQ(0, CorrectLinePasses(gDeepDive, gToolpath, true, false, nullptr));
  EXPECT_EQ(DIVE_ERR_WRITE, gDeepDive.Error);
  EXPECT_FALSE(FileExists(HomeFile("moved/relief_exm.tap")));
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
  EXPECT_EQ(Source, gToolpath.FilePath);
}

TEST_F(CorrectLinePassesTest, AFileTheProgramDidNotWriteIsAskedAboutFirst) {
  OpenRaster(TReliefRaster{});
  SetLineDives(100, 104);
  ASSERT_TRUE(WriteText(Output, "users own\n"));
  Ui.Answer(IDNO);
  EXPECT_EQ(WRITE_KEPT, CorrectLinePasses(gDeepDive, gToolpath, true, false, nullptr));
  EXPECT_EQ(1u, Ui.Shown().size());
  EXPECT_EQ("users own\n", ReadText(Output));
  EXPECT_EQ(0, gDeepDive.Error);
  EXPECT_EQ(Source, gToolpath.FilePath);
}

TEST_F(CorrectLinePassesTest, NothingWithoutDivesOptionsOrAfterAFailure) {
  OpenRaster(TReliefRaster{});
  EXPECT_EQ(0, CorrectLinePasses(gDeepDive, gToolpath, true, true, nullptr));
  SetLineDives(100, 104);
  EXPECT_EQ(0, CorrectLinePasses(gDeepDive, gToolpath, false, false, nullptr));
  gDeepDive.Fail(DIVE_ERR_INTERNAL);
  EXPECT_EQ(0, CorrectLinePasses(gDeepDive, gToolpath, true, true, nullptr));
  EXPECT_FALSE(FileExists(Output));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(CorrectLinePassesTest, EscStopsTheWritingChangingNothing) {
  OpenRaster(TReliefRaster{});
  SetLineDives(100, 104);
  EXPECT_EQ(WRITE_KEPT, CorrectLinePasses(gDeepDive, gToolpath, true, false,
                                          [](int percent) { return percent < 50; }));
  EXPECT_FALSE(FileExists(Output));
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
  EXPECT_EQ(Source, gToolpath.FilePath);
}

}  // namespace
