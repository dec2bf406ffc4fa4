// A loaded program written shifted, rotated or resized: each line keeps its text but for the
// numbers the transform changes, an absolute program gets a lead-in to its new start, and the
// file has CR LF lines and C-locale numbers whatever the user's locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "common/files/file_info.h"
#include "support/file_contents.h"
#include "toolpath/model/tp_read_fixture.h"
#include "toolpath/transform/start_info.h"
#include "toolpath/transform/transform_kind.h"

namespace {

// Feeds short programs through the reader and then the transforming writer, and compares the bytes
// of the output file, the returned code or the start analysis with fixed expectations. The loaded
// program lives in the global toolpath, so a read has to come before a write or an analysis. The
// helpers here do that in order, and two tables of cases run on top of them, one for programs that
// are written and one for arguments that produce no file. The remaining tests call the toolpath
// directly, for failures, stopping, locales and the start of a program.
class WriteEx : public TTpReadTest {
 protected:
  // Reads the program, writes it transformed into the output file; the writer's answer.
  int Write(const std::string& program, int kind, int32_t dx, int32_t dy, double p1,
            double p2 = 0) {
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns int.
    EXPECT_EQ(0, Read(program));
    TGStartInfo info;
    // The shift starts from where the program starts working; the rotation knows nothing of it.
    if (kind == TRANSFORM_SHIFT) {
      EXPECT_EQ(1, gToolpath.AnalyzeStart(info));
    }
    return gToolpath.WriteEx(kind, Output(), dx, dy, info, p1, p2, nullptr);
  }
  // Write uses this one name, so the text of an earlier write has to be taken with Written()
  // before the next one.
  std::string Output() { return Home.File("p_ex.tap"); }
  std::string Written() { return ReadText(Output()); }
};

struct TCase {
  const char* Name;
  const char* Program;
  int Kind;
  int32_t Dx, Dy;
  double P1, P2;
  const char* Expected;
};

// A turn by 90 degrees takes (x, y) to (-y, x), so the increment X0 Y5 becomes X-5.000 Y0.000.
// Words added by the writer carry no blank, as in X0.000Y10.000. In the resize case X1.0001 rounds
// to the 1000 micrometres already reached, so that line disappears. In the first shift case the
// closing G0 X0 Y0 stays unshifted.
const TCase kCases[] = {
    {"TurnedClockwise", "G1 X10 Y5 F600\n", TRANSFORM_ROTATE, 0, 0, 270, 0,
     "G1 X5.000 Y-10.000 F600\r\n"},
    {"YInsertedAfterX", "G0 X0 Y0\nG1 X10\n", TRANSFORM_ROTATE, 0, 0, 90, 0,
     "G0 X0.000 Y0.000\r\nG1 X0.000Y10.000\r\n"},
    {"XInsertedBeforeTheBlankOfY", "G1 Y5 (X9)\n", TRANSFORM_ROTATE, 0, 0, 90, 0,
     "G1X-5.000 Y0.000 (X9)\r\n"},
    {"CommentLettersStay", "(X9 Y9)\nG1 X1 Y0 ; X7\n", TRANSFORM_ROTATE, 0, 0, 90, 0,
     "(X9 Y9)\r\nG1 X0.000 Y1.000 ; X7\r\n"},
    {"IncrementsStayIncrements", "G91\nG1 X10 Y0\nG1 X0 Y5\n", TRANSFORM_ROTATE, 0, 0, 90, 0,
     "G91\r\nG1 X0.000 Y10.000\r\nG1 X-5.000 Y0.000\r\n"},
    {"InchLinesInInches", "G20\nG1 X1 Y0\n", TRANSFORM_ROTATE, 0, 0, 90, 0,
     "G20\r\nG1 X0.0000 Y1.0000\r\n"},
    {"ArcCentresTurn", "G0 X10 Y0\nG2 X0 Y-10 I-10 J0\n", TRANSFORM_ROTATE, 0, 0, 90, 0,
     "G0 X0.000 Y10.000\r\nG2 X10.000 Y0.000 I0.000 J-10.000\r\n"},
    {"RadiusArcsGetNoCentre", "G0 X10 Y0\nG2 X0 Y-10 R10\n", TRANSFORM_ROTATE, 0, 0, 90, 0,
     "G0 X0.000 Y10.000\r\nG2 X10.000 Y0.000 R10\r\n"},
    {"ShiftLeadInWithoutG1Z",
     "(start)\nG1 Z-1 F300\nG1 X10 Y10\nG0 Z5\nG0 X0 Y0\n", TRANSFORM_SHIFT, 10000, 5000, 0, 0,
     "(start)\r\nG0Z5.000\r\nG0X-10.000Y-5.000\r\nG1 Z-1 F300\r\nG1 X0.000 Y5.000\r\n"
     "G0 Z5\r\nG0 X0 Y0\r\n"},
    {"ShiftLeadInWithG1Z", "G1 X1 Y1 Z-2 F300\n", TRANSFORM_SHIFT, 1000, 0, 0, 0,
     "G0Z15.000\r\nG0X-1.000Y0.000\r\nG1Z-2.000\r\nG1 X0.000 Y1.000 Z-2 F300\r\n"},
    {"ShiftAfterARapidKeepsItsLeadIn", "G0 Z3\nG0 X1 Y2\nG1 X2 Z-1\n", TRANSFORM_SHIFT, 1000,
     1000, 0, 0, "G0 Z3\r\nG0 X0.000 Y1.000\r\nG1 X1.000 Z-1\r\n"},
    {"ResizeDropsAnEmptiedMove", "G1 X1 Y1 F100\nG1 X1.0001\nG1 X3\n", TRANSFORM_RESIZE, 0, 0,
     2, 2, "G1 X2.000 Y2.000 F100\r\nG1 X6.000Y2.000\r\n"},
};

class WriteExCases : public WriteEx, public ::testing::WithParamInterface<TCase> {};

TEST_P(WriteExCases, Writes) {
  const TCase& c = GetParam();
  ASSERT_EQ(1, Write(c.Program, c.Kind, c.Dx, c.Dy, c.P1, c.P2));
  // The whole file is compared, so an extra line, a lost one or a bare LF fails the case too.
  EXPECT_EQ(c.Expected, Written());
}

// The name becomes part of the test's name, so it must be unique in the table and hold just
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lines, WriteExCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TNothingCase {
  const char* Name;
  int Kind;
  int32_t Dx, Dy;
  double P1, P2;
  int Answer;
};

// Answer 1 means there was nothing to change, 0 that the arguments were refused. An angle of
// 0.00005 or a factor of 1.00005 counts as no change, whereas whole turns such as 360 and -720 are
// refused.
const TNothingCase kNothing[] = {
    {"ShiftByNothing", TRANSFORM_SHIFT, 0, 0, 0, 0, 1},
    {"RotationByNothing", TRANSFORM_ROTATE, 0, 0, 0.00005, 0, 1},
    {"WholeTurn", TRANSFORM_ROTATE, 0, 0, 360, 0, 0},
    {"TwoWholeTurnsBack", TRANSFORM_ROTATE, 0, 0, -720, 0, 0},
    {"ResizeByZero", TRANSFORM_RESIZE, 0, 0, 0, 1, 0},
    {"ResizeByOne", TRANSFORM_RESIZE, 0, 0, 1, 1.00005, 1},
    {"UnknownKind", 7, 0, 0, 1, 1, 0},
};

class WriteExNothing : public WriteEx, public ::testing::WithParamInterface<TNothingCase> {};

TEST_P(WriteExNothing, WritesNoFile) {
  const TNothingCase& c = GetParam();
  EXPECT_EQ(c.Answer, Write("G1 X10 Y5\n", c.Kind, c.Dx, c.Dy, c.P1, c.P2));
  // The answer alone is not enough, since 1 is also what a successful write returns.
  EXPECT_FALSE(FileExists(Output()));
}

INSTANTIATE_TEST_SUITE_P(Arguments, WriteExNothing, ::testing::ValuesIn(kNothing),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WriteEx, AnEmptyToolpathOrAnUnwritableFileFails) {
  TGStartInfo info;
  // Must run before the Read below, while no program is loaded.
  EXPECT_EQ(0, gToolpath.WriteEx(TRANSFORM_ROTATE, Output(), 0, 0, info, 90, 0, nullptr));
  ASSERT_EQ(0, Read("G1 X1\n"));
  EXPECT_EQ(0, gToolpath.WriteEx(TRANSFORM_ROTATE, Home.File("none/p_ex.tap"), 0, 0, info, 90,
                                 0, nullptr));
}

TEST_F(WriteEx, AStoppedWriteLeavesNoFile) {
  ASSERT_EQ(0, Read(Lines(300, "G1 X1 Y2")));
  TGStartInfo info;
  int calls = 0;
  // Negative percents let the write go on and are not counted. The first other call makes calls 1
  // and continues, the second makes it 2 and asks to stop, so the program needs enough lines for
  // two reports.
  const int res = gToolpath.WriteEx(TRANSFORM_ROTATE, Output(), 0, 0, info, 90, 0,
                                    [&](int percent) { return percent < 0 || ++calls < 2; });
  // A stop answers -1, which sets it apart from the 0 of a failure.
  EXPECT_EQ(-1, res);
  EXPECT_FALSE(FileExists(Output()));
}

TEST_F(WriteEx, TheSameBytesInACommaLocale) {
  const std::string program = "G20\nG1 X1.5 Y0.25 F10\nG21\nG2 X0 Y10 I-5 J5\n";
  ASSERT_EQ(1, Write(program, TRANSFORM_ROTATE, 0, 0, 33));
  const std::string inC = Written();
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the pointer.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no comma-decimal locale installed";
  const int res = Write(program, TRANSFORM_ROTATE, 0, 0, 33);
  // Restored before the ASSERT, which would leave the test with the comma locale still set.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_EQ(1, res);
  EXPECT_EQ(inC, Written());
  EXPECT_EQ(std::string::npos, inC.find(','));
}

TEST_F(WriteEx, TheStartOfAProgram) {
  ASSERT_EQ(0, Read("%\nG0 Z5\nG0 X0 Y0\nG0 X2 Y3\nG1 Z-1\nG1 X4 Y-1\nG0 Z5\nM30\n"));
  TGStartInfo info;
  ASSERT_EQ(1, gToolpath.AnalyzeStart(info));
  EXPECT_EQ(1, info.FirstZRapidLine);
  EXPECT_EQ(2, info.FirstRapidXYLine);
  EXPECT_EQ(3, info.FirstNonZeroRapidXYLine);
  EXPECT_EQ(4, info.FirstWorkLine);
  EXPECT_TRUE(info.FirstWorkIsZOnlyG1);
  EXPECT_EQ(6, info.LineAfterLastWork);
  // The bounds span the cut from X2 Y3 to X4 Y-1; the earlier rapid to X0 Y0 is left out. In the
  // next program cutting starts at X0 Y0, so there XMin is 0.
  EXPECT_EQ(2000, info.XMin);
  EXPECT_EQ(4000, info.XMax);
  EXPECT_EQ(-1000, info.YMin);
  EXPECT_EQ(3000, info.YMax);

  // A rapid after the last cut starts with a feed command: the cut's end still counts.
  ASSERT_EQ(0, Read("G90\nG0 Z5\nG0 X0 Y0\nG1 Z-1 F300\nG1 X2 Y3\nG1 X48 Y12\nG0 Z5\nM30\n"));
  ASSERT_EQ(1, gToolpath.AnalyzeStart(info));
  EXPECT_EQ(6, info.LineAfterLastWork);
  EXPECT_EQ(0, info.XMin);
  EXPECT_EQ(48000, info.XMax);
  EXPECT_EQ(12000, info.YMax);
}

TEST_F(WriteEx, AProgramThatNeverWorksHasNoStart) {
  ASSERT_EQ(0, Read("(only a comment)\nG0 X1\n"));
  TGStartInfo info;
  ASSERT_EQ(1, gToolpath.AnalyzeStart(info));
  EXPECT_EQ(-1, info.FirstWorkLine);
  EXPECT_EQ(-1, info.LineAfterLastWork);
  EXPECT_EQ(1, info.FirstRapidXYLine);
}

}  // namespace
