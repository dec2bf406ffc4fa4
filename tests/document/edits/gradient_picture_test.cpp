/*
 * Checks a gradient picture in three stages: the grey values of one row, the pixel size worked out
 * from millimetres and the material, and the whole command. The command closes the old document,
 * asks the dialog, writes Gradient.bmp into the data folder and opens it as a modified document.
 * Row tests need no document, size tests set the global options, and command tests add a scripted
 * dialog. The command tests use MakeGradientRow for their expected pixels, so they rely on the row
 * tests.
 */
#include "document/edits/gradient_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "common/files/data_folder.h"
#include "common/files/file_info.h"
#include "document/edits/gradient_cmd.h"
#include "document/open/doc_open_test_env.h"
#include "document/seams/null/window/null_picture_dlg_services.h"

namespace {

using TGradRow = std::vector<uint8_t>;

// A row of runs: each value repeated its count of times.
TGradRow GradRuns(std::initializer_list<std::pair<uint8_t, int>> runs) {
  // {{0, 2}, {255, 2}} becomes the four bytes 0, 0, 255, 255.
  TGradRow row;
  for (const auto& [value, count] : runs) row.insert(row.end(), static_cast<size_t>(count), value);
  return row;
}

// The border takes the outermost pixel of the black side, so five black pixels become one white
// and four black. Black on the right gives the mirrored row, border included. With 4 levels on 3
// pixels the last two levels share pixel 2, where white replaces the third level.
TEST(GradientRow, BandsOfTheLevelsFromBlackToWhite) {
  const struct {
    int Width, Tones, Gap;
    bool Border, Right;
    TGradRow Row;
  } cases[] = {
      {10, 2, 0, false, false, GradRuns({{0, 5}, {255, 5}})},
      {4, 2, 0, false, false, GradRuns({{0, 2}, {255, 2}})},
      {4, 2, 0, false, true, GradRuns({{255, 2}, {0, 2}})},
      {10, 2, 0, true, false, GradRuns({{255, 1}, {0, 4}, {255, 5}})},
      {10, 2, 0, true, true, GradRuns({{255, 5}, {0, 4}, {255, 1}})},
      // More levels than pixels: each band takes over the last pixel of the one before.
      {3, 4, 0, false, false, GradRuns({{0, 1}, {85, 1}, {255, 1}})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MakeGradientRow(c.Width, c.Tones, c.Gap, c.Border, c.Right), c.Row)
        << c.Width << " " << c.Tones << " " << c.Border << c.Right;
  }
}

// The values are not plain multiples of 17: band 8 is 137 and not 136. They agree with 256 / 15
// per band, rounded and held at 255: 8 * 17.07 = 136.5 gives 137.
TEST(GradientRow, SixteenLevelsTakeTheirRoundedValues) {
  const TGradRow row = MakeGradientRow(160, 16, 0, false, false);
  const int expected[] = {0, 17, 34, 51, 68, 85, 102, 119, 137, 154, 171, 188, 205, 222, 239, 255};
  for (int band = 0; band < 16; ++band) {
    // The first and the last pixel of each ten-pixel band are compared, so a band edge that is one
    // pixel off shows up.
    EXPECT_EQ(row[static_cast<size_t>(10 * band)], expected[band]) << band;
    EXPECT_EQ(row[static_cast<size_t>(10 * band + 9)], expected[band]) << band;
  }
}

TEST(GradientRow, AGapBlackensTheStartOfEachBandOnlyWhereItFits) {
  // 3 is not less than 40 / 8 / 2 = 2: no gap.
  EXPECT_EQ(MakeGradientRow(40, 8, 3, false, false), MakeGradientRow(40, 8, 0, false, false));
  // 40 / 4 / 2 = 5: every band of ten begins with three black pixels.
  const TGradRow row = MakeGradientRow(40, 4, 3, false, false);
  const TGradRow plain = MakeGradientRow(40, 4, 0, false, false);
  for (int x = 0; x < 40; ++x)
    EXPECT_EQ(row[static_cast<size_t>(x)], x % 10 < 3 ? 0 : plain[static_cast<size_t>(x)]) << x;
  // Pixel 13 is the first after the gap in the second band. Its grey value proves that the
  // comparison above did not just match black with black.
  EXPECT_EQ(plain[13], 85);
  // The border line is white over the first band's gap.
  EXPECT_EQ(MakeGradientRow(40, 4, 3, true, false)[0], 255);
}

class GradientSize : public TLayerPictureTest {
 protected:
  TMaterial Material(int method, int combM) {
    TMaterial m = MakeTestMaterial(method, "m");
    m.CpStep = 1600;
    m.CombM = combM;
    return m;
  }
};

// A step of 1600 is 0.1 mm, so 60 x 40 mm gives 600 x 400 pixels. Enlarged three times, it needs
// 200 columns and 133 rows, the fraction of 133.3 being dropped.
TEST_F(GradientSize, PixelsOfTheStepDividedOnlyForAnEnlargedPicture) {
  const struct {
    int Method, CombM, HiRes;
    int Width, Height;
  } cases[] = {
      {MT_DOT, 0, 0, 600, 400},
      {MT_COMBINED, 3, 0, 200, 133},
      // A combined picture kept at full resolution is not enlarged: nothing to divide.
      {MT_COMBINED, 3, 1, 600, 400},
  };
  for (const auto& c : cases) {
    XOptions.IsHiResComb = c.HiRes;
    const TGradientSize s = GradientPictureSize(60, 40, Material(c.Method, c.CombM));
    EXPECT_EQ(s.Width, c.Width) << c.CombM << c.HiRes;
    EXPECT_EQ(s.Height, c.Height) << c.CombM << c.HiRes;
  }
}

// Relief uses its own step of 0.5 mm and not the material's: 60 / 0.5 = 120 and 40 / 0.5 = 80.
TEST_F(GradientSize, ReliefStepAndCylinderRows) {
  XOptions.Mode = MD_SURF;
  XOptions.ScanOpt.SurfStepS = 0.5;
  TGradientSize s = GradientPictureSize(60, 40, Material(MT_DOT, 0));
  EXPECT_EQ(s.Width, 120);
  EXPECT_EQ(s.Height, 80);

  // The mode set above is still in force, so it has to go back to engraving before the cylinder is
  // tried.
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsCylMode = 1;
  XOptions.YStepsRound = 40000;
  XOptions.CylDiam = 1;
  // A 0.1 mm row would span 1273 rotary steps of this thin cylinder: it counts 255.
  s = GradientPictureSize(60, 40, Material(MT_DOT, 0));
  EXPECT_EQ(s.Width, 600);
  // The girth is 3.1416 mm, or about 12732 rotary steps per mm. A row of 255 steps is then 0.02003
  // mm high, and 40 mm holds 1997 of them. The width does not depend on the cylinder.
  EXPECT_EQ(s.Height, 1997);
}

// The gradient dialog: OK with the settings the test gives, or Cancel; it may also change the
// current layer's step, as the material of a new document would.
class TGradientDialog final : public TNullPictureDlgServices {
 public:
  int Answer = PICTURE_DLG_OK;
  int Asked = 0;
  std::function<void()> OnAsk;
  // OnAsk runs before the answer is returned, so what it changes is in place when the command goes
  // on to compute the picture.
  int AskGradient() override {
    ++Asked;
    if (OnAsk) OnAsk();
    return Answer;
  }

 private:
  TInstalledSeam<IPictureDlgServices> Installed{gPictureDlgServices, this};
};

class GradientCmd : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    XOptions.GradWidthMm = 6;
    XOptions.GradHeightMm = 4;
    XOptions.GradNTones = 4;
    XOptions.GradGapPix = 0;
    XOptions.GradBlackSide = 0;
    XOptions.IsGradBorder = 1;
    // The step is set while the dialog is open because the command has started a new document by
    // then; set earlier, it would go to a layer of the old one. With 0.1 mm steps, 6 x 4 mm gives
    // 60 x 40 pixels.
    Dialog.OnAsk = [] { gLayers->GetLyr(gLayers->CurSlot).Material.CpStep = 1600; };
    Path = GetDataPath("Gradient.bmp");
  }
  TGradientDialog Dialog;
  std::string Path;
};

TEST_F(GradientCmd, ThePictureIsWrittenAndOpenedAsAModifiedDocument) {
  OpenBefore();
  RunHalftoneGradientCmd();
  EXPECT_EQ(Dialog.Asked, 1);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(Doc.GetPathName(), Path);
  ASSERT_EQ(Sources(), std::vector<std::string>{Path});
  TLayer& l = gLayers->GetLyr(gLayers->CurSlot);
  ASSERT_TRUE(l.Img.IsMapped());
  ASSERT_EQ(l.Img.Width, 60);
  ASSERT_EQ(l.Img.Height, 40);
  const TGradRow expected = MakeGradientRow(60, 4, 0, true, false);
  // Samples rows 0, 13, 26 and 39, which include the first and the last.
  for (int r = 0; r < 40; r += 13) {
    TGradRow row(60);
    l.Img.CopyRow(r, row.data(), false, false, 0, 60);
    EXPECT_EQ(row, expected) << r;
  }
  // Both bits have to be set for the slot, so that the new picture counts as changed and still to
  // be saved.
  const uint32_t bit = 1u << l.Slot;
  EXPECT_TRUE(gLayers->ModifiedMask & bit);
  EXPECT_TRUE(gLayers->SaveMask & bit);
}

// The old document is already closed when the dialog appears, so Cancel does not bring it back: no
// path, no layers and no file remain.
TEST_F(GradientCmd, CancelLeavesTheNewDocumentEmpty) {
  OpenBefore();
  Dialog.Answer = PICTURE_DLG_CANCEL;
  RunHalftoneGradientCmd();
  EXPECT_EQ(Dialog.Asked, 1);
  EXPECT_EQ(Doc.GetPathName(), "");
  EXPECT_FALSE(gLayers->HasLayers());
  EXPECT_FALSE(FileExists(Path));
}

TEST_F(GradientCmd, RefusedSaveQuestionEndsTheCommand) {
  OpenBefore();
  // Marks the open document as modified, which makes the command ask about saving first. Cancel
  // there stops it before the gradient dialog, and the old document stays.
  gLayers->ModifiedMask = 1u << gLayers->CurSlot;
  Ui.Answer(IDCANCEL);
  RunHalftoneGradientCmd();
  EXPECT_EQ(Dialog.Asked, 0);
  ExpectBeforeStays();
  ASSERT_EQ(Ui.Shown().size(), 1u);
}

TEST_F(GradientCmd, APictureThatCannotBeMadeShows906AndOpensNothing) {
  const struct {
    double WidthMm;
    bool Blocked;
  } cases[] = {
      {6, true},      // a folder stands where the file goes
      {4000, false},  // 40000 pixels: wider than any picture
  };
  size_t shown = 0;
  for (const auto& c : cases) {
    XOptions.GradWidthMm = c.WidthMm;
    // A folder of that name keeps the file from being created, while the size itself is fine.
    if (c.Blocked) std::filesystem::create_directory(Path);
    Ui.Answer(IDOK);
    RunHalftoneGradientCmd();
    // Messages add up over the cases, so each one must add exactly one.
    ASSERT_EQ(Ui.Shown().size(), ++shown) << c.WidthMm;
    EXPECT_EQ(Ui.Shown().back().Text, "Can't create image file");
    EXPECT_EQ(Doc.GetPathName(), "");
    EXPECT_FALSE(gLayers->HasLayers());
    // Clears the folder away for the next case. Where nothing stands at the path, remove just
    // returns false.
    std::filesystem::remove(Path);
  }
}

}  // namespace
