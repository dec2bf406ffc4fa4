// The read of a drawing around its reader: the program written beside it under a temporary name
// and loaded as the toolpath, the workpiece zero, the drawing's size limit, the notices, the
// contour of its polylines, and errors and Esc that leave no program and no temporary file.

#include "toolpath/dxf/read_dxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "support/file_contents.h"
#include "support/test_data.h"
#include "toolpath/dxf/dxf_zero.h"
#include "toolpath/dxf/read_dxf_fixtures.h"

namespace {

using namespace dxf_text;

class ReadDxf : public TDxfDrawingTest {
 protected:
  // Writes the drawing and reads it into the program "part.tap" beside it.
  int ToProgram(const std::string& text, TDxfBounds* extent = nullptr) {
    EXPECT_TRUE(WriteText(Dxf, text));
    TReadDxfOutput out;
    out.GCodePath = Tap;
    out.Extent = extent;
    return ::ReadDxf(Dxf, out);
  }
  int ToContour(const std::string& text, std::vector<Txy>& contour) {
    EXPECT_TRUE(WriteText(Dxf, text));
    TReadDxfOutput out;
    out.Contour = &contour;
    out.UseG5 = false;
    return ::ReadDxf(Dxf, out);
  }
  // Nothing of a failed read stays: no program, no temporary file, an empty toolpath.
  void ExpectNothingLeft() {
    EXPECT_FALSE(std::filesystem::exists(Tap));
    EXPECT_TRUE(TempFilesBeside(Tap).empty());
    EXPECT_EQ(gToolpath.LineCount, 0);
  }

  const std::string Dxf = Dir.File("part.dxf");
  const std::string Tap = Dir.File("part.tap");
};

TEST_F(ReadDxf, TheProgramIsWrittenBesideTheDrawingAndLoadedAsTheToolpath) {
  // The default anchor is the left bottom corner: the line runs from the origin.
  ASSERT_EQ(ToProgram(Drawing(Line("10", "20", "50", "20"))), 0);
  EXPECT_EQ(ReadText(Tap),
            "G17\r\nG90\r\nG0Z2.000\r\nG0X0.000Y0.000S10000M3\r\nG1Z-1.000F18.0\r\n"
            "G1X40.000Y0.000F600.0\r\nG0Z2.000\r\nG0X0.000Y0.000\r\nM30\r\n");
  EXPECT_TRUE(TempFilesBeside(Tap).empty());
  EXPECT_EQ(gToolpath.LineCount, 9);
  EXPECT_EQ(gToolpath.FilePath, Tap);
  EXPECT_TRUE(Ui.Shown().empty());
}

// A drawing another program wrote (tests/data/dxf): a closed square whose top side is a half
// circle, a polyline bulged clockwise and a line below both. Anchored at its left bottom corner
// the line starts at the origin; from its end the bulged polyline is nearer by its own end and
// runs backwards, counter-clockwise; the square follows from its first corner.
TEST_F(ReadDxf, AnR12DrawingBecomesTheProgramWorkedOutFromItsGeometry) {
  ASSERT_TRUE(WriteText(Dxf, ReadText(TestDataPath("dxf/r12_polylines_crlf.dxf"))));
  TReadDxfOutput out;
  out.GCodePath = Tap;
  ASSERT_EQ(::ReadDxf(Dxf, out), 0);
  EXPECT_EQ(ReadText(Tap),
            "G17\r\nG90\r\nG0Z2.000\r\nG0X0.000Y0.000S10000M3\r\nG1Z-1.000F18.0\r\n"
            "G1X50.000Y0.000F600.0\r\n"
            "G0Z2.000\r\nG0X50.000Y10.000\r\nG1Z-1.000F18.0\r\nG3X30.000Y10.000R12.500F600.0\r\n"
            "G0Z2.000\r\nG0X0.000Y10.000\r\nG1Z-1.000F18.0\r\nG1X20.000Y10.000F600.0\r\n"
            "G1X20.000Y30.000\r\nG3X0.000Y30.000R10.000\r\nG1X0.000Y10.000\r\n"
            "G0Z2.000\r\nG0X0.000Y0.000\r\nM30\r\n");
  EXPECT_EQ(gToolpath.LineCount, 20);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ReadDxf, WhatADrawingLeavesOutAndItsOtherUnitsAreToldInOneNotice) {
  ASSERT_TRUE(WriteText(Dxf, ReadText(TestDataPath("dxf/skipped_entities_crlf.dxf"))));
  Ui.Answer(IDOK);
  TReadDxfOutput out;
  out.GCodePath = Tap;
  ASSERT_EQ(::ReadDxf(Dxf, out), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  // One notice: every type left out with its count (the reader's tests hold the whole list),
  // then the header's units.
  const std::string text = Ui.Shown()[0].Text;
  EXPECT_EQ(text.rfind("These parts of the drawing were not read: ", 0), 0u) << text;
  for (const char* part : {"2 \u00d7 INSERT", "1 \u00d7 TEXT", "1 \u00d7 HATCH",
                           "1 \u00d7 ELLIPSE (arc)", "1 \u00d7 LINE (paper space)"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  const std::string units =
      ".\n\nThe drawing's header gives its units as meters; it was read in millimeters, as "
      "\"Measure units\" says.";
  EXPECT_EQ(text.substr(text.size() - std::min(text.size(), units.size())), units);
  EXPECT_EQ(Ui.Shown()[0].Caption, "Information");
  // Only the line is cut; the elliptical arc never becomes a whole ellipse.
  EXPECT_EQ(ReadText(Tap),
            "G17\r\nG90\r\nG0Z2.000\r\nG0X0.000Y0.000S10000M3\r\nG1Z-1.000F18.0\r\n"
            "G1X30.000Y0.000F600.0\r\nG0Z2.000\r\nG0X0.000Y0.000\r\nM30\r\n");
}

TEST_F(ReadDxf, EachAnchorOfTheSettingsBecomesTheWorkpieceZero) {
  // A line from (10, 20) to (30, 60) mm: 20 mm wide, 40 mm high.
  const struct {
    int Anchor;
    int32_t MinX, MinY;
  } cases[] = {
      {DXF_ZERO_LEFT_TOP, 0, -40000},          {DXF_ZERO_LEFT_BOTTOM, 0, 0},
      {DXF_ZERO_RIGHT_TOP, -20000, -40000},    {DXF_ZERO_RIGHT_BOTTOM, -20000, 0},
      {DXF_ZERO_CENTRE, -10000, -20000},       {DXF_ZERO_CENTRE_TOP, -10000, -40000},
      {DXF_ZERO_CENTRE_LEFT, 0, -20000},       {DXF_ZERO_CENTRE_BOTTOM, -10000, 0},
      {DXF_ZERO_CENTRE_RIGHT, -20000, -20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Anchor);
    XOptions.DxfWpzPos = c.Anchor;
    TDxfBounds extent;
    ASSERT_EQ(ToProgram(Drawing(Line("10", "20", "30", "60")), &extent), 0);
    EXPECT_EQ(extent.MinX, c.MinX);
    EXPECT_EQ(extent.MinY, c.MinY);
    EXPECT_EQ(extent.Width(), 20000);
    EXPECT_EQ(extent.Height(), 40000);
  }
}

TEST_F(ReadDxf, ACircleAnchoredLeftBottomTouchesBothAxes) {
  XOptions.DxfWpzPos = DXF_ZERO_LEFT_BOTTOM;
  TDxfBounds extent;
  ASSERT_EQ(ToProgram(Drawing(Circle("50", "70", "10")), &extent), 0);
  EXPECT_EQ(extent.MinX, 0);
  EXPECT_EQ(extent.MinY, 0);
  EXPECT_EQ(extent.MaxX, 20000);
  EXPECT_EQ(extent.MaxY, 20000);
  // Its halves run between its leftmost and rightmost points, at the centre's height.
  const std::string program = ReadText(Tap);
  EXPECT_NE(program.find("X0.000Y10.000R10.000"), std::string::npos) << program;
  EXPECT_NE(program.find("X20.000Y10.000R10.000"), std::string::npos) << program;
}

TEST_F(ReadDxf, TheBoundsRectangleIsTheDrawingsOwnWhenTheOptionAsks) {
  XOptions.DxfWpzPos = DXF_ZERO_CENTRE;
  for (int origXY0 : {1, 0}) {
    XOptions.IsDxfOrigXY0 = origXY0;
    ASSERT_TRUE(WriteText(Dxf, Drawing(Line("10", "20", "30", "60"))));
    TVecPath path;
    TRect bounds{1, 2, 3, 4};
    TReadDxfOutput out;
    out.VecPath = &path;
    out.Bounds = &bounds;
    ASSERT_EQ(::ReadDxf(Dxf, out), 0);
    EXPECT_EQ(bounds, origXY0 ? (TRect{10000, 20000, 30000, 60000}) : TRect{});
    EXPECT_FALSE(path.points.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(Tap));
}

TEST_F(ReadDxf, ADrawingOf5000MmIsTakenAndOneMicrometreMoreIsRefused) {
  ASSERT_EQ(ToProgram(Drawing(Line("0", "0", "5000", "0"))), 0);
  ASSERT_EQ(ToProgram(Drawing(Line("0", "0", "0", "5000"))), 0);
  std::filesystem::remove(Tap);
  for (const std::string& line :
       {Line("0", "0", "5000.001", "0"), Line("0", "0", "0", "5000.001")}) {
    Ui.Answer(IDOK);
    EXPECT_EQ(ToProgram(Drawing(line)), GERR_READ);
    ExpectNothingLeft();
  }
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Drawing limits exceeds 5000 mm ");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
}

TEST_F(ReadDxf, ADrawingWithNothingToMillSays658WithWhatWasLeftOut) {
  Ui.Answer(IDOK);
  EXPECT_EQ(ToProgram(Drawing("")), GERR_READ);
  ExpectNothingLeft();
  Ui.Answer(IDOK);
  EXPECT_EQ(ToProgram(Drawing(G(0, "TEXT") + G(10, "1") + G(20, "1") + G(1, "hello"))), GERR_READ);
  ExpectNothingLeft();
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[0].Text, "No entities were found in DXF file.");
  EXPECT_EQ(Ui.Shown()[1].Text,
            "No entities were found in DXF file.\n\nThese parts of the drawing were not read: "
            "1 \u00d7 TEXT.");
}

TEST_F(ReadDxf, WhatWasLeftOutIsToldOnceTheProgramIsLoaded) {
  Ui.Answer(IDOK);
  ASSERT_EQ(ToProgram(Drawing(Line("0", "0", "10", "0") + G(0, "TEXT") + G(10, "1") + G(20, "1") +
                              G(1, "a") + G(0, "TEXT") + G(10, "2") + G(20, "2") + G(1, "b"))),
            0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "These parts of the drawing were not read: 2 \u00d7 TEXT.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Information");
  EXPECT_GT(gToolpath.LineCount, 0);
}

TEST_F(ReadDxf, ContourModeGivesTheVerticesOfAReversedPolylineBackwardsAllOfThem) {
  // After the first polyline the second one's end lies nearest: it is run backwards.
  std::vector<Txy> contour;
  ASSERT_EQ(ToContour(Drawing(LwPolyline({{"0", "0"}, {"10", "0"}, {"10", "10"}}, false) +
                              LwPolyline({{"100", "10"}, {"50", "10"}, {"12", "10"}}, false)),
                      contour),
            0);
  EXPECT_EQ(
      contour,
      (std::vector<Txy>{
          {0, 0}, {10000, 0}, {10000, 10000}, {12000, 10000}, {50000, 10000}, {100000, 10000}}));
  EXPECT_FALSE(std::filesystem::exists(Tap));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ReadDxf, EscStopsTheReadAndLeavesTheExistingProgramAlone) {
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += Line("0", "0", std::to_string(i + 1).c_str(), "5");
  ASSERT_TRUE(WriteText(Tap, "G0 X1\r\n"));
  // The first check after 10000 lines shows the count, the second one meets Esc.
  Ui.PressEscapeAtPoll(2);
  EXPECT_EQ(ToProgram(Drawing(lines)), GERR_BREAK);
  EXPECT_EQ(ReadText(Tap), "G0 X1\r\n");
  EXPECT_TRUE(TempFilesBeside(Tap).empty());
  EXPECT_EQ(gToolpath.LineCount, 0);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(Ui.StatusText(), "User break");
  const std::vector<std::string> texts = Ui.StatusTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Loading toolpath file: 10000 lines Press ESC to cancel..."),
            texts.end());
}

TEST_F(ReadDxf, EveryErrorLeavesNoProgramAndNamesItsCode) {
  std::string section10;
  for (int i = 0; i < 4; ++i) section10 += G(999, "remark");
  section10 += G(0, "SECTION") + G(2, "ENTITIES") + Line("0", "0", "1", "1") + G(0, "EOF");
  const std::string spline = G(0, "SPLINE") + G(8, "0") + G(70, "8") + G(71, "3") + G(72, "9") +
                             G(73, "4") + G(40, "0") + G(40, "0") + G(40, "0") + G(40, "0") +
                             G(40, "1") + G(40, "1") + G(40, "1") + G(40, "1") + G(40, "1") +
                             G(10, "0") + G(20, "0") + G(10, "1") + G(20, "1") + G(10, "2") +
                             G(20, "0") + G(10, "3") + G(20, "1");
  // A binary drawing: its group code 10 is the byte 10, so its "lines" are pieces of records.
  std::string binary("Binary DXF\r\n\x1a\0", 14);
  for (int i = 0; i < 12; ++i) {
    binary += std::string("\0SECTION\0\2ENTITIES\0\0LINE\0\x0a", 26);
    binary += std::string(8, '\x3f');
  }
  const struct {
    const char* What;
    std::string Text;
    bool Contour;
    int Code;
    const char* Detail;
  } cases[] = {
      {"SECTION on line 10", section10, false, GERR_DXF, "SECTION"},
      {"group 90 against the vertices", Drawing(LwPolyline({{"0", "0"}, {"5", "5"}}, false, 3)),
       false, GERR_NUMBER, "90"},
      {"9 knots for 4 control points of degree 3", Drawing(spline), false, GERR_NUMBER, "72"},
      {"a LINE in a contour", Drawing(Line("0", "0", "5", "5")), true, GERR_POLYLINES, "LINE"},
      {"a bulge in a contour",
       Drawing(G(0, "LWPOLYLINE") + G(90, "2") + G(70, "0") + G(10, "0") + G(20, "0") +
               G(42, "0.5") + G(10, "10") + G(20, "0")),
       true, GERR_ARCS, "Arcs not allowed"},
      {"a binary drawing", binary, false, GERR_DXF, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TScriptedUi ui;
    ui.Answer(IDOK);
    std::vector<Txy> contour;
    EXPECT_EQ(c.Contour ? ToContour(c.Text, contour) : ToProgram(c.Text), c.Code);
    ExpectNothingLeft();
    EXPECT_TRUE(contour.empty());
    ASSERT_EQ(ui.Shown().size(), 1u);
    const std::string text = ui.Shown()[0].Text;
    EXPECT_NE(text.find("Code " + std::to_string(c.Code)), std::string::npos) << text;
    EXPECT_NE(text.find(c.Detail), std::string::npos) << text;
  }
}

// Message boxes counted and answered OK, for reads whose boxes the test does not know ahead.
class TCountedBoxes final : public IUiServices {
 public:
  TCountedBoxes() : Previous(&Ui()) { SetUiServices(this); }
  ~TCountedBoxes() override { SetUiServices(Previous); }
  int MessageBox(const std::string&, const std::string&, unsigned) override {
    ++Boxes;
    return IDOK;
  }
  bool FileDialog(TFileDialogRequest&) override { return false; }
  void SetStatusText(const std::string&) override {}
  void SetProgress(int) override {}
  bool PollEscape() override { return false; }
  int Boxes = 0;

 private:
  IUiServices* const Previous;
};

TEST_F(ReadDxf, ADrawingCutShortAnywhereGivesAWholeProgramOrNothing) {
  const std::string whole = Drawing(Line("0", "0", "10", "0") + Circle("20", "20", "5") +
                                    LwPolyline({{"0", "0"}, {"30", "0"}, {"30", "30"}}, true));
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    std::filesystem::remove(Tap);
    TCountedBoxes boxes;
    const int code = ToProgram(whole.substr(0, length));
    if (code == GERR_NONE) {
      EXPECT_GT(gToolpath.LineCount, 0);
      EXPECT_TRUE(std::filesystem::exists(Tap));
      EXPECT_TRUE(TempFilesBeside(Tap).empty());
      EXPECT_LE(boxes.Boxes, 1);  // what was left out, when anything was
    } else {
      ExpectNothingLeft();
      EXPECT_EQ(boxes.Boxes, 1);
    }
  }
}

TEST_F(ReadDxf, AMissingDrawingOrNoOutputIsCode1) {
  Ui.Answer(IDOK);
  const std::string missing = Dir.File("missing.dxf");
  TReadDxfOutput out;
  out.GCodePath = Tap;
  EXPECT_EQ(::ReadDxf(missing, out), GERR_OPEN);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_NE(Ui.Shown()[0].Text.find(missing.substr(0, 40)), std::string::npos)
      << Ui.Shown()[0].Text;
  ExpectNothingLeft();
  ASSERT_TRUE(WriteText(Dxf, Drawing(Line("0", "0", "10", "0"))));
  EXPECT_EQ(::ReadDxf(Dxf, TReadDxfOutput()), GERR_OPEN);
  EXPECT_EQ(Ui.Shown().size(), 1u);
}

TEST_F(ReadDxf, AProgramThatCannotBeWrittenLeavesNothingAndNamesTheFile) {
  // Its folder is not there: no temporary file can be made beside it.
  const std::string tap = Dir.File("gone/part.tap");
  ASSERT_TRUE(WriteText(Dxf, Drawing(Line("0", "0", "10", "0"))));
  Ui.Answer(IDOK);
  TReadDxfOutput out;
  out.GCodePath = tap;
  EXPECT_EQ(::ReadDxf(Dxf, out), GERR_OPEN);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  // The message keeps the start of a long name.
  EXPECT_NE(Ui.Shown()[0].Text.find(tap.substr(0, 40)), std::string::npos) << Ui.Shown()[0].Text;
  EXPECT_FALSE(std::filesystem::exists(tap));
  EXPECT_EQ(gToolpath.LineCount, 0);
}

}  // namespace
