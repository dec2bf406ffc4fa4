/*
 * Checks the reader that turns the moveto and lineto lines of an EPS file into contour points. The
 * numbers are scaled by the file's scale lines, or taken as millimetres without them, then
 * mirrored to y down and shifted so that the smallest x and y are 0. Results are in micrometres.
 * Lines that cannot be used are skipped, so a read fails when no point is left, with a message, or
 * when the file does not open, without one.
 */
#include "trace/workpiece/eps_contour_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "support/named_pipe.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "trace/workpiece/contour_save.h"

namespace {

// A contour away from the origin, so that the reader's shift to 0 shows.
const std::vector<Txy> kShape = {{2000, 3000},  {12000, 3000}, {12000, 8000},
                                 {7000, 11000}, {2000, 8000},  {2000, 3000}};

// Expects at least one point, as the minimum starts from the first. For kShape it takes off 2000
// and 3000, so (7000, 11000) becomes (5000, 8000).
std::vector<Txy> ShiftedToOrigin(std::vector<Txy> c) {
  int32_t minX = c[0].x, minY = c[0].y;
  for (const Txy& p : c) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  for (Txy& p : c) p = Txy{p.x - minX, p.y - minY};
  return c;
}

class EpsContourReader : public ::testing::Test {
 protected:
  // Reads the text as a file; the messages shown are in Ui.
  bool Read(const std::string& text) {
    const std::string path = Dir.File("contour.eps");
    EXPECT_TRUE(WriteText(path, text));
    return ReadEpsContour(path, Contour, Width, Height);
  }

  TOptionsGuard Options;
  TTempFolder Dir;
  TScriptedUi Ui;
  std::vector<Txy> Contour = {{1, 1}};
  int32_t Width = -1, Height = -1;
};

}  // namespace

TEST_F(EpsContourReader, ReadsBackWhatWasWrittenInMillimetres) {
  XOptions.IsInches = 0;
  std::string name = Dir.File("shape.eps");
  ASSERT_EQ(SaveStoneContourFile(kShape, name, false, TContourOverwrite::Replace),
            TContourSave::Written);
  ASSERT_TRUE(ReadEpsContour(name, Contour, Width, Height));
  // Exact, because three decimals of a millimetre keep whole micrometres, and the reader undoes
  // the writer's mirroring.
  EXPECT_EQ(Contour, ShiftedToOrigin(kShape));
  EXPECT_EQ(Width, 10000);
  EXPECT_EQ(Height, 8000);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(EpsContourReader, HonoursTheInchScaleSoTheSizeStays) {
  XOptions.IsInches = 1;
  std::string name = Dir.File("shape.eps");
  ASSERT_EQ(SaveStoneContourFile(kShape, name, false, TContourOverwrite::Replace),
            TContourSave::Written);
  ASSERT_TRUE(ReadEpsContour(name, Contour, Width, Height));
  const std::vector<Txy> expected = ShiftedToOrigin(kShape);
  ASSERT_EQ(Contour.size(), expected.size());
  // The file keeps 0.001 inch.
  for (size_t i = 0; i < expected.size(); ++i) {
    // 0.001 inch is 25.4 micrometres. A coordinate and the minimum taken from it may each be off
    // by half of that, hence 26.
    EXPECT_LE(std::abs(Contour[i].x - expected[i].x), 26) << i;
    EXPECT_LE(std::abs(Contour[i].y - expected[i].y), 26) << i;
  }
  EXPECT_NEAR(Width, 10000, 26);
  EXPECT_NEAR(Height, 8000, 26);
}

TEST_F(EpsContourReader, TakesLinesEndingInLfOrCrLf) {
  for (const char* eol : {"\n", "\r\n"}) {
    const std::string e = eol;
    // Also mixes tabs, repeated blanks, an empty line, words after the operator and a last line
    // without an end. The largest y, 2, becomes 0, and -1 becomes 3000.
    ASSERT_TRUE(Read("%!PS\t" + e + "1.5 2 moveto" + e + "  4.5\t2  lineto  " + e + e +
                     "4.5 -1 lineto ; a comment" + e + "stroke"))
        << "eol " << e.size();
    EXPECT_EQ(Contour, (std::vector<Txy>{{0, 0}, {3000, 0}, {3000, 3000}}));
    EXPECT_EQ(Width, 3000);
    EXPECT_EQ(Height, 3000);
  }
}

TEST_F(EpsContourReader, ScaleLinesStateTheUnit) {
  struct TCase {
    const char* Scale;
    int32_t Width;
  };
  // The path is 2 units wide. In plain points that is 2 * 25400 / 72 = 705.6, rounded to 706; 72
  // and then 0.5 make 36 points to the unit, so 2 units are one inch, 25400.
  const TCase cases[] = {
      {"", 2000},                                      // none: millimetres
      {"2.834646 2.834646 scale\n", 2000},             // the writer's millimetres
      {"72.000000 72.000000 scale\n", 50800},          // inches
      {"1 1 scale\n", 706},                            // plain points
      {"72 72 scale\n0.5 0.5 scale\n", 25400},         // scales compound
      {"0 0 scale\n-1 -1 scale\nx 72 scale\n", 2000},  // unusable ones change nothing
  };
  for (const TCase& c : cases) {
    ASSERT_TRUE(Read(std::string(c.Scale) + "0 0 moveto\n2 0 lineto\n2 1 lineto\n")) << c.Scale;
    EXPECT_EQ(Width, c.Width) << c.Scale;
  }
}

TEST_F(EpsContourReader, MalformedAndTruncatedLinesAreSkipped) {
  // The zero byte is added by count, because a literal would end at it.
  const std::string binary = std::string(1, '\0') + "\xff\x01 2 3\n0 0 moveto\n\x7f\n1 0 lineto";
  const std::string longLine = std::string(100000, '7') + " 1 lineto\n0 0 moveto\n1 0 lineto";
  struct TCase {
    const char* What;
    std::string_view Text;
    std::vector<Txy> Points;
  };
  // Words after the operator do no harm, but a missing number drops the line. 2e7 parses, yet as
  // micrometres it would not fit into 32 bits. A moveto in the middle counts as one more point.
  const TCase cases[] = {
      {"a file cut inside its last line", "0 0 moveto\n5 0 lineto\n5 5 lin", {{0, 0}, {5000, 0}}},
      {"words missing or extra",
       "0 0 moveto\n5 lineto\n5 0 lineto extra\n0 0\n",
       {{0, 0}, {5000, 0}}},
      {"numbers that do not parse or are too large",
       "0 0 moveto\nx 1 lineto\n1 1e60 lineto\nnan 1 lineto\ninf 1 lineto\n1 1e400 lineto\n"
       "2e7 0 lineto\n3 0 lineto\n",
       {{0, 0}, {3000, 0}}},
      {"other operators and a middle moveto",
       "0 0 moveto\n1 1 curveto\n3 0 moveto\n",
       {{0, 0}, {3000, 0}}},
      {"bytes of no text", binary, {{0, 0}, {1000, 0}}},
      {"a line far beyond any buffer", longLine, {{0, 0}, {1000, 0}}},
  };
  for (const TCase& c : cases) {
    EXPECT_TRUE(Read(std::string(c.Text))) << c.What;
    EXPECT_EQ(Contour, c.Points) << c.What;
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(EpsContourReader, NoPointGives725) {
  // Counts the messages over all the texts, since the scripted list keeps growing; each text must
  // add exactly one.
  size_t shown = 0;
  for (const std::string& text :
       {std::string(), std::string("%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n"),
        std::string("1 1 curveto\n2 2 rlineto\nnewpath\nstroke\n"), std::string("\0\0\0", 3)}) {
    Ui.Answer(IDOK);
    EXPECT_FALSE(Read(text));
    EXPECT_TRUE(Contour.empty());
    ASSERT_EQ(Ui.Shown().size(), ++shown);
    EXPECT_EQ(Ui.Shown().back().Text, "No data has read from file");
    EXPECT_EQ(Ui.Shown().back().Caption, "Error");
  }
}

TEST_F(EpsContourReader, AFileThatDoesNotOpenIsQuiet) {
  // Missing, a folder, a named pipe: none opens, and the pipe is refused without waiting.
  TNamedPipe pipe(Dir.File("pipe.eps"));
  ASSERT_TRUE(pipe.Made());
  for (const std::string& path : {Dir.File("missing.eps"), Dir.Path, pipe.Path}) {
    // Filled again for each path, since the read before has emptied it.
    Contour = {{1, 1}};
    bool read = true;
    // Opening a named pipe for reading normally blocks until a writer comes, so the read runs
    // under a check that it returns.
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { read = ReadEpsContour(path, Contour, Width, Height); }));
    EXPECT_FALSE(read) << path;
    EXPECT_TRUE(Contour.empty()) << path;
  }
  EXPECT_TRUE(Ui.Shown().empty());
}
