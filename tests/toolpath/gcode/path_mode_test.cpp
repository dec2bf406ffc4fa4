// A read in path mode: the program's moves drawn as a vector path (micrometres, Y negated)
// instead of machine commands. Rapid moves start figures, feed moves add lines, arcs and G5
// curves add Bezier points, moves within a step draw nothing; a plane other than XY stops the
// read with code 15, and a failed read leaves no path and no working files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/files/file_info.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"

namespace {


class PathMode : public ::testing::Test {
 protected:
  void TearDown() override {
    gToolpath.Reset(true, false);
    gToolpath.PathImport = TPathImport{};
    SetGErrLine(nullptr);
  }
  // Reads the program in path mode; a failing read answers its error box.
  int Read(const std::string& text, bool fails = false) {
    const std::string path = Home.File("t.tap");
    EXPECT_TRUE(WriteText(path, text));
    if (fails) Ui.Answer(IDOK);
    return gToolpath.Read(OpenGCodeSource(path), path, false, true, 0, -1);
  }
  const TVecPath& Path() const { return gToolpath.PathImport.Path; }
  const std::vector<uint8_t>& Types() const { return Path().types; }

  TTempHome Home;
  TScriptedUi Ui;
};

constexpr uint8_t S = kPathPointTypeStart, L = kPathPointTypeLine, B = kPathPointTypeBezier;

TEST_F(PathMode, RapidsStartFiguresAndFeedMovesAddLines) {
  ASSERT_EQ(GERR_NONE, Read("G0 X0 Y0\nG1 X10 Y0\nG1 X10 Y5\nG0 X20 Y0\nG1 X30\n"));
  EXPECT_EQ((std::vector<uint8_t>{S, L, L, S, L}), Types());
  const std::vector<TPointF> want = {{0, 0}, {10000, 0}, {10000, -5000}, {20000, 0}, {30000, 0}};
  EXPECT_EQ(want, Path().points);
  // Path mode writes no machine commands.
  EXPECT_EQ(0, gToolpath.CmdCount());
}

TEST_F(PathMode, MovesWithinAStepDrawNothingButAddUpOnceTheyGoAStep) {
  ASSERT_EQ(GERR_NONE, Read("G0 X0 Y0\nG1 X0.004 Y0.003\nG1 Z-1\n"));
  EXPECT_TRUE(Path().points.empty());
  // Each move is under a step, together they go more than one.
  ASSERT_EQ(GERR_NONE, Read("G0 X0 Y0\nG1 X0.008\nG1 X0.016\n"));
  EXPECT_EQ((std::vector<TPointF>{{0, 0}, {16, 0}}), Path().points);
}

// The angle in degrees (Y up) of a path point about a centre given in program coordinates.
double Degrees(const TPointF& p, double cx, double cy) {
  double a = std::atan2(-p.y - cy, p.x - cx) * 180 / std::numbers::pi;
  return a < -1 ? a + 360 : a;
}

TEST_F(PathMode, ArcsBecomeBezierPiecesOfAQuarterOrHalvesOfARestUpTo120Degrees) {
  const struct {
    const char* Program;
    std::vector<double> Ends;  // degrees where the pieces end
  } cases[] = {
      // 100 degrees counter-clockwise from 0 about the origin, radius 10.
      {"G0 X10 Y0\nG3 X-1.736 Y9.848 I-10 J0\n", {50, 100}},
      {"G0 X10 Y0\nG3 X-7.071 Y7.071 I-10 J0\n", {90, 135}},
      // The same 135 degrees given by its radius.
      {"G0 X10 Y0\nG3 X-7.071 Y7.071 R10\n", {90, 135}},
      // Clockwise from 0 to -100 degrees.
      {"G0 X10 Y0\nG2 X-1.736 Y-9.848 I-10 J0\n", {310, 260}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(GERR_NONE, Read(c.Program)) << c.Program;
    const std::vector<TPointF>& points = Path().points;
    ASSERT_EQ(1 + 3 * c.Ends.size(), points.size()) << c.Program;
    EXPECT_EQ(S, Types()[0]);
    for (size_t i = 1; i < points.size(); ++i) EXPECT_EQ(B, Types()[i]) << c.Program;
    for (size_t k = 0; k < c.Ends.size(); ++k) {
      const TPointF& end = points[3 * k + 3];
      EXPECT_NEAR(c.Ends[k], Degrees(end, 0, 0), 0.02) << c.Program << " piece " << k;
      EXPECT_NEAR(10000, std::hypot(end.x, end.y), 2) << c.Program;
    }
  }
}

TEST_F(PathMode, AnArcEndingAtItsStartAddsNothing) {
  ASSERT_EQ(GERR_NONE, Read("G0 X10 Y0\nG2 X10 Y0 I-10 J0\n"));
  EXPECT_TRUE(Path().points.empty());
}

TEST_F(PathMode, LinesAndCurvesJoinOneFigure) {
  ASSERT_EQ(GERR_NONE,
            Read("G0 X0 Y0\nG1 X10\nG5 I2 J2 P-2 Q2 X20 Y0\nG1 X30\nG3 X40 Y0 I5 J0\n"));
  EXPECT_EQ((std::vector<uint8_t>{S, L, B, B, B, L, B, B, B, B, B, B}), Types());
  EXPECT_EQ((TPointF{12000, -2000}), Path().points[2]);
  EXPECT_EQ((TPointF{18000, -2000}), Path().points[3]);
  EXPECT_EQ((TPointF{40000, 0}), Path().points.back());
}

TEST_F(PathMode, CountsTheMovesThatChangeXOrYTogetherWithZ) {
  ASSERT_EQ(GERR_NONE, Read("G0 X0 Y0 Z5\nG1 Z0\nG1 X10 Z-1\nG1 X20\nG1 Y5 Z-2\nG0 X0 Y0 Z5\n"));
  EXPECT_EQ(2, gToolpath.NZWithXyMoves);
}

TEST_F(PathMode, ALongRunPassesThroughTheBufferIntoOneFigure) {
  std::string program = "G0 X0 Y0\n";
  const int lines = PATH_RUN_POINTS + 5000;
  for (int i = 1; i <= lines; ++i) program += "G1 X" + std::to_string(i % 2 ? 1 : 0) + "Y" +
                                             std::to_string(i) + "\n";
  ASSERT_EQ(GERR_NONE, Read(program));
  ASSERT_EQ(static_cast<size_t>(lines + 1), Path().points.size());
  EXPECT_EQ(1, std::count(Types().begin(), Types().end(), S));
  for (int i = 0; i <= lines; ++i) {
    ASSERT_EQ((TPointF{i % 2 ? 1000.0f : 0.0f, -1000.0f * i}), Path().points[i]) << i;
  }
}

TEST_F(PathMode, ALongRunOfCurvesPassesThroughTheBufferWholeCurvesAtATime) {
  std::string program = "G0 X0 Y0\n";
  const int curves = PATH_RUN_POINTS / 3 + 2000;
  for (int i = 1; i <= curves; ++i) program += "G5 I0.2 J1 P-0.2 Q1 X" + std::to_string(i) + "\n";
  ASSERT_EQ(GERR_NONE, Read(program));
  const std::vector<TPointF>& points = Path().points;
  ASSERT_EQ(static_cast<size_t>(3 * curves + 1), points.size());
  EXPECT_EQ(1, std::count(Types().begin(), Types().end(), S));
  EXPECT_EQ(static_cast<long>(3 * curves), std::count(Types().begin(), Types().end(), B));
  for (int i = 0; i < curves; ++i) {
    ASSERT_EQ((TPointF{1000.0f * i + 200, -1000}), points[3 * i + 1]) << i;
    ASSERT_EQ((TPointF{1000.0f * (i + 1), 0}), points[3 * i + 3]) << i;
  }
}

TEST_F(PathMode, APlaneOtherThanXyStopsTheReadWithCode15) {
  const std::string programs[] = {"G0 X0 Y0\nG18\nG1 X10\n", "G1 X10\nG19 G1 X20\n",
                                  "G1 X10\nG18\n"};
  for (const std::string& program : programs) {
    ASSERT_EQ(GERR_XY_PLANE, Read(program, true)) << program;
    ASSERT_FALSE(Ui.Shown().empty());
    EXPECT_NE(std::string::npos, Ui.Shown().back().Text.find("XY plane is only allowed"))
        << Ui.Shown().back().Text;
    EXPECT_TRUE(Path().points.empty());
    EXPECT_FALSE(FileExists(gToolpath.StateFileName()));
  }
}

TEST_F(PathMode, MalformedAndTruncatedProgramsFailWithNoPathLeft) {
  const struct {
    std::string Program;
    int Code;
  } cases[] = {
      {"G0 X0 Y0\nG1 X10\nG1 XY\n", GERR_NUMBER},
      {"G0 X0 Y0\nG1 X10\nW5\n", GERR_COMMAND},
      {"G0 X0 Y0\nG1 X10\nG1 X20" + std::string(1, '\0'), GERR_EOF},
      {"G0 X0 Y0\nG1 X10\n" + std::string(600, '1'), GERR_LONG_LINE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.Code, Read(c.Program, true)) << c.Program.substr(0, 40);
    EXPECT_TRUE(Path().points.empty());
    EXPECT_FALSE(gToolpath.PathImport.Active);
    EXPECT_FALSE(FileExists(gToolpath.StateFileName()));
  }
}

}  // namespace
