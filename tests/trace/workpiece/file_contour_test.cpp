/*
 * Checks what happens to a contour between its file and the workpiece. FindContourSelfCrossing
 * looks for segments that cross, and TakeFileContour closes the points read by ReadEpsContour,
 * refuses too few of them, warns of a crossing and holds the size within limits. The reader's size
 * is in micrometres, the size taken is in fine units, 16 to a micrometre.
 */
#include "trace/workpiece/file_contour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "trace/workpiece/contour_crossing.h"
#include "trace/workpiece/eps_contour_reader.h"

TEST(ContourCrossing, FindsTheFirstSegmentThatCrossesAnEarlierOne) {
  struct TCase {
    const char* What;
    std::vector<Txy> Points;
    int Index;
  };
  // Segments count from 0, and the closing one is included. In the figure eight, segment 3 from
  // (10, 10) to (0, 0) meets segment 1 at (5, 5). Neighbours share an end and are not reported: in
  // the turn back, segment 1 lies on segment 0, but the answer is 2.
  const TCase cases[] = {
      {"a closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, -1},
      {"an open square: the closing segment is implied", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, -1},
      {"a triangle", {{0, 0}, {10, 0}, {0, 10}, {0, 0}}, -1},
      {"too few points", {{0, 0}, {10, 0}, {0, 0}}, -1},
      {"a figure eight, crossed by its closing segment",
       {{0, 0}, {10, 0}, {0, 10}, {10, 10}, {0, 0}},
       3},
      {"a segment crossing the first", {{0, 0}, {10, 0}, {10, 10}, {5, -5}, {0, 10}, {0, 0}}, 2},
      {"a vertex touching an earlier segment",
       {{0, 0}, {10, 0}, {10, 10}, {5, 0}, {0, 10}, {0, 0}},
       2},
      {"a turn back onto an earlier segment", {{0, 0}, {10, 0}, {4, 0}, {4, 5}, {0, 0}}, 2},
      {"a concave outline", {{0, 0}, {20, 0}, {20, 20}, {10, 5}, {0, 20}, {0, 0}}, -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(FindContourSelfCrossing(c.Points), c.Index) << c.What;
}

namespace {

class FileContour : public ::testing::Test {
 protected:
  // Reads the EPS text and takes what it gave.
  TFileContourTake ReadAndTake(const std::string& text) {
    const std::string path = Dir.File("stone.eps");
    EXPECT_TRUE(WriteText(path, text));
    int32_t w = 0, h = 0;
    EXPECT_TRUE(ReadEpsContour(path, Contour, w, h));
    return TakeFileContour(Contour, w, h, Width, Height);
  }

  TTempFolder Dir;
  TScriptedUi Ui;
  std::vector<Txy> Contour;
  // Values no file here gives, so that a refused contour visibly leaves the size alone.
  int32_t Width = 111, Height = 222;
};

}  // namespace

TEST_F(FileContour, TwoPointsAreRefusedWith726AndTheSizeStays) {
  Ui.Answer(IDOK);
  EXPECT_EQ(ReadAndTake("0 0 moveto\n10 5 lineto\nstroke\n"), TFileContourTake::TooFewPoints);
  // A refusal empties the points that the reader had delivered.
  EXPECT_TRUE(Contour.empty());
  EXPECT_EQ(Width, 111);
  EXPECT_EQ(Height, 222);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Number of vertices should be more than 3");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
}

TEST_F(FileContour, ASelfCrossingContourIsWarnedOfAndTaken) {
  Ui.Answer(IDOK);
  EXPECT_EQ(ReadAndTake("0 0 moveto\n10 0 lineto\n0 10 lineto\n10 10 lineto\n"),
            TFileContourTake::Taken);
  // The y values are mirrored, so the first point (0, 0) is now (0, 10000), and it is appended
  // once more to close the contour.
  EXPECT_EQ(Contour,
            (std::vector<Txy>{{0, 10000}, {10000, 10000}, {0, 0}, {10000, 0}, {0, 10000}}));
  EXPECT_EQ(Width, 10 * 16000);
  EXPECT_EQ(Height, 10 * 16000);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Contour lines are self crossing");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
}

TEST_F(FileContour, TheSizeIsHeldTo1Through2500Millimetres) {
  struct TCase {
    const char* Text;
    int32_t Width, Height;
  };
  // 3000 mm are cut to 2500, and 0.5 and 0.2 mm are raised to 1. Within the limits the size
  // follows the whole micrometres read: 12.3456 mm are 12346, times 16 is 197536.
  const TCase cases[] = {
      {"0 0 moveto\n3000 0 lineto\n3000 10 lineto\n0 10 lineto\n0 0 lineto\n", 2500 * 16000,
       10 * 16000},
      {"0 0 moveto\n0.5 0 lineto\n0.5 0.2 lineto\n", 16000, 16000},
      {"0 0 moveto\n12.3456 0 lineto\n0 2500 lineto\n", 197536, 2500 * 16000},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ReadAndTake(c.Text), TFileContourTake::Taken) << c.Text;
    EXPECT_EQ(Width, c.Width) << c.Text;
    EXPECT_EQ(Height, c.Height) << c.Text;
    EXPECT_EQ(Contour.front(), Contour.back()) << c.Text;
  }
  // A closed contour is not closed twice.
  EXPECT_EQ(Contour.size(), 4u);
  // Holding the size to its limits shows no message.
  EXPECT_TRUE(Ui.Shown().empty());
}
