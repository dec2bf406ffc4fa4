// The single-line fix: the passes of the check run cut again row by row upward into
// "<name>_exm.<ext>", which then becomes the toolpath.

#include "toolpath/deep_dive/fix_line_passes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/files/file_info.h"
#include "common/files/written_files.h"
#include "common/texts/string_table.h"
#include "support/relief_raster.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/deep_dive/fix_line_test_env.h"
#include "toolpath/writer/working_file.h"

namespace {

int CountFixChars(const std::string& text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

// Up to count lines from line at.
std::vector<std::string> FixLinesFrom(const std::vector<std::string>& lines, size_t at,
                                      size_t count) {
  std::vector<std::string> part;
  for (size_t i = at; i < lines.size() && part.size() < count; ++i) part.push_back(lines[i]);
  return part;
}

// The first line from line from that is the text; the line count when none is.
size_t FindFixLine(const std::vector<std::string>& lines, const std::string& line,
                   size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i] == line) return i;
  return lines.size();
}

using FixSingleLinesTest = TDiveWriterTest;

TEST_F(FixSingleLinesTest, TheProgramStartsWithToolAndPlaneStartsTheSpindleAndEnds) {
  TReliefRaster r;
  OpenProgram(ReliefRasterText(r));
  Check();
  const int passes = gDeepDive.PassCount;
  EXPECT_EQ(1, FixSingleLines(gDeepDive, gToolpath, UiWriteProgress()));
  // The status bar said what runs; the progress field went up and was let go.
  const std::vector<std::string> statuses = Ui.StatusTexts();
  EXPECT_NE(statuses.end(),
            std::find(statuses.begin(), statuses.end(), "Fixing single line passes..."));
  const std::vector<int> progress = Ui.Progress();
  const auto end = std::find(progress.begin(), progress.end(), -1);
  ASSERT_NE(progress.end(), end);
  EXPECT_GE(end - progress.begin(), 2);
  EXPECT_TRUE(std::is_sorted(progress.begin(), end));
  const std::vector<std::string> lines = CrLfLines(Output);
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ("T1M6", lines[0]);
  EXPECT_EQ("G17", lines[1]);
  // The spindle of the source starts at the origin before the first approach.
  EXPECT_EQ("G0X0.000Y0.000S12000M3", lines[2]);
  EXPECT_EQ("G0Z5.000", lines[3]);
  EXPECT_EQ("G1Z-0.500F300.0", lines[4]);
  EXPECT_EQ("X0.500F1500.0", lines[5]);
  EXPECT_EQ("M30", lines.back());
  // Neighbour passes whose ends are neighbour commands are linked by one line, the step in Y.
  const size_t step = FindFixLine(lines, "Y1.000");
  ASSERT_LT(step, lines.size());
  EXPECT_EQ("X20.000", lines[step - 1]);
  EXPECT_EQ("X19.500", lines[step + 1]);
  // Nothing lifted the tool in this raster: no comment.
  EXPECT_EQ(0, CountFixChars(ReadText(Output), '%'));
  // The program is the toolpath now, the source as it was; the program's own file.
  EXPECT_EQ(Output, gToolpath.FilePath);
  EXPECT_EQ(ReliefRasterText(r), ReadText(Source));
  EXPECT_TRUE(IsWrittenFile(Output));
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
  // It is the same raster to the check.
  Check();
  EXPECT_EQ(passes, gDeepDive.PassCount);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(FixSingleLinesTest, WithoutASpindleNoSpindleLine) {
  TReliefRaster r;
  r.Spindle = 0;
  OpenProgram(ReliefRasterText(r));
  Check();
  EXPECT_EQ(1, FixSingleLines(gDeepDive, gToolpath, nullptr));
  const std::vector<std::string> lines = CrLfLines(Output);
  ASSERT_GT(lines.size(), 4u);
  EXPECT_EQ("G0Z5.000", lines[2]);
  EXPECT_EQ(std::string::npos, ReadText(Output).find('S'));
}

TEST_F(FixSingleLinesTest, ALinkOverCutMaterialLiftsTheToolWithOneCommentSign) {
  OpenProgram(SplitRowProgram());
  Check();
  EXPECT_EQ(1, FixSingleLines(gDeepDive, gToolpath, nullptr));
  // Opening the fixed program took the source's check results with the source; that row 2
  // waited for the right piece of row 1 shows in the order below.
  EXPECT_FALSE(gDeepDive.HasPassIndex());
  const std::vector<std::string> lines = CrLfLines(Output);
  // After row 0 the left piece of row 1: the source's commands in between (the step in Y, the
  // right piece, the lift and the move over) stay close enough to follow; the tool goes down
  // where the source plunged.
  const size_t left = FindFixLine(lines, "X8.000", FindFixLine(lines, "Y1.000"));
  ASSERT_LT(left, lines.size());
  EXPECT_EQ("Z5.000", lines[left - 1]);
  EXPECT_EQ("X10.000", lines[left - 2]);
  EXPECT_EQ((std::vector<std::string>{"X8.000", "Z-0.500F300.0", "X7.500F1500.0", "X7.000"}),
            FixLinesFrom(lines, left, 4));
  // Then the right piece, from its own start, and the link from its end at 10 mm to row 2 at
  // 0 mm over cut material, which the source left by its lift: a Z break.
  const size_t right = FindFixLine(lines, "G0X20.000", left);
  ASSERT_LT(right, lines.size());
  EXPECT_EQ((std::vector<std::string>{"G0X20.000", "G1Z-0.500F300.0", "X19.500F1500.0"}),
            FixLinesFrom(lines, right, 3));
  const size_t lift = FindFixLine(lines, "X10.000", right) + 1;
  EXPECT_EQ((std::vector<std::string>{"G0Z5.000", "G0X0.000Y2.000", "G1Z-0.500F300.0 % zbreak",
                                      "X0.500F1500.0"}),
            FixLinesFrom(lines, lift, 4));
  // One comment sign in the file: the one of the Z break.
  EXPECT_EQ(1, CountFixChars(ReadText(Output), '%'));
  // The program reads and checks as a raster.
  EXPECT_EQ(Output, gToolpath.FilePath);
  Check();
}

TEST_F(FixSingleLinesTest, AWorkingFileThatCannotBeWrittenFailsWithTheWriteCodeChangingNothing) {
  TReliefRaster r;
  OpenProgram(ReliefRasterText(r));
  Check();
  // A folder in the working file's place: it cannot be created.
  ASSERT_EQ(0, mkdir(ToolpathWorkingFile().c_str(), 0755));
  EXPECT_EQ(0, FixSingleLines(gDeepDive, gToolpath, nullptr));
  EXPECT_EQ(DIVE_ERR_WRITE, gDeepDive.Error);
  EXPECT_FALSE(FileExists(Output));
  EXPECT_EQ(Source, gToolpath.FilePath);
  EXPECT_EQ(Source, Doc.GetPathName());
  rmdir(ToolpathWorkingFile().c_str());
}

TEST_F(FixSingleLinesTest, AFolderTheProgramCannotGoToFailsWithTheWriteCodeChangingNothing) {
  TReliefRaster r;
  ASSERT_EQ(0, mkdir(HomeFile("jobs").c_str(), 0755));
  OpenProgram(ReliefRasterText(r), "jobs/relief.tap");
  Check();
  // The folder went away after the program was opened.
  ASSERT_EQ(0, rename(HomeFile("jobs").c_str(), HomeFile("moved").c_str()));
  EXPECT_EQ(0, FixSingleLines(gDeepDive, gToolpath, nullptr));
  EXPECT_EQ(DIVE_ERR_WRITE, gDeepDive.Error);
  EXPECT_FALSE(FileExists(HomeFile("moved/relief_exm.tap")));
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
  EXPECT_EQ(Source, gToolpath.FilePath);
  EXPECT_EQ(Source, Doc.GetPathName());
}

TEST_F(FixSingleLinesTest, AFileTheProgramDidNotWriteIsAskedAboutFirst) {
  TReliefRaster r;
  OpenProgram(ReliefRasterText(r));
  ASSERT_TRUE(WriteText(Output, "users own\n"));
  Check();
  Ui.Answer(IDNO);
  EXPECT_EQ(WRITE_KEPT, FixSingleLines(gDeepDive, gToolpath, nullptr));
  ASSERT_EQ(1u, Ui.Shown().size());
  EXPECT_NE(std::string::npos, Ui.Shown()[0].Text.find(Output));
  EXPECT_EQ("users own\n", ReadText(Output));
  EXPECT_EQ(0, gDeepDive.Error);
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
  EXPECT_EQ(Source, gToolpath.FilePath);
  // Yes replaces it; the program's own file is then replaced without a question.
  Ui.Answer(IDYES);
  EXPECT_EQ(1, FixSingleLines(gDeepDive, gToolpath, nullptr));
  EXPECT_EQ("T1M6", CrLfLines(Output).front());
  Check();
  EXPECT_EQ(1, FixSingleLines(gDeepDive, gToolpath, nullptr));
  EXPECT_EQ(2u, Ui.Shown().size());
  EXPECT_EQ(Output, gToolpath.FilePath);
}

TEST_F(FixSingleLinesTest, EscStopsTheWritingChangingNothing) {
  TReliefRaster r;
  OpenProgram(ReliefRasterText(r));
  Check();
  std::vector<int> seen;
  EXPECT_EQ(WRITE_KEPT, FixSingleLines(gDeepDive, gToolpath, [&](int percent) {
              seen.push_back(percent);
              return percent < 20;
            }));
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(-1, seen.back());
  EXPECT_EQ(0, gDeepDive.Error);
  EXPECT_FALSE(FileExists(Output));
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
  EXPECT_EQ(Source, gToolpath.FilePath);
}

TEST_F(FixSingleLinesTest, UnderACommaLocaleLinesEndCrLfWithDecimalPoints) {
  TReliefRaster r;
  OpenProgram(ReliefRasterText(r));
  Check();
  int result = 0;
  {
    TCommaLocale comma;
    if (!comma.IsSet()) GTEST_SKIP() << "no comma-decimal locale installed";
    result = FixSingleLines(gDeepDive, gToolpath, nullptr);
  }
  EXPECT_EQ(1, result);
  const std::string text = ReadText(Output);
  EXPECT_EQ(std::string::npos, text.find(','));
  EXPECT_EQ(CountFixChars(text, '\n'), CountFixChars(text, '\r'));
  EXPECT_EQ("G1Z-0.500F300.0", CrLfLines(Output)[4]);
}

TEST_F(FixSingleLinesTest, NothingWithoutASortedListOrAfterAFailure) {
  TReliefRaster r;
  OpenProgram(ReliefRasterText(r));
  EXPECT_EQ(0, FixSingleLines(gDeepDive, gToolpath, nullptr));
  Check();
  gDeepDive.Fail(DIVE_ERR_INTERNAL);
  EXPECT_EQ(0, FixSingleLines(gDeepDive, gToolpath, nullptr));
  EXPECT_FALSE(FileExists(Output));
  EXPECT_FALSE(FileExists(ToolpathWorkingFile()));
}

}  // namespace
