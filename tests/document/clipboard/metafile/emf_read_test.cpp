// Reading a metafile's records into drawing records: the header, the scales of the map modes,
// the records that draw inside and outside a path, colours, and every record error.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "common/files/le_bytes.h"
#include "document/clipboard/metafile/emf_format.h"
#include "document/clipboard/metafile/emf_reader.h"
#include "document/clipboard/metafile/emf_records.h"
#include "document/clipboard/metafile/emf_walk.h"
#include "document/clipboard/metafile/metafile_test_env.h"
#include "support/emf_writer.h"

namespace {

using EmfRead = TMetafileTest;

// A drawing vertex cut down to the three numbers the tests compare. The defaulted equality looks
// at each of them, so one EXPECT_EQ on a vector checks positions, point kinds, order and count
// together.
struct TVx {
  int32_t X, Y, Kind;
  bool operator==(const TVx&) const = default;
};

// The reader keeps a vertex's kind in its Radius field, as a move, line or curve code, so Radius
// is what lands in Kind here.
std::vector<TVx> Vertices(const TDxf& e) {
  std::vector<TVx> out;
  for (const TDxfVx& v : e.Vertices) out.push_back({v.X, v.Y, v.Radius});
  return out;
}

constexpr int32_t M = DXF_VX_MOVE, L = DXF_VX_LINE, C = DXF_VX_CURVE;

// Passes on the reader's result: 0 when the metafile was read to its end, otherwise the message
// number of the failure. Reading leaves coordinates in the metafile's own units; a test that wants
// micrometres calls ScaleEmfEntities afterwards.
int Read(const TEmfWriter& w, TEmfReader& reader) { return ReadEnhMetafile(w.Bytes(), reader); }

// Each case overwrites one 32-bit header word in a fresh copy of a good metafile, so the refusal
// can have no other cause. The signature differs from the real one, 0x464D4520, by one.
TEST_F(EmfRead, AWrongHeaderGives1322) {
  const std::vector<uint8_t> good = TEmfWriter().Rectangle(0, 0, 1, 1).Bytes();
  const struct {
    const char* name;
    size_t offset;
    uint32_t value;
  } cases[] = {
      {"record type", 0, 2},
      {"header size 100", 4, 100},
      {"signature", 40, 0x464D4521},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = good;
    PutLe32(bytes.data() + c.offset, c.value);
    TEmfReader reader;
    EXPECT_EQ(MSG_EMF_HEADER, ReadEnhMetafile(bytes, reader)) << c.name;
  }
  TEmfReader reader;
  // 107 bytes is one short of the 108 that the fixed header takes, so the metafile is refused
  // although its leading fields are good.
  EXPECT_EQ(MSG_EMF_HEADER, ReadEnhMetafile(std::vector<uint8_t>(good.begin(), good.begin() + 107),
                                            reader));
  // The untouched bytes must read, otherwise the refusals above would prove nothing.
  EXPECT_EQ(0, ReadEnhMetafile(good, reader));
}

// In mode 2 a unit is 0.1 mm, so 100 x 50 units become 10000 x 5000 micrometres, and Y changes
// sign: 50 becomes -5000. The outline repeats its first point at the end, which is why First and
// Last agree.
TEST_F(EmfRead, ARectangleInMapMode2BecomesMicrometresWithYUp) {
  TEmfReader reader;
  ASSERT_EQ(0, Read(TEmfWriter().MapMode(2).Rectangle(0, 0, 100, 50), reader));
  ScaleEmfEntities(reader);
  ASSERT_EQ(1u, reader.Entities.size());
  const TDxf& e = reader.Entities[0];
  EXPECT_EQ(DXF_POLYLINE, e.Kind);
  EXPECT_EQ((std::vector<TVx>{{0, 0, M}, {0, -5000, L}, {10000, -5000, L}, {10000, 0, L},
                              {0, 0, L}}),
            Vertices(e));
  EXPECT_EQ((std::array<int32_t, 2>{0, 0}), e.First);
  EXPECT_EQ((std::array<int32_t, 2>{0, 0}), e.Last);
  EXPECT_EQ(0, e.Colour);  // no pen: black
}

// The scale is micrometres per unit. Mode 1 counts screen pixels, so it is 25400 / dpi: 264.58 at
// 96 dpi, 211.67 at 120. The others are fixed: 2 and 3 are 0.1 and 0.01 mm, 4 and 5 are 0.01 and
// 0.001 inch, and 6 is 1/1440 inch, 25400 / 1440 = 17.64.
TEST_F(EmfRead, EachMapModeHasItsScale) {
  const struct {
    int32_t mode;
    int dpi;
    double scale;
  } cases[] = {
      {1, 96, 264.58333333333337}, {1, 120, 211.66666666666666}, {2, 96, 100.0},
      {3, 96, 10.0},  {4, 96, 254.0},  {5, 96, 25.4},  {6, 96, 17.63888888888889},
  };
  for (const auto& c : cases) {
    TEmfReader reader;
    // The resolution has to be in the reader before the read, since the read itself sets the
    // scales.
    reader.ScreenDpiX = reader.ScreenDpiY = c.dpi;
    ASSERT_EQ(0, Read(TEmfWriter().MapMode(c.mode), reader));
    EXPECT_DOUBLE_EQ(c.scale, reader.ScaleX) << c.mode;
    EXPECT_DOUBLE_EQ(c.scale, reader.ScaleY) << c.mode;
  }
  // The isotropic and anisotropic modes keep the scales they found.
  TEmfReader reader;
  ASSERT_EQ(0, Read(TEmfWriter().MapMode(4).MapMode(8), reader));
  EXPECT_EQ(8, reader.MapMode);
  EXPECT_DOUBLE_EQ(254.0, reader.ScaleX);
}

// 96 units at 96 dpi and 192 units at 192 dpi are both one inch, 25400 micrometres. Swapped axes
// would show at once, as 12700 and 50800.
TEST_F(EmfRead, MapModeOneTakesEachAxisOfTheScreen) {
  TEmfReader reader;
  reader.ScreenDpiX = 96;
  reader.ScreenDpiY = 192;
  ASSERT_EQ(0, Read(TEmfWriter().MapMode(1).Rectangle(0, 0, 96, 192), reader));
  ScaleEmfEntities(reader);
  ASSERT_EQ(1u, reader.Entities.size());
  // Vertex 2 is the corner opposite the start, where both scales can be seen in one point.
  EXPECT_EQ((TVx{25400, -25400, L}), Vertices(reader.Entities[0])[2]);
}

TEST_F(EmfRead, APolylineOutsideAPathIsIgnoredAPolyPolylineIsNot) {
  const std::vector<TEmfWriter::TPoint> points = {{0, 0}, {10, 0}, {10, 10}};
  // Outside a path these records are no error: the read still returns 0, but no entity comes of
  // them.
  for (uint32_t type : {EMR_POLYLINE, EMR_POLYLINE16, EMR_POLYBEZIER, EMR_POLYGON16}) {
    TEmfReader reader;
    ASSERT_EQ(0, Read(TEmfWriter().Poly(type, points), reader));
    EXPECT_TRUE(reader.Entities.empty()) << type;
  }
  for (uint32_t type : {EMR_POLYPOLYLINE, EMR_POLYPOLYLINE16}) {
    TEmfReader reader;
    ASSERT_EQ(0, Read(TEmfWriter().PolyPoly(type, {points, {{5, 5}, {6, 6}}}), reader));
    // One record gives an entity for each of its figures, and each figure opens with a move point
    // of its own.
    ASSERT_EQ(2u, reader.Entities.size()) << type;
    EXPECT_EQ((std::vector<TVx>{{0, 0, M}, {10, 0, L}, {10, 10, L}}),
              Vertices(reader.Entities[0]));
    EXPECT_EQ((std::vector<TVx>{{5, 5, M}, {6, 6, L}}), Vertices(reader.Entities[1]));
  }
  // A polygon closes itself unless its last point is its first already.
  TEmfReader reader;
  // The first figure has three points and gains a fourth at 0,0. The second already ends at 0,0
  // and keeps its three.
  ASSERT_EQ(0, Read(TEmfWriter().PolyPoly(EMR_POLYPOLYGON, {points, {{0, 0}, {4, 0}, {0, 0}}}),
                    reader));
  ASSERT_EQ(2u, reader.Entities.size());
  EXPECT_EQ(4u, reader.Entities[0].Vertices.size());
  EXPECT_EQ((TVx{0, 0, L}), Vertices(reader.Entities[0]).back());
  EXPECT_EQ(3u, reader.Entities[1].Vertices.size());
}

// A move opens a figure and the "to" records extend it. Closing the figure adds a line back to its
// start, here 0,0. The second figure ends with the path and stays open, as nothing closes it. A
// curve segment is three C points: two handles and the end point.
TEST_F(EmfRead, APathMakesFiguresOfMoveLineAndCurvePoints) {
  TEmfReader reader;
  ASSERT_EQ(0, Read(TEmfWriter()
                        .BeginPath()
                        .MoveTo(0, 0)
                        .Poly(EMR_POLYLINETO, {{10, 0}, {10, 10}})
                        .Poly(EMR_POLYBEZIERTO16, {{8, 12}, {2, 12}, {0, 10}})
                        .CloseFigure()
                        .MoveTo(50, 50)
                        .LineTo(60, 50)
                        .EndPath(),
                    reader));
  ASSERT_EQ(2u, reader.Entities.size());
  EXPECT_EQ((std::vector<TVx>{{0, 0, M}, {10, 0, L}, {10, 10, L}, {8, 12, C}, {2, 12, C},
                              {0, 10, C}, {0, 0, L}}),
            Vertices(reader.Entities[0]));
  EXPECT_EQ((std::vector<TVx>{{50, 50, M}, {60, 50, L}}), Vertices(reader.Entities[1]));
  EXPECT_EQ(60, reader.CurX);
}

// The polygon does not join the line begun at 0,0: it opens with a move to its own first point,
// 20,20, and closes itself. The line before it is kept as entity 0.
TEST_F(EmfRead, ARecordThatIsNotToBeginsAFigureOfItsOwnInsideAPath) {
  TEmfReader reader;
  ASSERT_EQ(0, Read(TEmfWriter()
                        .BeginPath()
                        .MoveTo(0, 0)
                        .LineTo(5, 0)
                        .Poly(EMR_POLYGON, {{20, 20}, {30, 20}, {30, 30}})
                        .EndPath(),
                    reader));
  ASSERT_EQ(2u, reader.Entities.size());
  EXPECT_EQ((std::vector<TVx>{{20, 20, M}, {30, 20, L}, {30, 30, L}, {20, 20, L}}),
            Vertices(reader.Entities[1]));
  EXPECT_EQ(5, reader.CurX);  // only the "to" records move the current position
}

// A figure needs two points to become an entity. The move to 1,1 is overtaken by the next move,
// and 9,9 by the end of the path. In the draw record the moves to 0,0 and 4,4 are overtaken in the
// same way, which leaves 7,7 to 8,8.
TEST_F(EmfRead, AFigureOfASinglePointIsDropped) {
  TEmfReader reader;
  ASSERT_EQ(0, Read(TEmfWriter()
                        .BeginPath()
                        .MoveTo(1, 1)
                        .MoveTo(2, 2)
                        .LineTo(3, 3)
                        .MoveTo(9, 9)
                        .EndPath()
                        .PolyDraw(true, {{0, 0}, {4, 4}, {7, 7}, {8, 8}},
                                  {EMF_PT_MOVETO, EMF_PT_MOVETO, EMF_PT_MOVETO, EMF_PT_LINETO}),
                    reader));
  ASSERT_EQ(2u, reader.Entities.size());
  EXPECT_EQ((std::vector<TVx>{{2, 2, M}, {3, 3, L}}), Vertices(reader.Entities[0]));
  EXPECT_EQ((std::vector<TVx>{{7, 7, M}, {8, 8, L}}), Vertices(reader.Entities[1]));
}

// Each LineTo starts where the one before it ended, so the second line runs from 3,4 to 5,6. Such
// lines carry -1 instead of the red pen's colour and add nothing to its use count.
TEST_F(EmfRead, LinesOutsideAPathAreSingleLinesWithoutColour) {
  TEmfReader reader;
  ASSERT_EQ(0, Read(TEmfWriter().Pen(0xFF).MoveTo(1, 2).LineTo(3, 4).LineTo(5, 6), reader));
  ASSERT_EQ(2u, reader.Entities.size());
  EXPECT_EQ(DXF_LINE, reader.Entities[1].Kind);
  EXPECT_EQ((std::array<int32_t, 2>{3, 4}), reader.Entities[1].First);
  EXPECT_EQ((std::array<int32_t, 2>{5, 6}), reader.Entities[1].Last);
  EXPECT_EQ(-1, reader.Entities[1].Colour);
  EXPECT_EQ(0, gLayers->ColourUse[1]);
}

// The record opens with a line, not a move, so the figure starts at the current position, 100,100.
// The close flag is combined with the type of the last curve point: 140,100 is added as a curve
// point first, then a line goes back to the start. The current position ends at 100, not at 140.
TEST_F(EmfRead, PolyDrawFollowsItsPointTypes) {
  TEmfReader reader;
  ASSERT_EQ(0, Read(TEmfWriter()
                        .MoveTo(100, 100)
                        .PolyDraw(false, {{110, 100}, {120, 110}, {130, 110}, {140, 100}},
                                  {EMF_PT_LINETO, EMF_PT_BEZIERTO, EMF_PT_BEZIERTO,
                                   EMF_PT_BEZIERTO | EMF_PT_CLOSEFIGURE}),
                    reader));
  ASSERT_EQ(1u, reader.Entities.size());
  EXPECT_EQ((std::vector<TVx>{{100, 100, M}, {110, 100, L}, {120, 110, C}, {130, 110, C},
                              {140, 100, C}, {100, 100, L}}),
            Vertices(reader.Entities[0]));
  EXPECT_EQ(100, reader.CurX);
}

// Each quarter takes four points, its start and the three of its curve: 4 x 4 = 16. A quarter's
// start repeats the end of the one before it as a line point, so v[3] and v[4] share a place. The
// first quarter runs from the middle of the bottom side, 100,100, to the middle of the right side,
// 200,50.
TEST_F(EmfRead, AnEllipseIsFourCubicSegmentsAroundItsBox) {
  TEmfReader reader;
  ASSERT_EQ(0, Read(TEmfWriter().Ellipse(0, 0, 200, 100), reader));
  ASSERT_EQ(1u, reader.Entities.size());
  const std::vector<TVx> v = Vertices(reader.Entities[0]);
  ASSERT_EQ(16u, v.size());
  EXPECT_EQ((TVx{100, 100, M}), v[0]);
  EXPECT_EQ((TVx{155, 100, C}), v[1]);  // 100 + 100 x 0.5523 handle
  EXPECT_EQ((TVx{200, 50, C}), v[3]);
  EXPECT_EQ((TVx{200, 50, L}), v[4]);
  EXPECT_EQ((TVx{100, 0, C}), v[7]);
  EXPECT_EQ((TVx{100, 100, C}), v[15]);
}

// The pen or brush set last decides the colour: red for the first rectangle, green for the second,
// red for the other two. The extended pen finds red in the table already, so no fourth entry is
// made. Black holds slot 0 though nothing uses it.
TEST_F(EmfRead, PensAndBrushesGiveColoursThatPolylinesCount) {
  TEmfReader reader;
  ASSERT_EQ(0, Read(TEmfWriter()
                        .Pen(0x0000FF)
                        .Rectangle(0, 0, 1, 1)
                        .Brush(0x00FF00)
                        .Rectangle(0, 0, 2, 2)
                        .ExtPen(0x0000FF)
                        .Rectangle(0, 0, 3, 3)
                        .Rectangle(0, 0, 4, 4),
                    reader));
  EXPECT_EQ(3, gLayers->NColours);  // black, red and green
  EXPECT_EQ(0x0000FF, gLayers->Colours[1]);
  EXPECT_EQ(0x00FF00, gLayers->Colours[2]);
  EXPECT_EQ(0, gLayers->ColourUse[0]);
  EXPECT_EQ(3, gLayers->ColourUse[1]);
  EXPECT_EQ(1, gLayers->ColourUse[2]);
  ScaleEmfEntities(reader);
  // After scaling, Colour holds the colour value itself, 0xFF, and not its table slot, 1.
  EXPECT_EQ(0x0000FF, reader.Entities[0].Colour);
  EXPECT_EQ(0x00FF00, reader.Entities[1].Colour);
}

TEST_F(EmfRead, EveryRecordIsLoggedWithItsPointsOrAsNotSupported) {
  TEmfReader reader;
  // The arc is a record the reader does not draw. It is logged and passed over, and the read still
  // returns 0.
  ASSERT_EQ(0, Read(TEmfWriter()
                        .Description(u"Drawn\u00e9")
                        .PolyPoly(EMR_POLYPOLYLINE16, {{{0, 0}, {1, 1}}})
                        .Record(EMR_ARC, {0, 0, 9, 9, 0, 0, 9, 9}),
                    reader));
  // The header is 108 bytes plus six UTF-16 letters and two terminators: 108 + 12 + 4 = 124. The
  // figures record is 8 bytes of type and size, 16 of bounds, 8 for the two totals, 4 for one
  // point count and 8 for two 16-bit points: 44.
  const std::vector<std::string> expected = {
      "Clipboard EMF description: 'Drawn\xc3\xa9'\n",
      "  1. EMR_HEADER                  /  1, sz= 124\n",
      "  2. EMR_POLYPOLYLINE16          / 90, sz=  44/   2 pts\n",
      "  3. EMR_ARC                     / 45, sz=  40not supported\n",
      "  4. EMR_EOF                     / 14, sz=  20\n",
  };
  EXPECT_EQ(expected, Work.Lines);
}

// SetUp turned logging on, so it is turned off here first. The error must still come back as the
// result; the option silences just the log.
TEST_F(EmfRead, NothingIsLoggedWithLoggingOff) {
  XOptions.IsLogFile = 0;
  TEmfReader reader;
  EXPECT_EQ(MSG_EMF_READ, Read(TEmfWriter().EndPath(), reader));
  EXPECT_TRUE(Work.Lines.empty());
}

TEST_F(EmfRead, EveryErrorStopsTheWalkWithItsLabel) {
  using P = std::vector<TEmfWriter::TPoint>;
  // Two points make a line but are too few for a curve, as the short curve cases need.
  const P two = {{0, 0}, {1, 1}};
  // The records built word by word state more than they hold. In {0, 0, 0, 0, 1, 2, 3, ...} four
  // words of bounds are followed by one figure, two points in all, and a figure claiming three.
  // The last three cases share one label: a second point, a pen's colour or a rectangle's fourth
  // side is not there.
  const struct {
    const char* name;
    TEmfWriter metafile;
    uint32_t type;
    int label;
  } cases[] = {
      {"path in a path", TEmfWriter().BeginPath().BeginPath(), EMR_BEGINPATH, 1},
      {"close outside a path", TEmfWriter().CloseFigure(), EMR_CLOSEFIGURE, 2},
      {"end outside a path", TEmfWriter().EndPath(), EMR_ENDPATH, 3},
      {"short 16-bit curve", TEmfWriter().BeginPath().Poly(EMR_POLYBEZIERTO16, two),
       EMR_POLYBEZIERTO16, 4},
      {"empty 16-bit line", TEmfWriter().BeginPath().Poly(EMR_POLYLINETO16, {}),
       EMR_POLYLINETO16, 5},
      {"short curve", TEmfWriter().BeginPath().Poly(EMR_POLYBEZIER, two), EMR_POLYBEZIER, 6},
      {"empty polygon", TEmfWriter().BeginPath().Poly(EMR_POLYGON, {}), EMR_POLYGON, 7},
      {"16-bit figures in a path", TEmfWriter().BeginPath().PolyPoly(EMR_POLYPOLYGON16, {two}),
       EMR_POLYPOLYGON16, 8},
      {"16-bit figure of one point",
       TEmfWriter().PolyPoly(EMR_POLYPOLYLINE16, {two, {{3, 3}}}), EMR_POLYPOLYLINE16, 9},
      {"16-bit figure beyond the points",
       TEmfWriter().Record(EMR_POLYPOLYLINE16, {0, 0, 0, 0, 1, 2, 3, 0, 0}),
       EMR_POLYPOLYLINE16, 10},
      {"figures in a path", TEmfWriter().BeginPath().PolyPoly(EMR_POLYPOLYLINE, {two}),
       EMR_POLYPOLYLINE, 11},
      {"figure of one point", TEmfWriter().PolyPoly(EMR_POLYPOLYGON, {{{3, 3}}, two}),
       EMR_POLYPOLYGON, 12},
      {"figure beyond the points",
       TEmfWriter().Record(EMR_POLYPOLYLINE, {0, 0, 0, 0, 1, 2, 3, 0, 0, 1, 1}),
       EMR_POLYPOLYLINE, 13},
      {"16-bit draw in a path",
       TEmfWriter().BeginPath().PolyDraw(false, two, {EMF_PT_MOVETO, EMF_PT_LINETO}),
       EMR_POLYDRAW16, 14},
      {"16-bit draw point type", TEmfWriter().PolyDraw(false, two, {EMF_PT_MOVETO, 8}),
       EMR_POLYDRAW16, 15},
      {"draw in a path",
       TEmfWriter().BeginPath().PolyDraw(true, two, {EMF_PT_MOVETO, EMF_PT_LINETO}),
       EMR_POLYDRAW, 16},
      {"draw point type", TEmfWriter().PolyDraw(true, two, {EMF_PT_MOVETO, 0}), EMR_POLYDRAW,
       17},
      {"points beyond the record", TEmfWriter().BeginPath().Record(EMR_POLYLINE16, {0, 0, 0, 0, 2, 0}),
       EMR_POLYLINE16, EMR_ERR_SHORT_RECORD},
      {"pen without its colour", TEmfWriter().Record(EMR_CREATEPEN, {1, 0, 1, 0}),
       EMR_CREATEPEN, EMR_ERR_SHORT_RECORD},
      {"rectangle without its box", TEmfWriter().Record(EMR_RECTANGLE, {0, 0, 1}),
       EMR_RECTANGLE, EMR_ERR_SHORT_RECORD},
  };
  for (const auto& c : cases) {
    // Lines gather over the whole test, so they are cleared to make the last line belong to this
    // case.
    Work.Lines.clear();
    TEmfReader reader;
    EXPECT_EQ(MSG_EMF_READ, Read(c.metafile, reader)) << c.name;
    ASSERT_FALSE(Work.Lines.empty()) << c.name;
    char line[96];
    // Builds the expected line with the log's own column widths; a change to the layout of the
    // error line has to be made here too.
    std::snprintf(line, sizeof line, "EMR error: %-28s/%3d, label=%2d\n", EmfRecordName(c.type),
                  static_cast<int>(c.type), c.label);
    EXPECT_EQ(line, Work.Lines.back()) << c.name;
    // An error inside an open path must not leave a half-built figure behind.
    EXPECT_FALSE(reader.Figure) << c.name;
  }
}

// The good metafile is a 108-byte header, a 24-byte rectangle and a 20-byte end record, and each
// case changes one word of it.
TEST_F(EmfRead, RecordSizesThatBreakTheMetafileStopTheWalk) {
  const std::vector<uint8_t> good = TEmfWriter().Rectangle(0, 0, 5, 5).Bytes();
  const size_t rect = 108;  // the rectangle record follows the header
  // Size 4 cannot hold the 8 bytes of type and size, 26 is not a multiple of 4, and 0x7FFFFFF0 is
  // a multiple but runs past the end. Offset 48 is the header's total length, stated 4 bytes too
  // long. The last case turns the end record into another type, so the walk runs out of records.
  const struct {
    const char* name;
    size_t offset;
    uint32_t value;
    int label;
  } cases[] = {
      {"record size 4", rect + 4, 4, EMR_ERR_RECORD_SIZE},
      {"record size not a multiple of 4", rect + 4, 26, EMR_ERR_RECORD_SIZE},
      {"record beyond the end", rect + 4, 0x7FFFFFF0, EMR_ERR_RECORD_SIZE},
      {"stated length beyond the bytes", 48, static_cast<uint32_t>(good.size() + 4),
       EMR_ERR_RECORD_SIZE},
      {"no end record", good.size() - 20, 70, EMR_ERR_NO_EOF},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = good;
    PutLe32(bytes.data() + c.offset, c.value);
    Work.Lines.clear();
    TEmfReader reader;
    EXPECT_EQ(MSG_EMF_READ, ReadEnhMetafile(bytes, reader)) << c.name;
    ASSERT_FALSE(Work.Lines.empty()) << c.name;
    // The log pads a label to two characters, so this search fits labels of two characters or
    // more; a single digit would have a space before it.
    EXPECT_NE(std::string::npos,
              Work.Lines.back().find("label=" + std::to_string(c.label)))
        << c.name << ": " << Work.Lines.back();
  }
}

}  // namespace
