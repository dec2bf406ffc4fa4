// The DXF reader's pairs, sections, LINE, CIRCLE and ARC records, colours and errors.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <clocale>
#include <string>
#include <vector>

#include "document/layers/layer_table.h"
#include "toolpath/dxf/dxf_entity.h"
#include "toolpath/dxf/dxf_test_env.h"
#include "toolpath/model/toolpath.h"

namespace {

using DxfRead = TDxfReadTest;

// Small drawings are put together from group pairs, turned into text by DxfText or DxfEntities and
// given to the fixture's Read. Its return code is 0 or an error; the results are then found in
// Records, Report, Detail and the global gLayers. Settings stay in force for later reads in the
// same test, while Records holds just the latest read's result. Tests that read again after an
// error clear the error detail with SetGErrLine(nullptr) wherever the next detail matters.
void ExpectDxfRecord(const TDxf& r, int kind, std::array<int32_t, 2> first, std::array<int32_t, 2> last,
                  int32_t radius, int32_t colour) {
  EXPECT_EQ(kind, r.Kind);
  EXPECT_EQ(first, r.First);
  EXPECT_EQ(last, r.Last);
  EXPECT_EQ(radius, r.Radius);
  EXPECT_EQ(colour, r.Colour);
}

// Takes the coordinates as text, so that tests can pass malformed numbers. The z groups 30 and 31
// are there for the reader to ignore.
TDxfPairs LinePairs(const std::string& x0, const std::string& y0, const std::string& x1,
               const std::string& y1) {
  return {{0, "LINE"}, {8, "0"}, {10, x0}, {20, y0}, {30, "0"}, {11, x1}, {21, y1}, {31, "0"}};
}

// An arc about the origin with radius 10 mm, so its ends are 10000 times the cosine and sine of
// the angles, in micrometres.
TDxfPairs ArcPairs(const std::string& a0, const std::string& a1) {
  return {{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "10"}, {50, a0}, {51, a1}};
}

TDxfPairs JoinPairs(std::initializer_list<TDxfPairs> parts) {
  TDxfPairs all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(DxfRead, ALineBecomesOneRecordInMicrometres) {
  ASSERT_EQ(0, Read(DxfEntities(LinePairs("0", "0", "5", "-2.5"))));
  ASSERT_EQ(1u, Records.size());
  ExpectDxfRecord(Records[0], DXF_LINE, {0, 0}, {5000, -2500}, DXF_NO_RADIUS, 0);
  EXPECT_TRUE(Records[0].Vertices.empty());
  EXPECT_EQ(-1, Report.InsUnits);  // the drawing has no header
}

TEST_F(DxfRead, LfAndCrLfFilesReadAlikeAndValuesKeepTheirLineAsItStands) {
  // The 999 pairs are DXF comments, one of them with an empty value; that empty line must not
  // shift code and value against each other.
  std::string text = DxfEntities(JoinPairs({LinePairs("1", "2", "3", "4"), {{999, ""}, {999, "; text"}}}));
  std::string crlf;
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  ASSERT_EQ(0, Read(crlf));
  ASSERT_EQ(1u, Records.size());
  ExpectDxfRecord(Records[0], DXF_LINE, {1000, 2000}, {3000, 4000}, DXF_NO_RADIUS, 0);
  // An empty value and a value starting with ';' are values: the pairs stay in step.
  ASSERT_EQ(0, Read(DxfEntities(JoinPairs({{{999, ""}}, LinePairs(" 1", "2  ", "3", "4")}))));
  ASSERT_EQ(1u, Records.size());
  // The blank in front of " 1" does not keep it from reading as a number.
  EXPECT_EQ(1000, Records[0].First[0]);
}

TEST_F(DxfRead, InchesAreConvertedAndHalvesRoundAwayFromZero) {
  Settings.Inches = true;
  ASSERT_EQ(0, Read(DxfEntities(LinePairs("0", "0", "1", "-0.5"))));
  ASSERT_EQ(1u, Records.size());
  EXPECT_EQ((std::array<int32_t, 2>{25400, -12700}), Records[0].Last);
  // 0.0005 mm is half a micrometre and rounds to 1, its negative to -1; 0.4 of a micrometre rounds
  // to 0.
  EXPECT_EQ(1, DxfToMicrons(0.0005, false));
  EXPECT_EQ(-1, DxfToMicrons(-0.0005, false));
  EXPECT_EQ(0, DxfToMicrons(0.0004, false));
  // A million inches would be 2.54e10 micrometres.
  EXPECT_EQ(INT_MAX - 1, DxfToMicrons(1e6, true));  // kept inside the int32 range
}

TEST_F(DxfRead, NumbersReadWithAPointInACommaLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because the string setlocale returns may be overwritten by the next call.
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no comma-decimal locale installed";
  // Both reads run and their results are kept before anything is checked: a failing ASSERT returns
  // at once and would leave the comma locale set for the tests after this one.
  const int point = Read(DxfEntities(LinePairs("1.5", "0", "2.25", "0")));
  const size_t pointRecords = Records.size();
  const int comma = Read(DxfEntities(LinePairs("1,5", "0", "2", "0")));
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(0, point);
  ASSERT_EQ(1u, pointRecords);
  // The comma is refused even while the locale in force would take it as the decimal sign.
  EXPECT_EQ(GERR_NUMBER, comma);
}

TEST_F(DxfRead, ShortLinesTinyCirclesAndArcsWithoutChordGiveNoRecord) {
  // Steps in micrometres. A line is kept once it reaches the step on either axis: 9 by 19 falls
  // short of both, while 10 in x or 20 in y is enough. The circle is dropped at a diameter of 8
  // and kept at 10. An arc goes when its rounded ends coincide, as for a full turn or for 0.0001
  // degrees, which at radius 10 mm is under 0.02 micrometres.
  Settings.StepX = 10;
  Settings.StepY = 20;
  struct Case {
    TDxfPairs Pairs;
    size_t Records;
  };
  const Case cases[] = {
      {LinePairs("0", "0", "0.009", "0.019"), 0},
      {LinePairs("0", "0", "0.010", "0"), 1},
      {LinePairs("0", "0", "0", "0.020"), 1},
      {{{0, "CIRCLE"}, {10, "5"}, {20, "5"}, {40, "0.004"}}, 0},
      {{{0, "CIRCLE"}, {10, "5"}, {20, "5"}, {40, "0.005"}}, 2},
      {ArcPairs("30", "30"), 0},
      {ArcPairs("0", "360"), 0},
      {ArcPairs("-90", "270"), 0},
      {ArcPairs("0", "0.0001"), 0},
      {ArcPairs("0", "90"), 1},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, Read(DxfEntities(c.Pairs))) << c.Pairs[0].second;
    EXPECT_EQ(c.Records, Records.size()) << DxfEntities(c.Pairs);
  }
}

TEST_F(DxfRead, ACircleIsTwoCounterClockwiseHalvesFromItsRightmostPoint) {
  ASSERT_EQ(0, Read(DxfEntities({{0, "CIRCLE"}, {62, "5"}, {10, "1"}, {20, "2"}, {40, "3"}})));
  ASSERT_EQ(2u, Records.size());
  // The second half starts where the first ends and returns to the start, so together they close
  // the circle.
  ExpectDxfRecord(Records[0], DXF_ARC_CCW, {4000, 2000}, {-2000, 2000}, 3000, 5);
  ExpectDxfRecord(Records[1], DXF_ARC_CCW, {-2000, 2000}, {4000, 2000}, 3000, 5);
  // Halves of a circle keep a positive radius and carry this flag, whereas an ARC of 180 degrees
  // gets a negative radius.
  EXPECT_EQ(DXF_F_HALF_CIRCLE, Records[0].Flags);
  EXPECT_EQ(DXF_F_HALF_CIRCLE, Records[1].Flags);
  EXPECT_EQ(1, gLayers->ColourUse[5]);  // one entity, counted once
}

TEST_F(DxfRead, ArcsRunCounterClockwiseWithANegativeRadiusFrom180Degrees) {
  ASSERT_EQ(0, Read(DxfEntities(JoinPairs({ArcPairs("350", "10"), ArcPairs("10", "200"), ArcPairs("-90", "90")}))));
  ASSERT_EQ(3u, Records.size());
  // From 350 to 10 degrees the sweep crosses zero and is 20 degrees, not -340, so the radius stays
  // positive.
  ExpectDxfRecord(Records[0], DXF_ARC_CCW, {9848, -1736}, {9848, 1736}, 10000, 0);
  // A sweep of 190 degrees.
  ExpectDxfRecord(Records[1], DXF_ARC_CCW, {9848, 1736}, {-9397, -3420}, -10000, 0);
  // Exactly 180 degrees already counts as the large arc.
  ExpectDxfRecord(Records[2], DXF_ARC_CCW, {0, -10000}, {0, 10000}, -10000, 0);
}

TEST_F(DxfRead, ColoursByLayerAndNegativeAreZeroAndEachDrawnEntityCountsOnce) {
  // In order: by layer, a negative number, 3, a fraction cut to 3, and no colour at all. The last
  // line has no length and gives no record, so its colour 7 must not be counted.
  const TDxfPairs drawing = JoinPairs({
      {{0, "LINE"}, {62, "256"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
      {{0, "LINE"}, {62, "-3"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
      {{0, "LINE"}, {62, "3"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
      {{0, "LINE"}, {62, "3.7"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
      {{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}},
      {{0, "LINE"}, {62, "7"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "0"}},  // dropped
  });
  // Leftovers as from an earlier drawing; the read has to clear them before it counts its own
  // colours.
  gLayers->ColourUse[9] = 4;
  gLayers->NColours = 8;
  gLayers->IsDxfColours = 0;
  ASSERT_EQ(0, Read(DxfEntities(drawing)));
  ASSERT_EQ(5u, Records.size());
  const int32_t colours[] = {0, 0, 3, 3, 0};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(colours[i], Records[i].Colour) << i;
  EXPECT_EQ(1, gLayers->IsDxfColours);
  // Colours 0 and 3, used by three and two lines.
  EXPECT_EQ(2, gLayers->NColours);
  EXPECT_EQ(3, gLayers->ColourUse[0]);
  EXPECT_EQ(2, gLayers->ColourUse[3]);
  EXPECT_EQ(0, gLayers->ColourUse[7]);
  EXPECT_EQ(0, gLayers->ColourUse[9]);
}

TEST_F(DxfRead, SectionMustStandWithinTheFirstNineLines) {
  // Three comments (six lines, one of them empty) and the SECTION pair: lines 7 and 8.
  const std::string head = "999\n\n999\nb\n999\nc\n";
  EXPECT_EQ(0, Read(head + DxfEntities({})));
  // Four comments put "SECTION" on line 10.
  EXPECT_EQ(GERR_DXF, Read("999\na\n" + head + DxfEntities({})));
  EXPECT_EQ("SECTION", Detail());
  SetGErrLine(nullptr);
  EXPECT_EQ(GERR_DXF, Read("999\na\n999\na\n999\na\n999\na\n999\nb\n"));
  EXPECT_EQ("b", Detail());
}

TEST_F(DxfRead, ABinaryDrawingOrAnotherFirstEntityIsNoDxfText) {
  // A binary drawing opens with a sentinel text, then its groups as bytes.
  const std::string binary("Binary DXF\r\n\x1a\0\0\0SECTION\0\2ENTITIES\0", 32);
  EXPECT_EQ(GERR_DXF, Read(binary));
  EXPECT_EQ("Binary DXF", Detail());
  SetGErrLine(nullptr);
  // Well-formed pairs, but the first one is not a SECTION.
  EXPECT_EQ(GERR_DXF, Read(DxfText({{0, "LINE"}})));
  EXPECT_EQ("LINE", Detail());
}

TEST_F(DxfRead, AZeroWhereTheEntityNameBelongsIsPassedOver) {
  // The name follows on the next line, and the pairs go on from there.
  ASSERT_EQ(0, Read(DxfEntities({{0, "0\nLINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}})));
  ASSERT_EQ(1u, Records.size());
  EXPECT_EQ(1000, Records[0].Last[0]);
}

TEST_F(DxfRead, ALineNotFollowedByAGroupZeroIsLost) {
  // Without ENDSEC and EOF. The first line is completed by the group 0 that opens the second;
  // nothing completes the second, so only the one ending at x 1 mm remains.
  const std::string text = DxfText(JoinPairs({{{0, "SECTION"}, {2, "ENTITIES"}},
                                         LinePairs("0", "0", "1", "0"), LinePairs("0", "0", "2", "0")}));
  ASSERT_EQ(0, Read(text));
  ASSERT_EQ(1u, Records.size());
  EXPECT_EQ(1000, Records[0].Last[0]);
}

TEST_F(DxfRead, APolylineOrSplineIsCompletedByTheEndOfTheFileOrItsMarker) {
  const TDxfPairs head{{0, "SECTION"}, {2, "ENTITIES"}};
  const TDxfPairs poly{{0, "LWPOLYLINE"}, {90, "2"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"}};
  // First with no end at all, then with the EOF pair. Either way the polyline is kept, where a
  // LINE in the same place would be lost without a group 0 after it.
  for (const TDxfPairs& end : {TDxfPairs{}, TDxfPairs{{0, "EOF"}}}) {
    ASSERT_EQ(0, Read(DxfText(JoinPairs({head, poly, end}))));
    ASSERT_EQ(1u, Records.size());
    EXPECT_EQ(DXF_POLYLINE, Records[0].Kind);
  }
  // The end marker where a group code belongs ends the file too.
  ASSERT_EQ(0, Read(DxfText(JoinPairs({head, poly})) + "EOF\n"));
  EXPECT_EQ(1u, Records.size());
}

TEST_F(DxfRead, TheHeaderTellsTheDrawingUnits) {
  // The units are the group 70 right after $INSUNITS. The 70 after $LUNITS belongs to another
  // variable and must not replace it.
  const std::string text = DxfText({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1032"},
                                    {9, "$INSUNITS"}, {70, "1"}, {9, "$LUNITS"}, {70, "2"},
                                    {0, "ENDSEC"}, {0, "EOF"}});
  ASSERT_EQ(0, Read(text));
  EXPECT_EQ(1, Report.InsUnits);
  EXPECT_TRUE(Records.empty());
}

TEST_F(DxfRead, EveryTenThousandLinesTheCallerMayStopTheRead) {
  TDxfPairs many;
  // Each line takes 8 pairs, that is 16 text lines; a thousand of them and the 8 lines round them
  // make the 16008 expected below. The count passes 10000 once, so there is a single call.
  for (int i = 0; i < 1000; ++i) {
    const TDxfPairs l = LinePairs("0", "0", "1", "0");
    many.insert(many.end(), l.begin(), l.end());
  }
  std::vector<int> calls;
  Settings.Progress = [&calls](int lines) {
    calls.push_back(lines);
    return true;
  };
  ASSERT_EQ(0, Read(DxfEntities(many)));
  EXPECT_EQ(1000u, Records.size());
  EXPECT_EQ((std::vector<int>{10000}), calls);
  EXPECT_EQ(16008, Report.Lines);
  // Returning false ends the read with GERR_BREAK, and the records gathered up to then are
  // discarded.
  Settings.Progress = [](int) { return false; };
  EXPECT_EQ(GERR_BREAK, Read(DxfEntities(many)));
  EXPECT_TRUE(Records.empty());
}

// Each malformed drawing stops with its code and the detail that shows where.
TEST_F(DxfRead, MalformedDrawingsGiveTheirCodeAndDetail) {
  struct Case {
    std::string Text;
    int Code;
    std::string Detail;
  };
  // For the cases that break off inside a pair or garble a group code, which a list of whole pairs
  // cannot express.
  const std::string head = "0\nSECTION\n2\nENTITIES\n";
  // The cases cover, in turn, bad or out-of-range numbers, a coordinate group given twice, a
  // required group missing, a bad colour, text that ends between a code and its value, and group
  // codes or values that are no numbers. 1e7 mm is refused as out of range, although DxfToMicrons
  // by itself would clamp a value that large.
  const Case cases[] = {
      {DxfEntities(LinePairs("-6,63671875", "0", "1", "0")), GERR_NUMBER, "-6,63671875"},
      {DxfEntities(LinePairs("0", "0", "1e7", "0")), GERR_RANGE, "1e7"},
      {DxfEntities(LinePairs("0", "0", "nan", "0")), GERR_RANGE, "nan"},
      {DxfEntities(LinePairs("0", "0", "", "0")), GERR_NUMBER, ""},
      {DxfEntities({{0, "LINE"}, {10, "1"}, {10, "2"}}), GERR_COMMAND, "10"},
      {DxfEntities({{0, "LINE"}, {10, "1"}, {20, "2"}, {20, "2"}}), GERR_COMMAND, "20"},
      {DxfEntities({{0, "LINE"}, {20, "0"}, {11, "1"}, {21, "0"}}), GERR_NO_PARAM,
       // Message 648, cut to the room the detail has.
       "Parameter \"10\" is not found for primitive \"LIN..."},
      {DxfEntities({{0, "LINE"}, {10, "0"}, {11, "1"}, {21, "0"}}), GERR_NO_PARAM, "20"},
      {DxfEntities({{0, "LINE"}, {10, "0"}, {20, "0"}, {21, "0"}}), GERR_NO_PARAM, "11"},
      {DxfEntities({{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "0"}}), GERR_NO_PARAM, "21"},
      {DxfEntities({{0, "CIRCLE"}, {10, "0"}, {20, "0"}}), GERR_NO_PARAM, "40"},
      {DxfEntities({{0, "ARC"}, {10, "0"}, {20, "0"}, {50, "0"}, {51, "1"}}), GERR_NO_PARAM,
       "Parameter \"40\" is not found for primitive \"ARC..."},
      {DxfEntities({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {51, "1"}}), GERR_NO_PARAM, "50"},
      {DxfEntities({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "1"}}), GERR_NO_PARAM, "51"},
      {DxfEntities({{0, "LINE"}, {62, "red"}}), GERR_NUMBER, "red"},
      {head + "0\nLINE\n10", GERR_EOF, "10"},
      {head + "0\nLINE\n10\n1\n0", GERR_EOF, "0"},
      {head + "0\nLINE\n1x0\n1\n", GERR_NUMBER, "1x0"},
      {head + "0\nLINE\n\n1\n", GERR_NUMBER, ""},
      {head + std::string("0\nLINE\n10\n\0\n", 13), GERR_NUMBER, ""},
  };
  for (const Case& c : cases) {
    // Needed before each read, so that a case that sets no detail cannot pass on the one before
    // it.
    SetGErrLine(nullptr);
    EXPECT_EQ(c.Code, Read(c.Text)) << c.Text;
    EXPECT_EQ(c.Detail, Detail()) << c.Text;
    EXPECT_TRUE(Records.empty());
  }
}

TEST_F(DxfRead, AfterAnErrorNoRecordIsLeft) {
  // The first line is good and complete; the error in the second still takes it away.
  ASSERT_EQ(GERR_NUMBER,
            Read(DxfEntities(JoinPairs({LinePairs("0", "0", "1", "0"), LinePairs("0", "0", "x", "0")}))));
  EXPECT_TRUE(Records.empty());
}

TEST_F(DxfRead, ContourModeTakesOnlyPolylinesWithoutArcs) {
  Settings.ContourMode = true;
  EXPECT_EQ(GERR_POLYLINES, Read(DxfEntities(LinePairs("0", "0", "1", "0"))));
  EXPECT_EQ("LINE", Detail());
  SetGErrLine(nullptr);
  // Even one bulged segment makes the polyline unfit as a contour; the code differs from the one
  // for other entities.
  const TDxfPairs bulged{{0, "LWPOLYLINE"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "0.5"},
                         {10, "1"}, {20, "0"}};
  EXPECT_EQ(GERR_ARCS, Read(DxfEntities(bulged)));
  // A bulge of 0 is a straight segment and is accepted.
  const TDxfPairs straight{{0, "LWPOLYLINE"}, {90, "2"}, {10, "0"}, {20, "0"}, {42, "0"},
                           {10, "1"}, {20, "0"}};
  ASSERT_EQ(0, Read(DxfEntities(straight)));
  ASSERT_EQ(1u, Records.size());
  EXPECT_EQ(DXF_POLYLINE, Records[0].Kind);
}

TEST_F(DxfRead, TruncatedAndGarbledDrawingsNeverCrash) {
  // One entity of each kind with its own reading path, each giving a single record, hence the five
  // below.
  const std::string whole = DxfEntities(JoinPairs({
      LinePairs("0", "0", "1", "0"),
      {{0, "LWPOLYLINE"}, {90, "3"}, {70, "1"}, {10, "0"}, {20, "0"}, {42, "1"}, {10, "1"},
       {20, "0"}, {10, "1"}, {20, "1"}},
      {{0, "SPLINE"}, {71, "3"}, {72, "8"}, {73, "4"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "0"},
       {40, "1"}, {40, "1"}, {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"},
       {10, "2"}, {20, "1"}, {10, "3"}, {20, "0"}},
      {{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "0"}, {40, "0.5"}},
      {{0, "POLYLINE"}, {70, "0"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {42, "-1"},
       {0, "VERTEX"}, {10, "0"}, {20, "2"}, {0, "SEQEND"}},
  }));
  ASSERT_EQ(0, Read(whole));
  EXPECT_EQ(5u, Records.size());
  // Every length short of the whole is tried, and every byte is changed once.
  for (size_t n = 0; n < whole.size(); ++n) {
    SetGErrLine(nullptr);
    const int code = Read(whole.substr(0, n));
    // A shortened drawing may still read without error, so just the failing reads are held to
    // leaving no records.
    if (code) {
      EXPECT_TRUE(Records.empty()) << n;
    }
    std::string garbled = whole;
    // XOR with a value other than zero always changes the byte. A line feed becomes 'P', which
    // joins two lines and puts the pairs out of step.
    garbled[n] = static_cast<char>(garbled[n] ^ 0x5a);
    SetGErrLine(nullptr);
    if (Read(garbled)) {
      EXPECT_TRUE(Records.empty()) << n;
    }
  }
}

TEST_F(DxfRead, HugeCountsAreRefused) {
  // Knot and control point counts that are too large, negative, or beyond what an int holds. All
  // are refused as bad numbers, with no knots or points following them.
  const TDxfPairs cases[] = {
      {{0, "SPLINE"}, {71, "3"}, {72, "40000"}},
      {{0, "SPLINE"}, {71, "3"}, {73, "-1"}},
      {{0, "SPLINE"}, {71, "3"}, {73, "99999999999999999999"}},
  };
  for (const TDxfPairs& c : cases) {
    SetGErrLine(nullptr);
    EXPECT_EQ(GERR_NUMBER, Read(DxfEntities(c)));
  }
  SetGErrLine(nullptr);
  // The largest int32 is a readable number, but two vertices do not match it, so the detail names
  // group 90.
  EXPECT_EQ(GERR_NUMBER, Read(DxfEntities({{0, "LWPOLYLINE"}, {90, "2147483647"}, {10, "0"},
                                          {20, "0"}, {10, "1"}, {20, "0"}})));
  EXPECT_EQ("90", Detail());
}

}  // namespace
