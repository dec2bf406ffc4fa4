/*
 * Checks how BuildStoneContour turns a workpiece's shape into a closed outline, for rectangles,
 * ellipses and shapes read from EPS or DXF files. Sizes are in fine units, 16 to the micrometre,
 * while outline points are whole micrometres with y growing downwards. A file build replaces Width
 * and Height; rectangles and ellipses keep them, and a failed build empties the outline but leaves
 * the size alone. The fixture points the global layer table at its own, so each test can see which
 * offsets a build resets.
 */
#include "trace/workpiece/stone_contour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "document/doc/stone_info.h"
#include "document/layers/layer_table.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

constexpr int32_t kFinePerMm = 16000;

class StoneContour : public ::testing::Test {
 protected:
  void SetUp() override {
    // The build reaches the layer table through gLayers, so the old pointer is kept for TearDown.
    // The non-zero values below make a reset to 0 visible.
    Saved = gLayers;
    gLayers = &Layers;
    Layers.ContourOfsX = 123;
    Layers.ContourOfsY = -456;
    Layers.ContourOrgX = 7;
    Layers.ContourOrgY = 8;
  }
  // Layers is a member and dies with the fixture, so the global must stop pointing at it here.
  void TearDown() override { gLayers = Saved; }

  bool Build(int32_t kind) { return BuildStoneContour(Contour, kind, Name, Width, Height); }

  // Builds the contour of the EPS text written to the file of that name.
  bool BuildFromEps(const std::string& text, const std::string& name = "stone.eps") {
    Name = Dir.File(name);
    // EXPECT, because GoogleTest's ASSERT macros return without a value and do not compile in a
    // function returning bool.
    EXPECT_TRUE(WriteText(Name, text));
    return Build(STONE_CONTOUR);
  }

  // A failed build leaves no contour and the size it was given.
  void ExpectFailedWithSize(int32_t width, int32_t height) {
    EXPECT_TRUE(Contour.empty());
    EXPECT_EQ(Width, width);
    EXPECT_EQ(Height, height);
  }

  TLayers Layers;
  TLayers* Saved = nullptr;
  TTempFolder Dir;
  TScriptedUi Ui;
  // What a build before left, which every build throws away.
  std::vector<Txy> Contour = {{5, 5}, {6, 6}, {7, 5}, {5, 5}};
  std::string Name;
  int32_t Width = 400 * kFinePerMm, Height = 600 * kFinePerMm;
};

}  // namespace

TEST_F(StoneContour, TheDefaultRectangleLiesAMicrometreOutsideItsLeftAndTopEdges) {
  ASSERT_TRUE(Build(STONE_RECT));
  EXPECT_EQ(Contour,
            (std::vector<Txy>{{-1, -1}, {400000, -1}, {400000, 600000}, {-1, 600000}, {-1, -1}}));
  EXPECT_EQ(Width, 400 * kFinePerMm);
  EXPECT_EQ(Height, 600 * kFinePerMm);
  // The offset a picture's contour left behind goes; the Photoshop layer's origin is not ours.
  EXPECT_EQ(Layers.ContourOfsX, 0);
  EXPECT_EQ(Layers.ContourOfsY, 0);
  EXPECT_EQ(Layers.ContourOrgX, 7);
  EXPECT_EQ(Layers.ContourOrgY, 8);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(StoneContour, TheRectangleTakesMicrometresTruncated) {
  // The spare 15 and 1 units are less than a micrometre: 16015 / 16 gives 1000 and 32001 / 16
  // gives 2000. Contour[2] is the bottom right corner, which holds both sizes.
  Width = 16 * 1000 + 15;
  Height = 16 * 2000 + 1;
  ASSERT_TRUE(Build(STONE_RECT));
  EXPECT_EQ(Contour[2], (Txy{1000, 2000}));
  EXPECT_EQ(Width, 16 * 1000 + 15);
}

TEST_F(StoneContour, AnEllipseHasAsManyPointsAsItsSharpestBendNeeds) {
  struct TCase {
    int32_t WidthUm, HeightUm;
    size_t Points;  // the closing point included
  };
  const TCase cases[] = {
      {300000, 200000, 115 + 1},
      {400000, 600000, 163 + 1},
      {1000, 1000, 11 + 1},
      {102, 102, 5 + 1},  // a radius of 51 µm, just more than the chord depth
  };
  for (const TCase& c : cases) {
    Width = c.WidthUm * 16;
    Height = c.HeightUm * 16;
    ASSERT_TRUE(Build(STONE_ELLIPSE)) << c.WidthUm << " x " << c.HeightUm;
    EXPECT_EQ(Contour.size(), c.Points) << c.WidthUm << " x " << c.HeightUm;
    const int32_t a = c.WidthUm / 2, b = c.HeightUm / 2;
    EXPECT_EQ(Contour.front(), (Txy{2 * a, b}));
    EXPECT_EQ(Contour.back(), Contour.front());
    // Clockwise on screen: from the right end downwards.
    EXPECT_GT(Contour[1].y, b);
    for (const Txy& p : Contour) {
      const double dx = (p.x - a) / double(a), dy = (p.y - b) / double(b);
      // Rounding to whole micrometres moves points off the ellipse, which shows most at the
      // smallest size: 0.7 µm at a radius of 51 changes the sum by about 0.03.
      EXPECT_NEAR(dx * dx + dy * dy, 1.0, 0.05) << p.x << ", " << p.y;
    }
    EXPECT_EQ(Width, c.WidthUm * 16);
    EXPECT_EQ(Height, c.HeightUm * 16);
  }
}

TEST_F(StoneContour, AOneMillimetreCircleRoundsHalvesAwayFromZero) {
  Width = Height = kFinePerMm;
  ASSERT_TRUE(Build(STONE_ELLIPSE));
  // Eleven equal steps around (500, 500), each 360 / 11 = 32.7 degrees. The second point is 500 +
  // 500 * cos = 920.6, so 921, and 500 + 500 * sin = 770.3, so 770.
  EXPECT_EQ(Contour, (std::vector<Txy>{{1000, 500},
                                       {921, 770},
                                       {708, 955},
                                       {429, 995},
                                       {173, 878},
                                       {20, 641},
                                       {20, 359},
                                       {173, 122},
                                       {429, 5},
                                       {708, 45},
                                       {921, 230},
                                       {1000, 500}}));
}

TEST_F(StoneContour, AnEllipseBentTighterThanTheChordDepthFails) {
  struct TCase {
    const char* What;
    int32_t WidthUm, HeightUm;
  };
  // What counts is the tightest radius, b * b / a for half axes a >= b. The slab has a = 200000
  // and b = 100, so 0.05 µm at its ends. A width of 101 halves to 50 in whole numbers and fails
  // like 100.
  const TCase cases[] = {
      {"a circle of radius 50 µm", 100, 100},
      {"a circle of radius 50 µm from an odd width", 101, 101},
      {"a long thin slab", 400000, 200},
      {"no height", 400000, 0},
      {"no size at all", 0, 0},
  };
  for (const TCase& c : cases) {
    Contour = {{1, 1}, {2, 2}, {3, 1}, {1, 1}};
    // The extra 3 and 5 units would vanish if the size were rebuilt from whole micrometres, so
    // they show that a failure leaves it untouched.
    Width = c.WidthUm * 16 + 3;
    Height = c.HeightUm * 16 + 5;
    EXPECT_FALSE(Build(STONE_ELLIPSE)) << c.What;
    ExpectFailedWithSize(c.WidthUm * 16 + 3, c.HeightUm * 16 + 5);
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(StoneContour, AnEpsFileGivesTheContourAndTheSize) {
  ASSERT_TRUE(BuildFromEps("0 0 moveto\n120 0 lineto\n120 80 lineto\n0 80 lineto\n", "s.EPS"));
  // The height is 80, so a y in the file becomes 80 - y and (0, 0) lands at (0, 80000). The path
  // is left open in the file; the build adds the fifth point.
  EXPECT_EQ(Contour,
            (std::vector<Txy>{{0, 80000}, {120000, 80000}, {120000, 0}, {0, 0}, {0, 80000}}));
  EXPECT_EQ(Width, 120 * kFinePerMm);
  EXPECT_EQ(Height, 80 * kFinePerMm);
  EXPECT_EQ(Name, Dir.File("s.EPS"));
  EXPECT_EQ(Layers.ContourOfsX, 0);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(StoneContour, AnEpsFileOfTwoPointsShows726AndKeepsTheSize) {
  Ui.Answer(IDOK);
  EXPECT_FALSE(BuildFromEps("0 0 moveto\n10 5 lineto\nstroke\n"));
  ExpectFailedWithSize(400 * kFinePerMm, 600 * kFinePerMm);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Number of vertices should be more than 3");
}

TEST_F(StoneContour, ADxfFileGivesItsPolylinesTurnedYDownAndTheSize) {
  Name = Dir.File("shape.DXF");
  // Group 90 gives the vertex count, 70 with value 1 closes the polyline, and each 10 and 20 pair
  // is an x and a y. The shape spans (30, 40) to (150, 120), so x loses 30 and y becomes 120 - y:
  // (30, 40) turns into (0, 80000).
  ASSERT_TRUE(WriteText(Name,
                        "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n"
                        "10\n30\n20\n40\n10\n150\n20\n40\n10\n150\n20\n120\n10\n30\n20\n120\n"
                        "0\nENDSEC\n0\nEOF\n"));
  ASSERT_TRUE(Build(STONE_CONTOUR));
  EXPECT_EQ(Contour,
            (std::vector<Txy>{{0, 80000}, {120000, 80000}, {120000, 0}, {0, 0}, {0, 80000}}));
  EXPECT_EQ(Width, 120 * kFinePerMm);
  EXPECT_EQ(Height, 80 * kFinePerMm);
  EXPECT_EQ(Name, Dir.File("shape.DXF"));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(StoneContour, ADxfFileWithALineIsRefusedWithTheReadersMessage) {
  Ui.Answer(IDOK);
  Name = Dir.File("shape.dxf");
  ASSERT_TRUE(WriteText(Name,
                        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n"
                        "0\nENDSEC\n0\nEOF\n"));
  EXPECT_FALSE(Build(STONE_CONTOUR));
  ExpectFailedWithSize(400 * kFinePerMm, 600 * kFinePerMm);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  const std::string text = Ui.Shown()[0].Text;
  EXPECT_NE(text.find("Only polylines allowed"), std::string::npos) << text;
  // The phrase above has the word only in small letters, so this finds the entity's own name.
  EXPECT_NE(text.find("LINE"), std::string::npos) << text;
}

TEST_F(StoneContour, NoUsableFileOrKindFailsWithoutAWord) {
  struct TCase {
    const char* What;
    int32_t Kind;
    std::string Name;
  };
  const TCase cases[] = {
      {"no file name", STONE_CONTOUR, ""},
      {"another extension", STONE_CONTOUR, Dir.File("shape.txt")},
      {"an EPS file that is not there", STONE_CONTOUR, Dir.File("missing.eps")},
      {"an unknown kind", 3, ""},
  };
  for (const TCase& c : cases) {
    Name = c.Name;
    EXPECT_FALSE(Build(c.Kind)) << c.What;
    ExpectFailedWithSize(400 * kFinePerMm, 600 * kFinePerMm);
  }
  EXPECT_TRUE(Ui.Shown().empty());
}
