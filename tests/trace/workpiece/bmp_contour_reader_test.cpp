// The workpiece contour traced from a black-on-white pattern picture.

#include "trace/workpiece/bmp_contour_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "document/doc/stone_info.h"
#include "document/layers/layer_table.h"
#include "support/bmp_bytes.h"
#include "support/file_contents.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "trace/workpiece/derived_contour.h"
#include "trace/workpiece/stone_contour.h"

namespace {

using TArt = std::vector<std::string>;

// 1000 pixels per metre: pixels of 1 mm, 16000 fine units; shapes of a few pixels are then no
// specks (whose boxes are 1.5 mm² or less).
constexpr int32_t kPixelsPerMetre = 1000;

// Runs the reader on pictures written to a temporary home, with gLayers pointing at the fixture's
// own layer table. Read and ReadPath leave the four results in the members, where the tests
// compare them.
class BmpContourReader : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = gLayers;
    gLayers = &Layers;
    // The pixel size for pictures that state no resolution: 12800 fine units at 16000 a millimetre
    // are 0.8 mm.
    Layers.GetLyr(0).Material.CpStep = 12800;
    WorkFile = GetDataPath("imgc.kwv");
    MakeCfgFileName(WorkFile);
  }
  // Puts the pointer back before the member Layers is destroyed, or gLayers would point at a dead
  // table.
  void TearDown() override { gLayers = Saved; }

  // Uses EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
  // returns void.
  bool Read(const std::vector<uint8_t>& bytes) {
    const std::string path = Home.File("pattern.bmp");
    EXPECT_TRUE(WriteBytes(path, bytes));
    return ReadPath(path);
  }
  bool ReadPath(const std::string& path) {
    const bool read = ReadBmpContour(Width, Height, Origin, path, Contour);
    // Checked after each read, whether it succeeded or failed: the reader must leave no work file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(WorkFile));
    return read;
  }
  // A failed read clears the results; it does not leave them as they were.
  void ExpectNothing() const {
    EXPECT_TRUE(Contour.empty());
    EXPECT_EQ(Width, 0);
    EXPECT_EQ(Height, 0);
    EXPECT_EQ(Origin, (Txy{0, 0}));
  }

  TTempHome Home;
  TScriptedUi Ui;
  TLayers Layers;
  TLayers* Saved = nullptr;
  std::string WorkFile;
  // The results start with values no read should give, here a stray point and below -1, so that a
  // result left untouched shows.
  std::vector<Txy> Contour = {{1, 1}};
  int32_t Width = -1, Height = -1;
  Txy Origin{-1, -1};
};

}  // namespace

// The outline and its size are in micrometres, while Origin is in fine units, 16000 to a
// millimetre. The size runs from the first black pixel to the last, so it is one pixel step less
// than the number of pixels.
TEST_F(BmpContourReader, ABlackShapeGivesItsOutlineInMicrometresFromItsTopLeftCorner) {
  struct TCase {
    const char* What;
    int32_t PixelsPerMetre;
    TArt Art;
    std::vector<Txy> Contour;
    int32_t Width, Height;
    Txy Origin;
  };
  // Four black columns and three black rows, beginning at column 2 and row 1. With 1 mm pixels
  // that gives 3000 x 2000 and the origin 32000, 16000; with 0.8 mm pixels 2400 x 1600 and the
  // origin 25600, 12800.
  const TArt block = {"..........", "..####....", "..####....", "..####....", ".........."};
  const TCase cases[] = {
      {"pixels of the resolution", kPixelsPerMetre, block,
       {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}, {0, 0}}, 3000, 2000, {2 * 16000, 1 * 16000}},
      {"no resolution: pixels of the material's step", 0, block,
       {{0, 0}, {2400, 0}, {2400, 1600}, {0, 1600}, {0, 0}}, 2400, 1600, {2 * 12800, 1 * 12800}},
      {"a shape on the picture's edges", kPixelsPerMetre, {"####", "####", "####"},
       {{0, 0}, {3000, 0}, {3000, 2000}, {0, 2000}, {0, 0}}, 3000, 2000, {0, 0}},
      {"a hole is no part of the outline", kPixelsPerMetre,
       {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"},
       {{0, 0}, {3000, 0}, {3000, 3000}, {0, 3000}, {0, 0}}, 3000, 3000, {16000, 16000}},
      {"the largest shape", kPixelsPerMetre,
       {"##.......", "##.......", ".........", "....#####", "....#####", "....#####"},
       {{0, 0}, {4000, 0}, {4000, 2000}, {0, 2000}, {0, 0}}, 4000, 2000, {4 * 16000, 3 * 16000}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_TRUE(Read(ArtBmp(c.Art, c.PixelsPerMetre)));
    // The walk may start at another corner: the outline is compared from its top left.
    std::vector<Txy> contour = Contour;
    ASSERT_GE(contour.size(), 4u);
    // The closing point repeats the first one. It is taken off before the rotation, which would
    // move the pair into the middle of the list, and the new first point is appended afterwards.
    contour.pop_back();
    // The smallest y, then the smallest x, is the top left corner of these rectangles.
    std::rotate(contour.begin(), std::min_element(contour.begin(), contour.end(), [](Txy a, Txy b) {
                  return a.y != b.y ? a.y < b.y : a.x < b.x;
                }), contour.end());
    contour.push_back(contour.front());
    // Reversing a closed list keeps its first and last point, so the start at the top left still
    // matches when the walk goes the other way.
    std::vector<Txy> want = c.Contour;
    // Either way round.
    if (contour != want) std::reverse(want.begin(), want.end());
    EXPECT_EQ(contour, want);
    EXPECT_EQ(Width, c.Width);
    EXPECT_EQ(Height, c.Height);
    EXPECT_EQ(Origin, c.Origin);
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(BmpContourReader, TheOutlineIsYDownAsThePictureShowsIt) {
  // A narrow post on a wide foot.
  ASSERT_TRUE(Read(ArtBmp({"...........", ".###.......", ".###.......", ".###.......", ".###.......",
                           ".#########.", ".#########.", ".#########.", "..........."},
                          kPixelsPerMetre)));
  // The foot covers columns 1 to 9, which is 8 steps, and the shape covers rows 1 to 7, which is
  // 6. The foot begins at row 5, so its top lies at y 4000; upside down, it would reach x 8000 at
  // y 0.
  EXPECT_EQ(Width, 8000);
  EXPECT_EQ(Height, 6000);
  for (const Txy& p : Contour) {
    // The post's top at y 0 is two pixels wide; only the foot at the bottom reaches x 8000.
    if (p.y == 0) {
      EXPECT_LE(p.x, 2000);
    }
    if (p.x == 8000) {
      EXPECT_GE(p.y, 4000);
    }
  }
}

// A readable picture without a usable shape fails silently, while a file of the wrong format also
// shows an "Image error" message.
TEST_F(BmpContourReader, WhatIsNoBlackShapeOrNoPictureFailsAndLeavesNoWorkFile) {
  struct TCase {
    const char* What;
    std::vector<uint8_t> Bytes;
    const char* Message;  // null: none shown
  };
  TBmpLayout colour;
  colour.BitCount = 24;
  colour.PaletteEntries = 0;
  std::vector<uint8_t> truncated = ArtBmp({"....", ".##.", ".##.", "...."}, kPixelsPerMetre);
  // Cuts into the pixel rows at the end and leaves the header whole.
  truncated.resize(truncated.size() - 6);
  const std::string text = "not a picture";
  const TCase cases[] = {
      {"all white", ArtBmp({"....", "....", "...."}, kPixelsPerMetre), nullptr},
      {"only a speck", ArtBmp({"....", ".#..", "...."}, kPixelsPerMetre), nullptr},
      {"24 bits a pixel", MakeBmp(colour), "Bitmap must have 256 colors (8 bit/pixel, 1 plane)"},
      {"rows cut off", truncated, "File is not Windows Bitmap"},
      {"no BMP at all", std::vector<uint8_t>(text.begin(), text.end()), "File is not Windows Bitmap"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // The scripted messages add up over the cases, so each case compares with the count before it.
    const size_t before = Ui.Shown().size();
    if (c.Message) Ui.Answer(IDOK);
    EXPECT_FALSE(Read(c.Bytes));
    ExpectNothing();
    const std::vector<TScriptedUi::TShown> shown = Ui.Shown();
    if (c.Message) {
      ASSERT_EQ(shown.size(), before + 1);
      EXPECT_EQ(shown.back().Text, c.Message);
      EXPECT_EQ(shown.back().Caption, "Image error");
    } else {
      EXPECT_EQ(shown.size(), before);
    }
  }
  EXPECT_FALSE(ReadPath(Home.File("missing.bmp")));
  ExpectNothing();
}

TEST_F(BmpContourReader, APatternBecomesTheWorkpieceContourWrittenAsEpsBesideIt) {
  const std::string bmp = Home.File("pattern.bmp"), eps = Home.File("pattern.eps");
  ASSERT_TRUE(WriteBytes(bmp, ArtBmp({"......", ".####.", ".####.", ".####.", "......"},
                                     kPixelsPerMetre)));
  // The name goes in as the picture and comes back as the file that now holds the contour, so a
  // copy is passed.
  std::string name = bmp;
  int32_t width = 1, height = 1;
  ASSERT_TRUE(BuildStoneContour(Contour, STONE_CONTOUR, name, width, height));
  EXPECT_EQ(name, eps);
  // The size is in fine units here, not in the micrometres of ReadBmpContour: 4 x 3 pixels of 1 mm
  // give 3 x 2 mm.
  EXPECT_EQ(width, 3 * 16000);
  EXPECT_EQ(height, 2 * 16000);
  EXPECT_EQ(Contour.size(), 5u);
  EXPECT_EQ(Contour.front(), Contour.back());
  // The shape begins one pixel in from the left and from the top, and that margin is kept in the
  // layer table as 16000 each way.
  EXPECT_EQ(Layers.ContourOfsX, 16000);
  EXPECT_EQ(Layers.ContourOfsY, 16000);
  EXPECT_FALSE(std::filesystem::exists(WorkFile));
  // The EPS file is the contour from now on: read again, it gives the same outline.
  std::vector<Txy> again;
  ASSERT_TRUE(BuildStoneContour(again, STONE_CONTOUR, name, width, height));
  EXPECT_EQ(again, Contour);
  // Read from the EPS file, the contour has no picture margin, so the earlier 16000 is set back to
  // 0.
  EXPECT_EQ(Layers.ContourOfsX, 0);

  // A drawing of the user's own beside the pattern stays; the contour goes to the data folder.
  ASSERT_TRUE(WriteText(eps, "%!PS-Adobe-3.0 EPSF-3.0\nthe user's drawing\n"));
  // The calls above left the EPS name here; the picture's name is needed to derive the contour
  // anew.
  name = bmp;
  ASSERT_TRUE(BuildStoneContour(Contour, STONE_CONTOUR, name, width, height));
  EXPECT_EQ(ReadText(eps), "%!PS-Adobe-3.0 EPSF-3.0\nthe user's drawing\n");
  EXPECT_EQ(name, StoneContourWorkFile());
  EXPECT_TRUE(std::filesystem::exists(name));
  EXPECT_TRUE(Ui.Shown().empty());
}
