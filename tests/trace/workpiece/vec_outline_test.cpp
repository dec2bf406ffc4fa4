/*
 * Runs CreateVecOutline on raster layers made from pixel functions and checks the vector layer and
 * .kvx file that come out. A successful call traces the picture, writes the file beside the
 * picture's source under a free name, adds a layer over the picture and reports the counts in the
 * status bar. The other tests stop it at different points: no usable layer, no free name, nothing
 * to trace, Escape, or no free layer slot. In those cases the result is 0 and no new outline file
 * may remain.
 */
#include "trace/workpiece/vec_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/files/file_info.h"
#include "document/doc_test_env.h"
#include "document/layers/layer_names.h"
#include "document/undo/undo_redo.h"
#include "shell/frame_doc_services.h"
#include "support/file_contents.h"
#include "common/texts/string_table.h"
#include "document/vectors/vector_path.h"

namespace {

// Fine units again, 16 to a micrometre, so a pixel is 100 micrometres wide.
constexpr int32_t kStep = 1600;  // 0.1 mm pixels

// A 40 x 40 pixel ring (a square with a 20 x 20 hole), and specks of 2 x 2 pixels.
uint8_t RingPixel(int c, int r) {
  // The outer square covers pixels 4 to 43 and the hole 14 to 33, so a margin of 4 empty pixels
  // surrounds the ring in the 48 x 48 picture.
  const bool outer = c >= 4 && c < 44 && r >= 4 && r < 44;
  const bool hole = c >= 14 && c < 34 && r >= 14 && r < 34;
  return outer && !hole ? 200 : 0;
}
uint8_t SpeckPixel(int c, int r) { return c % 10 < 2 && r % 10 < 2 ? 255 : 0; }
// A thresholded photo: large shapes of slow waves whose edges grain and fray with a noise of
// the pixel's own.
uint8_t PhotoPixel(int c, int r) {
  // A hash of the pixel's position serves as noise, so the picture looks random yet is the same in
  // every run.
  uint32_t h = static_cast<uint32_t>(c) * 73856093u ^ static_cast<uint32_t>(r) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  const double grain = (h & 0xffff) / 65535.0 - 0.5;
  const double v = std::sin(c * 0.031) * std::sin(r * 0.027) +
                   0.6 * std::sin(c * 0.0071 + r * 0.0093) + 0.5 * grain;
  return v > 0.05 ? 255 : 0;
}

// A layout whose current layer's picture comes from a file in the home folder.
class VecOutlineTest : public TDocTest {
 protected:
  void SetUp() override {
    TDocTest::SetUp();
    // The layout is given a path in the same home folder where the pictures and outlines go.
    MakeLayout(HomeFile("layout.kwl"));
  }
  TLayer& Picture(const std::string& source, uint8_t (*value)(int, int) = RingPixel) {
    // The source path matters even though the pixels come from a function: the outline's file and
    // layer names are derived from it.
    TLayer& l = MakeRasterLayer(48, 48, value, 0, HomeFile(source).c_str());
    l.SetNameFromPath(l.SrcPath, false);
    l.Material.CpStep = kStep;
    // Places the picture at 5 and 7 mm, so an outline that ignored the layer's position would land
    // in the wrong place.
    l.X = 5000 * 16;
    l.Y = 7000 * 16;
    return l;
  }
  // The layer's path points on the workpiece, micrometres.
  static std::vector<TPointF> OnWorkpiece(const TLayer& l) {
    std::vector<TPointF> out;
    for (const TPointF& p : l.VecPath->points)
      out.push_back({l.X / 16.0f + p.x - l.VecX, l.Y / 16.0f + p.y - l.VecY});
    return out;
  }
  // The program's own loading of the layer files.
  TFrameDocServices DocServices{TFrameDocServices::THooks{}};
  // Declared after DocServices so that it is destroyed first, and the global does not outlive the
  // object it points to.
  TInstalledSeam<IDocumentServices> DocInstalled{gDocumentServices, &DocServices};

  // Each figure has exactly one start point, so counting those counts the contours.
  static int Figures(const TLayer& l) {
    return static_cast<int>(std::count(l.VecPath->types.begin(), l.VecPath->types.end(),
                                       kPathPointTypeStart));
  }
};

TEST_F(VecOutlineTest, ARingBecomesAVectorLayerOfItsOuterContourAndItsHoleOverThePicture) {
  const TLayer& picture = Picture("ring.bmp");
  // A value that is neither 0 nor 1 shows that the call itself clears the flag when Escape was not
  // pressed.
  int esc = 7;
  ASSERT_EQ(CreateVecOutline(-1, &esc), 1);
  EXPECT_EQ(esc, 0);
  EXPECT_TRUE(FileExists(HomeFile("ring_outline.kvx")));
  const int slot = FindLyrByName("ring-outline");
  ASSERT_GE(slot, 0);
  const TLayer& l = gLayers->GetLyr(slot);
  ASSERT_TRUE(l.IsVector());
  EXPECT_EQ(Figures(l), 2);
  // Through the centres of the edge pixels: the outer figure from pixel 4 to 43, the hole's
  // from 13 to 34, 0.1 mm each, on the picture placed at (5, 7) mm.
  const std::vector<TPointF> pts = OnWorkpiece(l);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const TPointF& p : pts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // The centre of pixel 4 lies at 4.5 pixels, or 450 micrometres, and that of pixel 43 at 4350.
  EXPECT_FLOAT_EQ(minX, 5000 + 450);
  EXPECT_FLOAT_EQ(maxX, 5000 + 4350);
  EXPECT_FLOAT_EQ(minY, 7000 + 450);
  EXPECT_FLOAT_EQ(maxY, 7000 + 4350);
  // Each point must share a coordinate with a side of the outer square or of the hole. The hole is
  // traced through the ring's own pixels around it, 13 and 34, which gives 1350 and 3450.
  for (const TPointF& p : pts) {
    const bool outer = p.x == minX || p.x == maxX || p.y == minY || p.y == maxY;
    const bool hole = p.x == 5000 + 1350 || p.x == 5000 + 3450 || p.y == 7000 + 1350 ||
                      p.y == 7000 + 3450;
    EXPECT_TRUE(outer || hole) << p.x << ", " << p.y;
  }
  char want[128];
  std::snprintf(want, sizeof want, "Number of contours: 2, number of points: %zu", pts.size());
  EXPECT_EQ(Ui.StatusText(), want);
  // One undo removes it, and the layout view still draws the picture.
  UndoRedo(false, false);
  EXPECT_LT(FindLyrByName("ring-outline"), 0);
  EXPECT_TRUE(gLayers->DrawKeys[static_cast<size_t>(picture.Slot)] & TLayers::KEY_DRAWS);
}

TEST_F(VecOutlineTest, AThresholdedPhotoOfTwelveMegapixelsIsTraced) {
  TLayer& l = MakeRasterLayer(4000, 3000, PhotoPixel, 0, HomeFile("photo.bmp").c_str());
  l.SetNameFromPath(l.SrcPath, false);
  l.Material.CpStep = kStep;
  ASSERT_EQ(CreateVecOutline(-1, nullptr), 1);
  const int slot = FindLyrByName("photo-outline");
  ASSERT_GE(slot, 0);
  // The noise breaks the edges into many small figures; the exact number is not fixed, only that
  // the trace yields more than a hundred.
  EXPECT_GT(Figures(gLayers->GetLyr(slot)), 100);
  EXPECT_EQ(Ui.StatusText().rfind("Number of contours: ", 0), 0u) << Ui.StatusText();
}

// A name is free only if neither a file nor a layer has it; otherwise a two-digit number is added.
// A source name that already ends in "outline", in capitals too, gets no second suffix.
TEST_F(VecOutlineTest, TheFileNameCountsOnPastLayerNamesAndFilesAndTakesNoSecondSuffix) {
  const struct {
    const char* Source;
    const char* Before;  // a file there already
    const char* Want;
  } cases[] = {
      // The picture's own layer bears the name "RingOUTLINE.kvx" would give.
      {"RingOUTLINE.bmp", nullptr, "RingOUTLINE01.kvx"},
      {"disc.bmp", "disc_outline.kvx", "disc_outline01.kvx"},
  };
  for (const auto& c : cases) {
    Picture(c.Source);
    if (c.Before) {
      ASSERT_TRUE(WriteText(HomeFile(c.Before), "an operator's drawing"));
    }
    ASSERT_EQ(CreateVecOutline(-1, nullptr), 1) << c.Source;
    EXPECT_TRUE(FileExists(HomeFile(c.Want))) << c.Source;
    if (c.Before) {
      // The file already there belongs to someone else and must keep its content.
      EXPECT_EQ(ReadText(HomeFile(c.Before)), "an operator's drawing");
    }
  }
  // A layer of that name already there: the next number.
  Picture("ring.bmp");
  ASSERT_EQ(CreateVecOutline(-1, nullptr), 1);
  Picture("ring.bmp");
  ASSERT_EQ(CreateVecOutline(-1, nullptr), 1);
  EXPECT_TRUE(FileExists(HomeFile("ring_outline01.kvx")));
}

// The plain name and the numbers 01 to 99 are all taken. The search must end there with one
// message instead of going on to 100 or writing over the last file.
TEST_F(VecOutlineTest, WithEveryNameUpTo99TakenAMessageSaysSoAndNothingIsWritten) {
  Picture("ring.bmp");
  ASSERT_TRUE(WriteText(HomeFile("ring_outline.kvx"), "x"));
  for (int n = 1; n <= 99; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "ring_outline%02d.kvx", n);
    ASSERT_TRUE(WriteText(HomeFile(name), "x"));
  }
  Ui.Answer(IDOK);
  EXPECT_EQ(CreateVecOutline(-1, nullptr), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_NE(Ui.Shown()[0].Text.find("ring_outline99.kvx"), std::string::npos);
  EXPECT_EQ(ReadText(HomeFile("ring_outline99.kvx")), "x");
  EXPECT_FALSE(FileExists(HomeFile("ring_outline100.kvx")));
  EXPECT_EQ(Ui.StatusText(), LoadStr(132));
}

// Specks of 2 x 2 pixels are too small to count as contours, so the trace ends with nothing to
// write and no layer is added.
TEST_F(VecOutlineTest, SpecksOnlyWriteNothingAndTheStatusBarReturnsToItsPrompt) {
  Picture("specks.bmp", SpeckPixel);
  const int layers = gLayers->Count;
  EXPECT_EQ(CreateVecOutline(-1, nullptr), 0);
  EXPECT_FALSE(FileExists(HomeFile("specks_outline.kvx")));
  EXPECT_EQ(gLayers->Count, layers);
  EXPECT_EQ(Ui.StatusText(), LoadStr(132));
}

// The refusal comes before any request to the frame, which is why the list of what it was asked
// stays empty.
TEST_F(VecOutlineTest, AVectorLayerOrOneOutOfUseIsRefusedWithoutTouchingTheLayoutView) {
  TLayer& l = Picture("ring.bmp");
  // First a raster layer that is out of use, then below one that is in use but already a vector
  // layer.
  l.Flags &= ~LF_USED;
  EXPECT_EQ(CreateVecOutline(-1, nullptr), 0);
  l.Flags = LF_USED | LF_VECTOR;
  EXPECT_EQ(CreateVecOutline(-1, nullptr), 0);
  EXPECT_TRUE(DocFrame.Asked.empty());
}

}  // namespace

namespace {

TEST_F(VecOutlineTest, EscapeStopsTheTracingAndWritesNothing) {
  Picture("ring.bmp");
  const int layers = gLayers->Count;
  // The key press is waiting before the call, so the tracing finds it while at work and reports it
  // through the flag.
  Ui.PressEscape();
  int esc = 0;
  EXPECT_EQ(CreateVecOutline(-1, &esc), 0);
  EXPECT_EQ(esc, 1);
  EXPECT_FALSE(FileExists(HomeFile("ring_outline.kvx")));
  EXPECT_EQ(gLayers->Count, layers);
  const std::vector<std::string> texts = Ui.StatusTexts();
  ASSERT_FALSE(texts.empty());
  // The first status text invites the user to press Escape; the last one must be the usual prompt
  // again.
  EXPECT_EQ(texts.front(), "Making contours Press ESC to cancel...");
  EXPECT_EQ(Ui.StatusText(), LoadStr(132));
}

}  // namespace

namespace {

TEST_F(VecOutlineTest, ALayerThatCannotBeAddedLeavesNoFileBehind) {
  // The slot is kept and passed on in place of the -1 used elsewhere, so the call works on the
  // ring whatever layers are added after it.
  const int ring = Picture("ring.bmp").Slot;
  // Every slot taken: the table has no room for the outline.
  while (gLayers->NewLyr(gLayers->Count, LF_VECTOR) >= 0) {
  }
  Ui.Answer(IDOK);
  EXPECT_EQ(CreateVecOutline(ring, nullptr), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_FALSE(FileExists(HomeFile("ring_outline.kvx")));
  EXPECT_EQ(Ui.StatusText(), LoadStr(132));
}

}  // namespace
