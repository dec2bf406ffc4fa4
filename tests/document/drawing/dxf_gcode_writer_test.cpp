// The milling program and the preview path written from drawing records: the connectors between
// contours, feeds, arcs run backwards, curves, typed point lists, Esc, and the program read back
// by the G-code reader.

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "document/drawing/arc_beziers.h"
#include "document/drawing/colour_map.h"
#include "document/drawing/entity_path.h"
#include "document/seams/null/core/null_toolpath_services.h"
#include "support/file_contents.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "toolpath/model/toolpath.h"

namespace {

// A machine whose X step is 12 and Y step 6 micrometres.
class TStepToolpath final : public TNullToolpathServices {
 public:
  // The step lengths are in sixteenths of a micrometre, so 192 / 16 = 12 on X and 96 / 16 = 6 on
  // Y. The gap test depends on these: its gap of 11 lies within one X step and its gap of 50 does
  // not.
  int GetToolpathStepLen(int axis) override { return axis == 0 ? 192 : 96; }
  double GetToolpathMinStepMkm() override { return 6; }
};

using TLines = std::vector<std::string>;

TDxf Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  TDxf r;
  r.Init(DXF_LINE);
  r.First = {x0, y0};
  r.Last = {x1, y1};
  r.Colour = 0;
  return r;
}

TDxf Arc(int32_t kind, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t radius,
         int32_t flags = 0) {
  TDxf r = Line(x0, y0, x1, y1);
  r.Kind = kind;
  r.Radius = radius;
  r.Flags = flags;
  return r;
}

// The list must hold at least one vertex, because the record's two ends are copied from the first
// and last one. Coordinates are whole micrometres, so 10000 appears in the program as 10.000.
TDxf Polyline(std::vector<TDxfVx> vertices, int32_t flags = 0) {
  TDxf r;
  r.Init(DXF_POLYLINE);
  r.Flags = flags;
  r.First = {vertices.front().X, vertices.front().Y};
  r.Last = {vertices.back().X, vertices.back().Y};
  r.Colour = 0;
  // The move has to come after First and Last are read, since it empties the parameter.
  r.Vertices = std::move(vertices);
  return r;
}

// Radius and bulge describe the segment that leaves this vertex, not the one that reaches it. In a
// typed point list the radius slot carries the point's DXF_VX_ kind instead.
TDxfVx Vx(int32_t x, int32_t y, int32_t radius = DXF_NO_RADIUS, double bulge = DXF_NO_BULGE) {
  return {x, y, radius, 0, bulge};
}

// With default settings every program begins with these four lines; the spindle speed rides on the
// first rapid move.
const TLines kHeader = {"G17", "G90", "G0Z2.000", "G0X0.000Y0.000S10000M3"};

TLines Program(const TLines& body) {
  TLines all = kHeader;
  all.insert(all.end(), body.begin(), body.end());
  return all;
}

// Each test hands records to Write or WriteText, which run the writer into a temporary file and
// return what was written. Options and the toolpath are global, so they are put back to a known
// state before a test, and the expected numbers rely on the default depth, feeds and digits.
class DxfGCodeWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions = TOptions{};
    gToolpath.Reset(true, false);
  }
  // TearDown runs before the fixture's members are destroyed, so the global toolpath is reset
  // while Steps is still the installed service.
  void TearDown() override { gToolpath.Reset(true, false); }

  // Writes the records into a file opened as the reader's caller opens it and returns the
  // file's text; every line must end in CR LF.
  std::string WriteText(std::vector<TDxf> records, int* code = nullptr, int* errIndex = nullptr) {
    // Binary mode keeps the C library from translating line ends, so the CR LF pairs checked later
    // are the writer's own.
    std::FILE* f = std::fopen(Path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    const int result = WriteGCodeFromDxf(records, nullptr, f, false, errIndex);
    // Closing flushes the buffered text; reading the file back before this could miss its tail.
    std::fclose(f);
    // A caller that passes no code expects success, and any other result fails the test here.
    // Tests of errors pass a pointer and judge the code themselves.
    if (code)
      *code = result;
    else
      EXPECT_EQ(0, result);
    return ReadText(Path);
  }

  TLines Write(std::vector<TDxf> records, int* code = nullptr, int* errIndex = nullptr) {
    const std::string text = WriteText(std::move(records), code, errIndex);
    TLines lines;
    size_t from = 0;
    // The loop ends normally only when the text finishes exactly after a CR LF. A tail without one
    // is reported and dropped, and a lone LF inside a line is caught by the check below.
    while (from < text.size()) {
      const size_t end = text.find("\r\n", from);
      if (end == std::string::npos) {
        ADD_FAILURE() << "the file does not end in CR LF";
        break;
      }
      const std::string line = text.substr(from, end - from);
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      lines.push_back(line);
      from = end + 2;
    }
    return lines;
  }

  TOptionsGuard Options;
  TScriptedUi Ui;
  TStepToolpath Steps;
  // Members are built in the order declared and destroyed in reverse, so Steps must stand above
  // this one, which holds its address. For the same reason Home stands above Path.
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, &Steps};
  TTempHome Home;
  const std::string Path = Home.File("part.tap");
};

// The three gaps pick the three kinds of connector. 11 um is under the 12 um X step, so nothing is
// written between the lines; 50 um is crossed by a cut at depth to X10.050; 100 um is too long to
// join, so the tool lifts, moves rapidly to X10.100 and plunges. The feed is written again only
// after a plunge, because the plunge has set its own.
TEST_F(DxfGCodeWriter, GapsShorterThanTheJoinLengthAreCutAtDepthOthersLiftAndPlunge) {
  const struct {
    int32_t gap;
    TLines body;
  } cases[] = {
      // Within one X step the next line simply goes on from where the tool is.
      {11,
       {"G1Z-1.000F18.0", "G1X10.000Y0.000F600.0", "G1X20.000Y0.000", "G0Z2.000", "G0X0.000Y0.000",
        "M30"}},
      {50,
       {"G1Z-1.000F18.0", "G1X10.000Y0.000F600.0", "G1X10.050Y0.000", "G1X20.000Y0.000", "G0Z2.000",
        "G0X0.000Y0.000", "M30"}},
      {100,
       {"G1Z-1.000F18.0", "G1X10.000Y0.000F600.0", "G0Z2.000", "G0X10.100Y0.000", "G1Z-1.000F18.0",
        "G1X20.000Y0.000F600.0", "G0Z2.000", "G0X0.000Y0.000", "M30"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Program(c.body), Write({Line(0, 0, 10000, 0), Line(10000 + c.gap, 0, 20000, 0)}))
        << c.gap;
}

TEST_F(DxfGCodeWriter, ADrawingAwayFromTheOriginStartsWithARapidMoveAndDepth0IsMinusZero) {
  EXPECT_EQ(
      Program({"G1Z-1.000F18.0", "G1X40.000Y0.000F600.0", "G0Z2.000", "G0X0.000Y0.000", "M30"}),
      Write({Line(0, 0, 40000, 0)}));
  // Depth is stored as a positive number and written negated, and the sign stays even for zero:
  // 2500 gives Z-2.500 and 0 gives Z-0.000.
  XOptions.DxfZ_Mkm = 0;
  EXPECT_EQ(Program({"G0X10.000Y10.000", "G1Z-0.000F18.0", "G1X20.000Y10.000F600.0", "G0Z2.000",
                     "G0X0.000Y0.000", "M30"}),
            Write({Line(10000, 10000, 20000, 10000)}));
}

// Feeds are stored in micrometres per second and written in millimetres per minute, a factor of
// 0.06: 12345 becomes 740.70 and 1000 becomes 60.00. DxfNDigits sets the decimals of coordinates
// and DxfNDigitsF those of feeds, while the spindle speed stays whole.
TEST_F(DxfGCodeWriter, SettingsShapeTheNumbers) {
  XOptions.DxfZ_Mkm = 2500;
  XOptions.DxfZff_Mkm = 5000;
  XOptions.DxfF_MkmS = 12345;
  XOptions.DxfFz_MkmS = 1000;
  XOptions.DxfS_Rpm = 18000;
  XOptions.DxfNDigits = 4;
  XOptions.DxfNDigitsF = 2;
  EXPECT_EQ((TLines{"G17", "G90", "G0Z5.0000", "G0X0.0000Y0.0000S18000M3", "G1Z-2.5000F60.00",
                    "G1X0.1230Y-7.0000F740.70", "G0Z5.0000", "G0X0.0000Y0.0000", "M30"}),
            Write({Line(0, 0, 123, -7000)}));
}

// Walking an arc from its other end turns the same circle the opposite way, so G2 and G3 swap. The
// sign of R tells whether the arc is longer than a half circle, which does not depend on
// direction, so it stays.
TEST_F(DxfGCodeWriter, ArcsRunBackwardsSwapG2AndG3AndKeepTheirRadiusSign) {
  const struct {
    int32_t kind, radius, flags;
    std::string move;
  } cases[] = {
      {DXF_ARC_CCW, 5000, 0, "G3X6.000Y0.000R5.000F600.0"},
      {DXF_ARC_CW, -5000, 0, "G2X6.000Y0.000R-5.000F600.0"},
      {DXF_ARC_CCW, -5000, DXF_F_REVERSED, "G2X6.000Y0.000R-5.000F600.0"},
      {DXF_ARC_CW, 5000, DXF_F_REVERSED, "G3X6.000Y0.000R5.000F600.0"},
  };
  for (const auto& c : cases) {
    const bool back = c.flags & DXF_F_REVERSED;
    // Reversed arcs are built with their ends exchanged. The tool therefore enters at the origin
    // and leaves at X6 in every case, and only the arc move itself differs.
    const TDxf arc = back ? Arc(c.kind, 6000, 0, 0, 0, c.radius, c.flags)
                          : Arc(c.kind, 0, 0, 6000, 0, c.radius, c.flags);
    EXPECT_EQ(Program({"G1Z-1.000F18.0", c.move, "G0Z2.000", "G0X0.000Y0.000", "M30"}),
              Write({arc}))
        << c.move;
  }
}

// Going forwards, a segment takes its radius from the vertex it leaves; going backwards, from the
// vertex it arrives at, which is the same vertex. The turn is swapped as for single arcs, so the
// R-7.000 side is G2 one way and G3 the other.
TEST_F(DxfGCodeWriter, PolylinesGiveEverySegmentWithItsOwnRadiusBackwardsToo) {
  const std::vector<TDxfVx> vx = {Vx(0, 0), Vx(10000, 0, 5000, 1.0), Vx(10000, 10000, -7000, -3.0),
                                  Vx(0, 10000)};
  EXPECT_EQ(Program({"G1Z-1.000F18.0", "G1X10.000Y0.000F600.0", "G3X10.000Y10.000R5.000",
                     "G2X0.000Y10.000R-7.000", "G0Z2.000", "G0X0.000Y0.000", "M30"}),
            Write({Polyline(vx)}));
  // Backwards it starts at its last vertex and ends at its first.
  EXPECT_EQ(Program({"G0X0.000Y10.000", "G1Z-1.000F18.0", "G3X10.000Y10.000R-7.000F600.0",
                     "G2X10.000Y0.000R5.000", "G1X0.000Y0.000", "G0Z2.000", "M30"}),
            Write({Polyline(vx, DXF_F_REVERSED)}));
}

TEST_F(DxfGCodeWriter, CurvesAreG5WithTheFeedAfterAPlungeOrLinesWhenTheirHandlesSitOnTheEnds) {
  // Two groups of four points, the second straight, and three points too few for a third.
  const std::vector<TDxfVx> groups = {Vx(0, 0),     Vx(0, 10000), Vx(10000, 10000), Vx(10000, 0),
                                      Vx(10000, 0), Vx(10000, 0), Vx(20000, 0),     Vx(20000, 0),
                                      Vx(25000, 0), Vx(26000, 0), Vx(27000, 0)};
  EXPECT_EQ(Program({"G1Z-1.000F18.0", "G5X10.000Y0.000I0.000J10.000P0.000Q10.000F600.0",
                     "G1X20.000Y0.000", "G0Z2.000", "G0X0.000Y0.000", "M30"}),
            Write({Polyline(groups, DXF_F_BEZIER)}));
  // Groups sharing their ends, taken backwards from the last point.
  const std::vector<TDxfVx> shared = {Vx(0, 0),     Vx(0, 10000),      Vx(10000, 10000),
                                      Vx(10000, 0), Vx(10000, -10000), Vx(20000, -10000),
                                      Vx(20000, 0)};
  EXPECT_EQ(Program({"G0X20.000Y0.000", "G1Z-1.000F18.0",
                     "G5X10.000Y0.000I0.000J-10.000P0.000Q-10.000F600.0",
                     "G5X0.000Y0.000I0.000J10.000P0.000Q10.000", "G0Z2.000", "M30"}),
            Write({Polyline(shared, DXF_F_BEZIER | DXF_F_SHARED_ENDS | DXF_F_REVERSED)}));
}

// A point's kind tells how it is reached going forwards, so going backwards the kind is read from
// the point being left. The three curve points give I0 J5 P5 Q0 one way and, with the handles
// exchanged, I5 J0 P0 Q5 the other.
TEST_F(DxfGCodeWriter, TypedPointsAreWalkedEitherWay) {
  const int32_t flags = DXF_F_TYPED_POINTS | DXF_F_SHARED_ENDS;
  const std::vector<TDxfVx> vx = {Vx(0, 0, DXF_VX_MOVE),         Vx(10000, 0, DXF_VX_LINE),
                                  Vx(10000, 5000, DXF_VX_CURVE), Vx(5000, 10000, DXF_VX_CURVE),
                                  Vx(0, 10000, DXF_VX_CURVE),    Vx(0, 0, DXF_VX_LINE)};
  EXPECT_EQ(
      Program({"G1Z-1.000F18.0", "G1X10.000Y0.000F600.0", "G5X0.000Y10.000I0.000J5.000P5.000Q0.000",
               "G1X0.000Y0.000", "G0Z2.000", "M30"}),
      Write({Polyline(vx, flags)}));
  EXPECT_EQ(
      Program({"G1Z-1.000F18.0", "G1X0.000Y10.000F600.0", "G5X10.000Y0.000I5.000J0.000P0.000Q5.000",
               "G1X0.000Y0.000", "G0Z2.000", "M30"}),
      Write({Polyline(vx, flags | DXF_F_REVERSED)}));
}

TEST_F(DxfGCodeWriter, TypedPointsThatDoNotFormSegmentsGive16WithTheRecordIndex) {
  const int32_t flags = DXF_F_TYPED_POINTS | DXF_F_SHARED_ENDS;
  // The lists fail in turn for a curve with only two points, a curve broken by a line point, a
  // kind of 7, a backwards curve with no point to arrive at, and typed points without the shared
  // ends flag.
  const struct {
    std::vector<TDxfVx> vx;
    int32_t flags;
  } cases[] = {
      {{Vx(5000, 0, DXF_VX_MOVE), Vx(6000, 0, DXF_VX_CURVE), Vx(7000, 0, DXF_VX_CURVE)}, flags},
      {{Vx(5000, 0, DXF_VX_MOVE), Vx(6000, 0, DXF_VX_CURVE), Vx(7000, 0, DXF_VX_LINE),
        Vx(8000, 0, DXF_VX_CURVE)},
       flags},
      {{Vx(5000, 0, DXF_VX_MOVE), Vx(6000, 0, 7)}, flags},
      // Backwards three curve points need a point before them.
      {{Vx(5000, 0, DXF_VX_CURVE), Vx(6000, 0, DXF_VX_CURVE), Vx(7000, 0, DXF_VX_CURVE)},
       flags | DXF_F_REVERSED},
      {{Vx(5000, 0, DXF_VX_MOVE), Vx(6000, 0, DXF_VX_LINE)}, DXF_F_TYPED_POINTS},
  };
  for (const auto& c : cases) {
    int code = 0;
    int errIndex = -1;
    // The line, the rapid connector to the list, then the list.
    const TLines lines = Write({Line(0, 0, 1000, 0), Polyline(c.vx, c.flags)}, &code, &errIndex);
    EXPECT_EQ(DXF_ERR_TYPED_POINTS, code);
    // The index counts the connector too, so the list, second of the two records passed in, is
    // reported as 2 and not 1.
    EXPECT_EQ(2, errIndex);
    // The error leaves the program cut short, without its closing M30.
    EXPECT_NE("M30", lines.back());
  }
}

TEST_F(DxfGCodeWriter, EscStopsTheProgramWhereItIs) {
  std::vector<TDxf> chain;
  // Each line starts exactly where the one before ends, so no connectors arise and every record
  // writes one program line. That makes the line count below a count of records.
  for (int32_t i = 0; i < 1200; ++i) chain.push_back(Line(i * 1000, 0, (i + 1) * 1000, 0));
  Ui.PressEscapeAtPoll(2);
  int code = 0;
  const TLines lines = Write(chain, &code);
  EXPECT_EQ(DXF_ERR_BREAK, code);
  // Records 0 .. 511 are written, then the poll before record 512 stops the rest.
  ASSERT_EQ(4u + 1 + 512, lines.size());
  // Record 511 ends at (511 + 1) * 1000 um, which is X512.000.
  EXPECT_EQ("G1X512.000Y0.000", lines.back());

  // A polyline polls Esc every 512 segments of its own.
  std::vector<TDxfVx> vx;
  for (int32_t i = 0; i <= 1000; ++i) vx.push_back(Vx(i * 100, 0));
  Ui.PressEscapeAtPoll(3);  // record 0, segment 0, segment 512
  const TLines cut = Write({Polyline(vx)}, &code);
  EXPECT_EQ(DXF_ERR_BREAK, code);
  // Segments 0 to 511 are written, and the last of them ends at vertex 512, at 512 * 100 = 51200
  // um.
  EXPECT_EQ("G1X51.200Y0.000", cut.back());
}

TEST_F(DxfGCodeWriter, NumbersKeepTheirDecimalPointInACommaLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the string returned here.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no comma-decimal locale installed";
  const TLines lines = Write({Line(1500, 2500, 40000, 0)});
  // The locale belongs to the whole process, so it is restored before anything is checked.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(Program({"G0X1.500Y2.500", "G1Z-1.000F18.0", "G1X40.000Y0.000F600.0", "G0Z2.000",
                     "G0X0.000Y0.000", "M30"}),
            lines);
}

// A closed polyline with a bulged side and a circle of two half arcs, read as a drawing comes:
// the circle first. Ordered from the workpiece zero, the polyline comes first, then the upper
// half of the circle from its left point, both halves taken backwards.
std::vector<TDxf> SquareAndCircle() {
  TDxf top = Arc(DXF_ARC_CCW, 45000, 5000, 35000, 5000, 5000, DXF_F_HALF_CIRCLE);
  TDxf bottom = Arc(DXF_ARC_CCW, 35000, 5000, 45000, 5000, 5000, DXF_F_HALF_CIRCLE);
  // A bulge of 1 is a half circle: the side from (20000, 0) to (20000, 10000) has a chord of 10000
  // and a radius of 5000, and swells out to X 25000.
  TDxf square =
      Polyline({Vx(0, 0), Vx(20000, 0, 5000, 1.0), Vx(20000, 10000), Vx(0, 10000), Vx(0, 0)});
  std::vector<TDxf> records;
  records.push_back(std::move(top));
  records.push_back(std::move(bottom));
  records.push_back(std::move(square));
  return records;
}

const char kSquareAndCircleProgram[] =
    "G17\r\nG90\r\nG0Z2.000\r\nG0X0.000Y0.000S10000M3\r\n"
    "G1Z-1.000F18.0\r\n"
    "G1X20.000Y0.000F600.0\r\nG3X20.000Y10.000R5.000\r\nG1X0.000Y10.000\r\nG1X0.000Y0.000\r\n"
    "G0Z2.000\r\nG0X35.000Y5.000\r\nG1Z-1.000F18.0\r\n"
    "G2X45.000Y5.000R5.000F600.0\r\nG2X35.000Y5.000R5.000\r\n"
    "G0Z2.000\r\nG0X0.000Y0.000\r\nM30\r\n";

TEST_F(DxfGCodeWriter, ASortedDrawingGivesItsWholeProgramWhichTheReaderReadsBack) {
  std::vector<TDxf> records = SquareAndCircle();
  ASSERT_EQ(0, OrderEntitiesByColour(records, false, true));
  EXPECT_EQ(kSquareAndCircleProgram, WriteText(records));
  EXPECT_EQ(0, gToolpath.Read(std::fopen(Path.c_str(), "rb"), Path, false, false, 0, -1));
  // The header gives 4 lines, the first plunge 1, the polyline 4, the lift, rapid move and plunge
  // 3, the two half arcs 2 and the ending 3, together 17.
  EXPECT_EQ(17, gToolpath.LineCount);
  EXPECT_EQ(0, gToolpath.Min[0]);
  EXPECT_EQ(45000, gToolpath.Max[0]);
}

TEST_F(DxfGCodeWriter, CurvesAndTypedPointsAreReadBack) {
  const int32_t typed = DXF_F_TYPED_POINTS | DXF_F_SHARED_ENDS;
  std::vector<TDxf> records;
  records.push_back(
      Polyline({Vx(0, 0), Vx(0, 10000), Vx(10000, 10000), Vx(10000, 0)}, DXF_F_BEZIER));
  records.push_back(Polyline(
      {Vx(30000, 0, DXF_VX_MOVE), Vx(30000, 5000, DXF_VX_LINE), Vx(31000, 6000, DXF_VX_CURVE),
       Vx(32000, 6000, DXF_VX_CURVE), Vx(33000, 5000, DXF_VX_CURVE)},
      typed | DXF_F_REVERSED));
  WriteText(std::move(records));
  // Only the reader's acceptance of G5 moves is tested here, not the geometry it builds from them.
  EXPECT_EQ(0, gToolpath.Read(std::fopen(Path.c_str(), "rb"), Path, false, false, 0, -1));
}

// Points of the path's Bezier segments and lines at a few places along each.
std::vector<TPointF> Samples(const TVecPath& path, size_t from, size_t to) {
  std::vector<TPointF> out;
  // A Bezier segment takes three path points and starts at the point before them, so from must be
  // at least 1 and the range must not cut a segment in two. Lines add just their end point.
  for (size_t i = from; i < to; ++i) {
    const uint8_t type = path.types[i] & kPathPointTypeMask;
    if (type != kPathPointTypeBezier) {
      out.push_back(path.points[i]);
      continue;
    }
    const TPointF p0 = path.points[i - 1], p1 = path.points[i], p2 = path.points[i + 1],
                  p3 = path.points[i + 2];
    for (double t : {0.25, 0.5, 0.75, 1.0}) {
      const double u = 1 - t;
      const auto at = [&](float a, float b, float c, float d) {
        return static_cast<float>(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c +
                                  t * t * t * d);
      };
      out.push_back({at(p0.x, p1.x, p2.x, p3.x), at(p0.y, p1.y, p2.y, p3.y)});
    }
    // Together with the loop's own step this passes all three points of the segment.
    i += 2;
  }
  return out;
}

TEST_F(DxfGCodeWriter, ThePreviewHasAFigurePerContourWithArcsAsCurvesTurnedYDown) {
  std::vector<TDxf> records = SquareAndCircle();
  ASSERT_EQ(0, OrderEntitiesByColour(records, false, true));
  TVecPath path;
  int errIndex = -1;
  ASSERT_EQ(0, WriteGCodeFromDxf(records, &path, nullptr, false, &errIndex));
  ASSERT_EQ(path.points.size(), path.types.size());
  std::vector<size_t> starts;
  for (size_t i = 0; i < path.types.size(); ++i)
    if ((path.types[i] & kPathPointTypeMask) == kPathPointTypeStart) starts.push_back(i);
  // Two figures mean that the half arcs were joined into one contour without a new start between
  // them.
  ASSERT_EQ(2u, starts.size());
  EXPECT_EQ((TPointF{0, 0}), path.points[0]);
  EXPECT_EQ((TPointF{35000, -5000}), path.points[starts[1]]);
  // The bulged side swells to the right, out to x = 25 mm.
  float right = 0;
  // Sampling begins after the figure's start point, since a Bezier piece needs a point before it.
  // The tolerance of 3 um leaves room for curves that only approximate a circle.
  for (const TPointF& p : Samples(path, 1, starts[1])) right = std::max(right, p.x);
  EXPECT_NEAR(25000, right, 3);
  // The circle: every point on it, the upper half (y < -5 mm) first.
  const std::vector<TPointF> circle = Samples(path, starts[1] + 1, path.points.size());
  for (const TPointF& p : circle) EXPECT_NEAR(5000, std::hypot(p.x - 40000, p.y + 5000), 3);
  // Y is turned down in the preview, so the upper half has the smaller values. Sample 1 is the
  // middle (t = 0.5) of the first piece.
  EXPECT_LT(circle[1].y, -5000);
  EXPECT_EQ((TPointF{35000, -5000}), path.points.back());
}

TEST(ArcToBeziers, SweepsArePiecesOfAQuarterAndARestUpTo120DegreesIsHalved) {
  const double r = 1000;
  const auto at = [&](double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return std::array<double, 2>{r * std::cos(a), r * std::sin(a)};
  };
  // Motion 2 goes with growing angles and 3 with falling ones, because clockwise looks that way
  // once Y points down. A sweep of 100 is under 120 and splits into 50 and 50; 135 is over it, so
  // a quarter is taken first and 45 remains.
  const struct {
    double to;
    int motion;
    std::vector<double> ends;  // the angles where the pieces end
  } cases[] = {
      {100, 2, {50, 100}},
      {135, 2, {90, 135}},
      {270, 2, {90, 180, 270}},
      {-135, 3, {-90, -135}},
      {350, 2, {90, 180, 270, 350}},
      // Growing angles from 0 to 10 degrees the long way round.
      {10, 3, {-90, -180, -270, -350}},
  };
  for (const auto& c : cases) {
    // Thirteen points hold the start and four pieces of three, as many as the 350 degree sweeps
    // need.
    std::array<TPointF, 13> points;
    const int n = ArcToBeziers(c.motion, at(0), at(c.to), {0, 0}, points);
    // The count is asserted before the ends are read, as a shorter result would leave later points
    // unset.
    ASSERT_EQ(1 + 3 * static_cast<int>(c.ends.size()), n) << c.to;
    for (size_t k = 0; k < c.ends.size(); ++k) {
      const TPointF end = points[3 * k + 3];
      EXPECT_NEAR(at(c.ends[k])[0], end.x, 0.01) << c.to << " piece " << k;
      EXPECT_NEAR(at(c.ends[k])[1], end.y, 0.01) << c.to << " piece " << k;
    }
  }
  std::array<TPointF, 13> points;
  // Equal start and end give no points at all, not a full circle.
  EXPECT_EQ(0, ArcToBeziers(2, at(30), at(30), {0, 0}, points));
}

}  // namespace
