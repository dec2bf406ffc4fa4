// The workpiece contour made from a picture file or from the clipboard's picture, with the
// main frame's workpiece, and "Paste workpiece shape" that does it in a layout.

#include "document/psd/workpiece_from_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "document/clipboard/paste_mask.h"
#include "document/doc_test_env.h"
#include "document/fake_layer_seams.h"
#include "shell/workpiece_shape.h"
#include "support/bmp_bytes.h"
#include "support/fake_clipboard.h"
#include "support/file_contents.h"

namespace {

namespace fs = std::filesystem;

// Document units in a millimetre. A picture pixel is 1 mm here, so each traced pixel step is 16000
// units.
constexpr int32_t kMm = 16000;
// A 5 x 4 mm block two pixels from the left and one from the top, pixels of 1 mm.
const std::vector<std::string> kBlock = {"..........", "..######..", "..######..",
                                         "..######..", "..######..", "..........", ".........."};

class WorkpieceFromImage : public TDocTest {
 protected:
  // The layout has to exist before layer 0 can be touched. The zero point and the work time get
  // values that differ from what ExpectBlockContour wants, so its checks can pass only if the call
  // really reset them.
  void SetUp() override {
    TDocTest::SetUp();
    MakeLayout(HomeFile("garden.kwl"));
    Doc->Stone.ZeroKind = ZP_CB;
    Doc->Stone.ZeroX = 5;
    gLayers->GetLyr(0).WorkTime = 7;
  }
  void ExpectBlockContour() {
    const TStoneInfo& s = Doc->Stone;
    EXPECT_EQ(s.Shape, STONE_CONTOUR);
    // The six black columns give 5 mm and the four black rows 3 mm: the size counts the steps from
    // the first black pixel to the last, one less than the pixels.
    EXPECT_EQ(s.Width, 5 * kMm);
    EXPECT_EQ(s.Height, 3 * kMm);
    EXPECT_EQ(s.ZeroKind, ZP_LT);
    EXPECT_EQ(s.ZeroX, 0);
    // The offsets are the empty margin of the picture, two pixels on the left and one on top, so
    // the contour keeps its place in the layout.
    EXPECT_EQ(gLayers->ContourOfsX, 2 * kMm);
    EXPECT_EQ(gLayers->ContourOfsY, 1 * kMm);
    // Four corners and the first one repeated to close the outline.
    EXPECT_EQ(Doc->StoneContour.size(), 5u);
    // Beside the layout, under its name; the traced file is gone.
    EXPECT_EQ(s.ContourPath, HomeFile("garden.eps"));
    EXPECT_TRUE(fs::exists(HomeFile("garden.eps")));
    // SetUp stored 7; a new workpiece makes the layer's work time unknown again.
    EXPECT_EQ(gLayers->GetLyr(0).WorkTime, -1);
  }
  // The clipboard picture's work file of the data folder.
  static std::string ClipFile() { return GetCfgDataPath("imgcont.bmp"); }

  // Members are built in this order and destroyed in reverse, so each object exists for as long as
  // the seam that points to it.
  TWorkpieceServices Workpiece;
  TInstalledSeam<IWorkpieceServices> WorkpieceSeam{gWorkpieceServices, &Workpiece};
  TFakePanels Panels;
  TInstalledSeam<IPanelServices> InstalledPanels{gPanelServices, &Panels};
  TFakeClipboard Clip;
};

TEST_F(WorkpieceFromImage, APictureFileBecomesTheContourKeptBesideTheLayout) {
  ASSERT_TRUE(WriteBytes(HomeFile("shape.bmp"), ArtBmp(kBlock, 1000)));
  EXPECT_EQ(SetWorkpieceFromImage(HomeFile("shape.bmp")), 1);
  ExpectBlockContour();
  // The trace is first written beside the picture under the picture's name, and must not stay
  // there once the contour is kept beside the layout.
  EXPECT_FALSE(fs::exists(HomeFile("shape.eps")));
  EXPECT_TRUE(fs::exists(HomeFile("shape.bmp")));  // the user's picture stays
  EXPECT_EQ(DocFrame.Asked, (std::vector<std::string>{"layout view on"}));
  EXPECT_TRUE(Ui.Shown().empty());
}

// The contour is made in the layout view: a frame that does not show it keeps the workpiece.
TEST_F(WorkpieceFromImage, NothingChangesWhenTheLayoutViewCannotShow) {
  ASSERT_TRUE(WriteBytes(HomeFile("shape.bmp"), ArtBmp(kBlock, 1000)));
  DocFrame.AllowLayoutView = false;
  // The whole record is compared, so a zero point or size changed before the refusal would show as
  // well.
  const TStoneInfo before = Doc->Stone;
  EXPECT_EQ(SetWorkpieceFromImage(HomeFile("shape.bmp")), 0);
  EXPECT_EQ(Doc->Stone, before);
  EXPECT_FALSE(fs::exists(HomeFile("garden.eps")));
  EXPECT_FALSE(fs::exists(HomeFile("shape.eps")));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(WorkpieceFromImage, AFileBesideTheLayoutThatIsNotAContourOfOursStays) {
  ASSERT_TRUE(WriteBytes(HomeFile("shape.bmp"), ArtBmp(kBlock, 1000)));
  ASSERT_TRUE(WriteText(HomeFile("garden.eps"), "the user's drawing\n"));
  EXPECT_EQ(SetWorkpieceFromImage(HomeFile("shape.bmp")), 1);
  // The layout's name is taken by a foreign file, so the contour stays where it was traced, beside
  // the picture, and the workpiece refers to it there.
  EXPECT_EQ(Doc->Stone.ContourPath, HomeFile("shape.eps"));
  EXPECT_EQ(ReadText(HomeFile("garden.eps")), "the user's drawing\n");
}

TEST_F(WorkpieceFromImage, TheClipboardsPictureIsTracedThroughAFileThatGoesAgain) {
  Clip.Offer(CLIP_MIME_BMP, ArtBmp(kBlock, 1000));
  // An empty path selects the clipboard's picture instead of a file.
  EXPECT_EQ(SetWorkpieceFromImage({}), 1);
  ExpectBlockContour();
  EXPECT_FALSE(fs::exists(ClipFile()));
  // The trace of the work file has the same name with another extension and has to go too, or it
  // would be left in the data folder.
  EXPECT_FALSE(fs::exists(GetCfgDataPath("imgcont.eps")));
  const std::vector<std::string> texts = Ui.StatusTexts();
  // Only the first two texts are fixed; later steps may add more.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Pasting image from the clipboard...");
  EXPECT_EQ(texts[1], "Ready");
}

TEST_F(WorkpieceFromImage, WhatCannotBeTracedLeavesTheRectangleOfItsSizeAndNoFile) {
  struct TCase {
    const char* What;
    std::vector<uint8_t> Clip;  // empty: nothing on the clipboard
    TClipPicture Other;
    const char* Message;  // null: none shown
  };
  TBmpLayout colour;
  // A bitmap of 24 bits holds its colours in the pixels and so has no palette.
  colour.BitCount = 24;
  colour.PaletteEntries = 0;
  const TCase cases[] = {
      {"no picture", {}, CLIP_PICTURE_NONE, "Can't read picture from the Clipboard"},
      {"a colour picture", {}, CLIP_PICTURE_OTHER,
       "Bitmap must have 256 colors (8 bit/pixel, 1 plane)"},
      {"a BMP of 24 bits", MakeBmp(colour), CLIP_PICTURE_NONE,
       "Bitmap must have 256 colors (8 bit/pixel, 1 plane)"},
      {"no black shape", ArtBmp({"....", "....", "...."}, 1000), CLIP_PICTURE_NONE, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts from the rectangle again, so a contour left by the case before cannot spoil
    // the checks on the shape and its path.
    SetStoneShape(Doc->Stone, STONE_RECT, "", true);
    if (c.Clip.empty()) {
      // Without BMP bytes the clipboard only tells which kind of picture it has.
      // CLIP_PICTURE_OTHER leads to the same message as a BMP of 24 bits.
      Clip.OfferPicture(c.Other);
    } else {
      Clip.Offer(CLIP_MIME_BMP, c.Clip);
    }
    // The list of shown messages grows over all cases, so each case compares with the count before
    // its own call.
    const size_t before = Ui.Shown().size();
    if (c.Message) Ui.Answer(IDOK);
    EXPECT_EQ(SetWorkpieceFromImage({}), 0);
    const std::vector<TScriptedUi::TShown> shown = Ui.Shown();
    if (c.Message) {
      ASSERT_EQ(shown.size(), before + 1);
      EXPECT_EQ(shown.back().Text, c.Message);
      EXPECT_EQ(shown.back().Caption, "Image error");
    } else {
      EXPECT_EQ(shown.size(), before);
    }
    EXPECT_EQ(Doc->Stone.Shape, STONE_RECT);
    EXPECT_EQ(Doc->Stone.Width, 400 * kMm);
    EXPECT_TRUE(Doc->Stone.ContourPath.empty());
    EXPECT_FALSE(fs::exists(ClipFile()));
  }
}

TEST_F(WorkpieceFromImage, NothingIsMadeOutsideTheLayoutView) {
  // With the layers gone the document is no layout, and the frame refuses to switch to that view,
  // so the call has to give up before it traces anything.
  ResetLayers();
  DocFrame.AllowLayoutView = false;
  ASSERT_TRUE(WriteBytes(HomeFile("shape.bmp"), ArtBmp(kBlock, 1000)));
  EXPECT_EQ(SetWorkpieceFromImage(HomeFile("shape.bmp")), 0);
  EXPECT_NE(Doc->Stone.Shape, STONE_CONTOUR);
  EXPECT_FALSE(fs::exists(HomeFile("shape.eps")));
}

TEST_F(WorkpieceFromImage, PasteWorkpieceShapeMarksTheLayoutsLayersModified) {
  Clip.Offer(CLIP_MIME_BMP, ArtBmp(kBlock, 1000));
  // Cleared first, so that the bit checked below can come only from the paste.
  gLayers->ModifiedMask = 0;
  EXPECT_EQ(OnPasteWorkpieceShape(), 1);
  ExpectBlockContour();
  EXPECT_EQ(gLayers->ModifiedMask & 1u, 1u);
}

}  // namespace
