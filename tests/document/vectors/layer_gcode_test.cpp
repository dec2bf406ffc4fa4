/*
 * Checks the G-code file made from a vector path and the attribute line at its head. Path
 * coordinates are in micrometres, moves are in millimetres with Y negated, and bounds in the
 * attribute line are in sixteenths of a micrometre. ReadLines splits a written file into words and
 * Replay turns the moves back into a path that can be compared with the source. The attribute
 * tests follow the block from filling through writing and parsing to the staleness check, which
 * compares it with the current state of the layer.
 */
#include "document/vectors/layer_gcode.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace {

TVecPath MakePath(std::vector<TPointF> pts, std::vector<uint8_t> types) {
  TVecPath p;
  p.points = std::move(pts);
  p.types = std::move(types);
  return p;
}

// Position and selection are fixed, distinct numbers, so the attribute line of each file written
// from this source carries W100,200,300,400 and X16000,32000, and a swapped field would show.
TVecGFileSource SourceFor(const TVecPath& p) {
  TVecGFileSource s;
  s.nPoints = static_cast<int32_t>(p.points.size());
  s.bounds = GetVecPathBounds(p);
  s.pos = {16000, 32000};
  s.selRect = {100, 200, 300, 400};
  return s;
}

// One line of the written file split into its code and words.
struct GLine {
  // The words map letters to numbers, so T1M6 gives T = 1 and M = 6. It stays empty for the
  // attribute line, which Replay uses to skip that line.
  std::string text;
  std::map<char, double> words;
};

class LayerGcode : public ::testing::Test {
 protected:
  // Lines of the file; every line must end with CR LF and the file with a line end.
  std::vector<GLine> ReadLines(const std::string& path) {
    const std::string data = ReadText(path);
    std::vector<GLine> lines;
    size_t start = 0;
    while (start < data.size()) {
      const size_t lf = data.find('\n', start);
      // EXPECT_NE records the failure but does not stop the loop, so the break below is needed to
      // keep npos out of the arithmetic.
      EXPECT_NE(lf, std::string::npos) << "last line without a line end";
      if (lf == std::string::npos) break;
      EXPECT_TRUE(lf > start && data[lf - 1] == '\r') << "line without CR LF at " << start;
      GLine line;
      line.text = data.substr(start, lf - 1 - start);
      // The attribute line holds comma-separated lists and the two-letter key PB, which do not fit
      // one number per letter, so it is kept as text only.
      if (line.text[0] != '%') {
        for (size_t i = 0; i < line.text.size();) {
          const char letter = line.text[i];
          char* end = nullptr;
          // strtod starts just after the letter and leaves end at the next one: G1X1.000Y-2.500
          // gives G = 1, X = 1 and Y = -2.5. With no number to read, end stays just past the
          // letter, so the loop still advances.
          line.words[letter] = std::strtod(line.text.c_str() + i + 1, &end);
          i = static_cast<size_t>(end - line.text.c_str());
        }
      }
      lines.push_back(line);
      start = lf + 1;
    }
    return lines;
  }

  // The path the moves draw, as points with their types (start, line, three Bezier points),
  // and whether each drawn point had the tool down.
  static TVecPath Replay(const std::vector<GLine>& lines, bool& toolDownForEveryDrawnPoint) {
    // The writer emits no move to the first point, since the file's origin is that point. The
    // replay therefore begins with a start point at 0,0.
    TVecPath drawn;
    drawn.points.push_back({0, 0});
    drawn.types.push_back(0);
    bool down = false;
    toolDownForEveryDrawnPoint = true;
    TPointF last{};
    for (const GLine& l : lines) {
      if (l.words.empty()) continue;
      // Lines without a G word, such as T1M6 and M30, get -1. They carry neither Z nor X, so they
      // are skipped below.
      const int g = l.words.count('G') ? static_cast<int>(l.words.at('G')) : -1;
      if (l.words.count('Z')) {
        // Only a height of exactly 0 counts as down. A Z line changes the tool state and adds no
        // point.
        down = l.words.at('Z') == 0;
        continue;
      }
      // This drops G17 and G90, whose numbers would otherwise be taken for point types.
      if (!l.words.count('X')) continue;
      // Undoes the writer's conversion: X1.000Y-2.500 becomes the point 1000, 2500.
      const TPointF end{static_cast<float>(l.words.at('X') * 1000),
                        static_cast<float>(-l.words.at('Y') * 1000)};
      if (g == 5) {
        // The first control point is relative to the start of the curve and the second to its end.
        // From 1000,0 the line G5X3.000Y0.000I0.500J0.000P-1.000Q0.000 gives controls at 1500 and
        // 2000 and an end at 3000.
        drawn.points.push_back({static_cast<float>(last.x + l.words.at('I') * 1000),
                                static_cast<float>(last.y - l.words.at('J') * 1000)});
        drawn.points.push_back({static_cast<float>(end.x + l.words.at('P') * 1000),
                                static_cast<float>(end.y - l.words.at('Q') * 1000)});
        drawn.points.push_back(end);
        drawn.types.insert(drawn.types.end(), {3, 3, 3});
      } else {
        drawn.points.push_back(end);
        // G0 and G1 have the same numbers as the start and line point types, so the code serves as
        // the type directly.
        drawn.types.push_back(static_cast<uint8_t>(g));
      }
      // A G0 travel may run with the tool lifted, while a line or a curve may not.
      if (g != 0 && !down) toolDownForEveryDrawnPoint = false;
      last = end;
    }
    return drawn;
  }

  static std::vector<std::string> Texts(const std::vector<GLine>& lines) {
    std::vector<std::string> out;
    for (const GLine& l : lines) out.push_back(l.text);
    return out;
  }
  std::string File(const std::string& name) const { return Folder.File(name); }

  TTempFolder Folder;
};

// Only the last dot of the file name itself starts an extension: the dot in the folder v1.2 is
// ignored, and x.y.kvx loses just .kvx. A name that already ends in _ex does not get a second one.
TEST(LayerGcodeName, BesideTheVectorFile) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/data/plate__Text.kvx", "/data/plate__Text_ex.tap"},
      {"plate__Text.kvx", "plate__Text_ex.tap"},
      {"/data/a_ex.kvx", "/data/a_ex.tap"},
      {"/data/v1.2/noext", "/data/v1.2/noext_ex.tap"},
      {"/data/x.y.kvx", "/data/x.y_ex.tap"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeVecGFileName(c.in), c.out) << c.in;
}

TEST_F(LayerGcode, DeleteRemovesTheDerivedFileOnly) {
  WriteText(File("p.kvx"), "v");
  WriteText(File("p_ex.tap"), "g");
  DeleteVecGFile(File("p.kvx"));
  EXPECT_TRUE(std::filesystem::exists(File("p.kvx")));
  EXPECT_FALSE(std::filesystem::exists(File("p_ex.tap")));
}

TEST(GFileAttr, LineRoundTripAndFormat) {
  TVecGFileSource s;
  s.nPoints = 12;
  s.bounds = {-1.03125f, 2.5f, 100.0f, 0.03f};
  s.pos = {-5, 7};
  s.selRect = {-1, 2, 3000, 4000};
  TGFileAttr b;
  // Only the bounds and the first point offset are scaled by 16. Position and selection go into
  // the block as they are.
  EXPECT_EQ(FillGFileAttr(b, s, kCropClipped, {10.5f, -0.03125f}), 1);
  // × 16, half away from zero: -16.5 → -17, 0.48 → 0, 168 and -0.5 → -1.
  EXPECT_EQ(b.bounds[0], -17);
  EXPECT_EQ(b.bounds[1], 40);
  EXPECT_EQ(b.bounds[2], 1600);
  EXPECT_EQ(b.bounds[3], 0);
  EXPECT_EQ(b.firstPtOfs, (Txy{168, -1}));

  std::string line;
  WriteGFileAttrLine(b, line);
  // The order is crop result (C), point count (P), selection (W), bounds (B), position (X) and
  // first point offset (PB). The negative values show that signs are kept.
  EXPECT_EQ(line, "%GFA01C1P12W-1,2,3000,4000B-17,40,1600,0X-5,7PB168,-1\n");
  TGFileAttr back;
  EXPECT_EQ(ParseGFileAttrLine(back, line), 1);
  EXPECT_EQ(back, b);
  // The parser accepts CR LF as well as the bare LF written above, since the line stored in a
  // G-code file ends with CR LF.
  EXPECT_EQ(ParseGFileAttrLine(back, "%GFA01C3P2W0,0,0,0B0,0,16,16X0,0PB0,0\r\n"), 1);
  EXPECT_EQ(back.cropRes, 3);
}

TEST(GFileAttr, DamagedLinesZeroTheBlock) {
  const char* cases[] = {
      "",
      "G0Z2.000",
      "%GFA02C3P2W0,0,0,0B0,0,16,16X0,0PB0,0",     // another version
      "%GFA01C3P2W0,0,0,0B0,0,16,16X0,0PB0",       // a value missing
      "%GFA01C3P2W0,0,0,0B0,0,16,16X0,0",          // truncated
      "%GFA01C3P2W0,0,0B0,0,16,16X0,0PB0,0",       // selection short by one
      "%GFA01C3P99999999999W0,0,0,0B0,0,16,16X0,0PB0,0",  // out of int32
      "%GFA01C3P2W0,0,0,0B0,0,16,16X0,0PB0,0junk",
      "%GFA01 C3P2W0,0,0,0B0,0,16,16X0,0PB0,0",
  };
  for (const char* c : cases) {
    TGFileAttr b;
    // Non-zero values are set first, so a parser that returned 0 but left the block untouched, or
    // filled it halfway, would fail the comparison below.
    b.cropRes = 3;
    b.nPoints = 9;
    EXPECT_EQ(ParseGFileAttrLine(b, c), 0) << c;
    EXPECT_EQ(b, TGFileAttr{}) << c;
  }
}

// A block is usable with a crop result from 1 to 3, a positive point count and a positive width
// and height. Each case breaks one of these conditions in an otherwise valid copy.
TEST(GFileAttr, Validity) {
  TGFileAttr b;
  b.cropRes = 3;
  b.nPoints = 2;
  b.bounds[2] = b.bounds[3] = 16;
  EXPECT_TRUE(IsGFileAttrValid(b));
  for (int crop : {1, 2}) {
    TGFileAttr c = b;
    c.cropRes = crop;
    EXPECT_TRUE(IsGFileAttrValid(c));
  }
  TGFileAttr c = b;
  c.cropRes = 0;
  EXPECT_FALSE(IsGFileAttrValid(c));
  c = b;
  c.cropRes = 4;
  EXPECT_FALSE(IsGFileAttrValid(c));
  c = b;
  c.nPoints = 0;
  EXPECT_FALSE(IsGFileAttrValid(c));
  c = b;
  c.bounds[2] = 0;
  EXPECT_FALSE(IsGFileAttrValid(c));
  c = b;
  c.bounds[3] = -16;
  EXPECT_FALSE(IsGFileAttrValid(c));
}

TEST(GFileAttr, Staleness) {
  const TVecPath p = MakePath({{0, 0}, {100, 50}}, {0, 1});
  const TVecGFileSource s = SourceFor(p);
  for (int crop : {kCropClipped, kCropNothing, kCropWholePath}) {
    TGFileAttr b;
    FillGFileAttr(b, s, crop, {0, 0});
    // The last argument is the crop result wanted now. kCropNone leaves it out of the comparison,
    // as the next check shows.
    EXPECT_EQ(IsVecGFileStale(b, s, crop), 0) << crop;
    EXPECT_EQ(IsVecGFileStale(b, s, kCropNone), 0) << crop;

    TVecGFileSource t = s;
    // The point count matters for each crop result, even when there was nothing to work.
    t.nPoints = 3;
    EXPECT_EQ(IsVecGFileStale(b, t, crop), 1) << crop;
    EXPECT_EQ(IsVecGFileStale(b, s, crop == kCropWholePath ? kCropClipped : kCropWholePath), 1);

    // Position, bounds and selection matter unless there was nothing to work.
    const int expected = crop == kCropNothing ? 0 : 1;
    // Each change starts from a fresh copy of the source, so that one difference alone decides the
    // result.
    t = s;
    t.pos.x += 1;
    EXPECT_EQ(IsVecGFileStale(b, t, crop), expected) << crop;
    t = s;
    t.selRect.right += 1;
    EXPECT_EQ(IsVecGFileStale(b, t, crop), expected) << crop;
    t = s;
    // A width of 100 is stored as 1600. Adding 0.1 gives 1601.6, which rounds to 1602 and no
    // longer matches.
    t.bounds.width += 0.1f;
    EXPECT_EQ(IsVecGFileStale(b, t, crop), expected) << crop;
    // A change that rounds away in 1/16000 mm keeps the file.
    t = s;
    // Adding 0.001 moves the scaled value by only 0.016, so it still rounds to 1600.
    t.bounds.width += 0.001f;
    EXPECT_EQ(IsVecGFileStale(b, t, crop), 0) << crop;
  }
}

TEST_F(LayerGcode, OneFigureOfLines) {
  // The last type is a line with a flag bit set. It is drawn like other lines, and no extra
  // closing move follows because the point itself returns to the start.
  const TVecPath p = MakePath({{0, 0}, {1000, 0}, {1000, 2500.4f}, {0, 0}}, {0, 1, 1, 0x81});
  // The height of 2000 µm becomes the G0Z2.000 lift. The 2500.4 µm coordinate becomes Y-2.500 in
  // the move and 40006 in the attribute line, where 40006.4 is rounded.
  ASSERT_EQ(WriteVecGFile(p, File("f.tap"), SourceFor(p), kCropWholePath, 2000), 1);
  // Bounds 0,0,1000,2500.4 → ×16; PB is the bounds' top-left for the whole path.
  EXPECT_EQ(Texts(ReadLines(File("f.tap"))),
            (std::vector<std::string>{"%GFA01C3P4W100,200,300,400B0,0,16000,40006X16000,32000PB0,0",
                                      "T1M6", "G17", "G90", "G0Z2.000", "G1Z0.000",
                                      "G1X1.000Y0.000", "G1X1.000Y-2.500", "G1X0.000Y0.000", "M30"}));
}

TEST_F(LayerGcode, TwoFiguresLiftMoveAndPlunge) {
  // The third point has type 0 and starts a second figure, so the tool must be lifted, moved with
  // G0 and lowered again before the next line.
  const TVecPath p =
      MakePath({{0, 0}, {500, 0}, {2000, 1000}, {2500, 1000}}, {0, 1, 0, 1});
  ASSERT_EQ(WriteVecGFile(p, File("t.tap"), SourceFor(p), kCropWholePath, 1500), 1);
  const auto texts = Texts(ReadLines(File("t.tap")));
  // The first four lines, which are the attribute line and T1M6, G17 and G90, do not depend on the
  // figures and are left out.
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 4, texts.end()),
            (std::vector<std::string>{"G0Z1.500", "G1Z0.000", "G1X0.500Y0.000", "G0Z1.500",
                                      "G0X2.000Y-1.000", "G1Z0.000", "G1X2.500Y-1.000", "M30"}));
}

TEST_F(LayerGcode, NearPointsAndEmptyCurvesWriteNothing) {
  // 0.4 µm away on both axes: no line. A curve back onto its start with handles under 1 µm:
  // no line. A straight curve with handles: one G5.
  const TVecPath p = MakePath(
      {{0, 0}, {1000, 0}, {1000.4f, -0.4f}, {1000.2f, 0.3f}, {1000.3f, 0}, {1000, 0},
       {1500, 0}, {2000, 0}, {3000, 0}},
      {0, 1, 1, 3, 3, 3, 3, 3, 3});
  // Writing still succeeds when points are skipped. The last curve survives: its handles are 0.5
  // mm from the start at 1000 and -1 mm from the end at 3000.
  ASSERT_EQ(WriteVecGFile(p, File("n.tap"), SourceFor(p), kCropWholePath, 2000), 1);
  const auto texts = Texts(ReadLines(File("n.tap")));
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 5, texts.end()),
            (std::vector<std::string>{"G1Z0.000", "G1X1.000Y0.000",
                                      "G5X3.000Y0.000I0.500J0.000P-1.000Q0.000", "M30"}));
}

TEST_F(LayerGcode, WalkStopsAtACutOffCurveOrAnUnknownType) {
  // The last point has type 3 but is alone, while a curve needs three points, so the path ends in
  // the middle of a curve.
  const TVecPath cut = MakePath({{0, 0}, {1000, 0}, {1200, 300}, {1500, 0}}, {0, 1, 0, 3});
  ASSERT_EQ(WriteVecGFile(cut, File("c.tap"), SourceFor(cut), kCropWholePath, 2000), 1);
  auto texts = Texts(ReadLines(File("c.tap")));
  // The tool is lifted for the new figure, and not plunged for a curve that cannot be drawn.
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 5, texts.end()),
            (std::vector<std::string>{"G1Z0.000", "G1X1.000Y0.000", "G0Z2.000", "G0X1.200Y-0.300",
                                      "M30"}));

  // Type 2 is neither a start, a line nor a curve. The valid line after it is not written either,
  // but the file still ends with M30 and the call returns 1.
  const TVecPath odd = MakePath({{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}}, {0, 1, 2, 1});
  ASSERT_EQ(WriteVecGFile(odd, File("o.tap"), SourceFor(odd), kCropWholePath, 2000), 1);
  texts = Texts(ReadLines(File("o.tap")));
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 5, texts.end()),
            (std::vector<std::string>{"G1Z0.000", "G1X1.000Y0.000", "M30"}));
}

// A refused write must return 0 and also leave no file that could later be taken for a finished
// toolpath. A folder that does not exist gives 0 as well.
TEST_F(LayerGcode, NothingWrittenForTooFewPointsOrNoCrop) {
  const TVecPath one = MakePath({{0, 0}}, {0});
  EXPECT_EQ(WriteVecGFile(one, File("1.tap"), SourceFor(one), kCropWholePath, 2000), 0);
  EXPECT_FALSE(std::filesystem::exists(File("1.tap")));
  const TVecPath two = MakePath({{0, 0}, {10, 10}}, {0, 1});
  for (int crop : {kCropNone, kCropNothing}) {
    EXPECT_EQ(WriteVecGFile(two, File("2.tap"), SourceFor(two), crop, 2000), 0);
    EXPECT_FALSE(std::filesystem::exists(File("2.tap")));
  }
  EXPECT_EQ(WriteVecGFile(two, File("missing/2.tap"), SourceFor(two), kCropWholePath, 2000), 0);
}

TEST_F(LayerGcode, MovesReproduceThePath) {
  // Two figures, with curves, a marker and closed figures, away from the 1 µm grid.
  const TVecPath p = MakePath(
      {{0, 0}, {12345.678f, 0.5f}, {15000, -2500}, {20000, 7000}, {25000.25f, 3000},
       {0, 4000}, {-3000, 4000.75f}, {-5000, 10000}, {-3000, 12000}, {-1000, 9000}, {0, 4000}},
      {0, 1, 3, 3, 3, 0x81, 0x20, 3, 3, 0x83, 1});
  ASSERT_EQ(WriteVecGFile(p, File("r.tap"), SourceFor(p), kCropWholePath, 2000), 1);
  const auto lines = ReadLines(File("r.tap"));
  TGFileAttr attr;
  ASSERT_EQ(ParseGFileAttrLine(attr, lines[0].text), 1);
  TGFileAttr expected;
  const TRectF b = GetVecPathBounds(p);
  // For a whole path the first point offset is the top-left corner of the bounds, so the expected
  // block can be built from the source alone.
  FillGFileAttr(expected, SourceFor(p), kCropWholePath, {b.x, b.y});
  EXPECT_EQ(attr, expected);

  bool toolDown = false;
  const TVecPath drawn = Replay(lines, toolDown);
  EXPECT_TRUE(toolDown);
  // Equal sizes mean that no point was skipped. This holds because neighbouring points in this
  // path lie well over 1 µm apart.
  ASSERT_EQ(drawn.points.size(), p.points.size());
  // Values below 1 µm are written as 0, and a control point is written relative to a point
  // that was itself rounded: end points come back within 1 µm, control points within 2 µm.
  int curvePoint = 0;  // place within the current curve: 1 and 2 are its control points
  for (size_t i = 0; i < p.points.size(); ++i) {
    // Counts 1, 2, 3 through the points of a curve and starts again at 1 for the next one: 3 % 3 +
    // 1 is 1. A start or line point resets it to 0.
    curvePoint = drawn.types[i] == 3 ? curvePoint % 3 + 1 : 0;
    const double tolerance = curvePoint == 1 || curvePoint == 2 ? 2.0 : 1.0;
    EXPECT_NEAR(drawn.points[i].x, p.points[i].x, tolerance) << i;
    EXPECT_NEAR(drawn.points[i].y, p.points[i].y, tolerance) << i;
    // The G-code has no place for the flag bits, so 0x81 comes back as 1 and the marked start 0x20
    // as 0. The source is masked before comparing.
    EXPECT_EQ(drawn.types[i], p.types[i] & kPathPointTypeMask) << i;
  }
  EXPECT_EQ(lines.back().text, "M30");
}

TEST_F(LayerGcode, ClippedPathStartsAtItsFirstPoint) {
  // A clipped copy starting away from the layer's origin: written from its own first point,
  // and PB records the way from there to the layer bounds' top-left.
  const TVecPath layerPath = MakePath({{0, 0}, {10000, 0}, {10000, 10000}}, {0, 1, 1});
  const TVecGFileSource s = SourceFor(layerPath);
  const TVecPath clipped = MakePath({{4000, 1000}, {10000, 1000}, {10000, 6000}}, {0, 1, 1});
  // The bounds corner is 0,0 and the clipped path starts at 4000,1000, so the offset is -4000 × 16
  // = -64000 and -1000 × 16 = -16000. Its last point becomes 6000,5000 relative to the start,
  // written as X6.000Y-5.000.
  ASSERT_EQ(WriteVecGFile(clipped, File("k.tap"), s, kCropClipped, 2000), 1);
  const auto lines = ReadLines(File("k.tap"));
  TGFileAttr attr;
  ASSERT_EQ(ParseGFileAttrLine(attr, lines[0].text), 1);
  EXPECT_EQ(attr.cropRes, kCropClipped);
  EXPECT_EQ(attr.nPoints, 3);
  EXPECT_EQ(attr.firstPtOfs, (Txy{-64000, -16000}));
  const auto texts = Texts(lines);
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 5, texts.end()),
            (std::vector<std::string>{"G1Z0.000", "G1X6.000Y0.000", "G1X6.000Y-5.000", "M30"}));
}

TEST_F(LayerGcode, DecimalPointWhateverTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The string returned by setlocale may be overwritten by a later call, so it is copied before
  // the loop changes the locale.
  const std::string saved = previous ? previous : "C";
  bool comma = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "ru_RU.UTF-8", "ru_RU.utf8", "fr_FR.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = true;
      break;
    }
  }
  if (!comma) GTEST_SKIP() << "no comma-decimal locale installed";
  const TVecPath p = MakePath({{0, 0}, {1500.5f, 250}}, {0, 1});
  const int res = WriteVecGFile(p, File("l.tap"), SourceFor(p), kCropWholePath, 2500);
  // Restored before the first assertion that can end the test, so a failure does not pass the
  // foreign locale on to later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_EQ(res, 1);
  const std::string data = ReadText(File("l.tap"));
  EXPECT_NE(data.find("G0Z2.500\r\n"), std::string::npos);
  EXPECT_NE(data.find("G1X1.500Y-0.250\r\n"), std::string::npos);
  // The first comma in the file must be the one that closes W100, four characters after the W.
  EXPECT_EQ(data.find(','), data.find("W") + 4);
}

}  // namespace
