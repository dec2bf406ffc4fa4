// A layout made from a layered Photoshop file, saved by the document as the main frame saves
// it, opens again whole: its layers, their steps, places and masks, and the file's record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/file_info.h"
#include "document/layers/layer_queries.h"
#include "document/open/doc_open_test_env.h"
#include "document/psd/psd_layout.h"
#include "document/psd/psd_test_files.h"
#include "shell/frame_doc_services.h"
#include "shell/workpiece_shape.h"

namespace {

struct TLayerState {
  std::string Source, MaskSource;
  int32_t X = 0, Y = 0, Step = 0, MaskOn = 0;
  bool HasMask = false;
  std::vector<uint8_t> Pixels;
  bool operator==(const TLayerState&) const = default;
};

class PsdLayoutRoundTrip : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    XOptions.StepY = 800;
    XOptions.HStep = 0;
    // The material table's current material, of the machine's base step.
    TMaterial granite;
    granite.SetDefaultMaterial(false, XOptions);
    granite.SetName("granite");
    granite.CpStep = 800;
    Materials.Raster.push_back(granite);
  }
  static std::vector<TLayerState> State() {
    std::vector<TLayerState> s;
    for (int pos = 0; pos < gLayers->Count; ++pos) {
      const TLayer& l = *gLayers->GetLyrAt(pos);
      TLayerState st{l.SrcPath, l.MaskSrcPath, l.X, l.Y, l.Material.CpStep,
                     l.MaskState.IsMaskOn, LayerHasMask(l.Slot), {}};
      for (int r = 0; r < l.Img.Height; ++r)
        st.Pixels.insert(st.Pixels.end(), l.Img.Row(r), l.Img.Row(r) + l.Img.Width);
      s.push_back(st);
    }
    return s;
  }

  TFrameDocServices Frame{{}};
  TInstalledSeam<IDocumentServices> FrameSeam{gDocumentServices, &Frame};
};

TEST_F(PsdLayoutRoundTrip, TheLayoutSavesAndReopensWhole) {
  const auto ramp = PsdPicture(6, 4, [](int x, int y) { return static_cast<uint8_t>(20 + x * 9 + y * 40); });
  TPsdWriterLayer sky = PsdLayer("Sky", 2, 3, 6, ramp);
  sky.HasMask = true;
  sky.MaskLeft = 2;
  sky.MaskTop = 3;
  sky.MaskRight = 8;
  sky.MaskBottom = 7;
  sky.Channels.push_back(PsdPixels(PSD_CHANNEL_MASK, 6, PsdPicture(6, 4, [](int x, int) {
                                     return static_cast<uint8_t>(x < 3 ? 0 : 255);
                                   })));
  TPsdWriterFile f;
  f.Width = 20;
  f.Height = 10;
  f.Resolution = 254;
  f.Layers = {sky, PsdLayer("Stone", 0, 0, 6, ramp)};
  ASSERT_TRUE(WritePsdFile(f, HomeFile("Garden.psd")));
  Ui.Answer(IDOK);  // the step follows the file's resolution
  ASSERT_EQ(1, Doc.OpenFile(HomeFile("Garden.psd"), 2)) << ::testing::PrintToString(Texts());
  const std::vector<TLayerState> made = State();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_TRUE(made[0].HasMask || made[1].HasMask);
  for (const TLayerState& l : made) EXPECT_EQ(l.Step, 1600);

  // A G-code file an earlier layer of the layout left behind, and another layout's file.
  ASSERT_TRUE(WriteText(HomeFile("Garden__old.tap"), "G0 X0"));
  ASSERT_TRUE(WriteText(HomeFile("garden__x.bmp"), "x"));
  ResetLayers();
  ASSERT_NE(0, Doc.OpenFile(HomeFile("Garden.kwl"), 2)) << ::testing::PrintToString(Texts());
  EXPECT_EQ(State(), made);
  for (const TLayerState& l : made) {
    EXPECT_TRUE(FileExists(l.Source)) << l.Source;
    if (!l.MaskSource.empty()) {
      EXPECT_TRUE(FileExists(l.MaskSource)) << l.MaskSource;
    }
  }
  EXPECT_FALSE(FileExists(HomeFile("Garden__old.tap")));
  EXPECT_TRUE(FileExists(HomeFile("garden__x.bmp")));
  EXPECT_TRUE(FileExists(HomeFile("Garden.psd")));
  EXPECT_EQ(gLayers->PsdPath, HomeFile("Garden.psd"));
  EXPECT_EQ(gLayers->PsdWidth, 20);
  EXPECT_EQ(gLayers->PsdHeight, 10);
  EXPECT_EQ(gLayers->PsdStep, 1600);
  EXPECT_EQ(gLayers->LayoutPath, HomeFile("Garden.kwl"));
}

}  // namespace

namespace {

// The file's contour layer gives the workpiece: the black shape's outline, its place in the
// file the origin every layer is placed from, kept beside the layout and read back with it.
class PsdContourLayout : public PsdLayoutRoundTrip {
 protected:
  TWorkpieceServices Workpiece;
  TInstalledSeam<IWorkpieceServices> WorkpieceSeam{gWorkpieceServices, &Workpiece};
};

TEST_F(PsdContourLayout, TheContourLayerBecomesTheWorkpieceAndTheLayersLieOnIt) {
  // Pixels of 0.1 mm; the contour layer at (4, 6) holds a black 40 x 20 block at (5, 5).
  const auto block = PsdPicture(50, 30, [](int x, int y) {
    return static_cast<uint8_t>(x >= 5 && x < 45 && y >= 5 && y < 25 ? 0 : 255);
  });
  const auto ramp = PsdPicture(6, 4, [](int x, int y) { return static_cast<uint8_t>(20 + x * 9 + y * 40); });
  TPsdWriterFile f;
  f.Width = 60;
  f.Height = 40;
  f.Resolution = 254;
  f.Layers = {PsdLayer("Sky", 2, 3, 6, ramp), PsdLayer("Contour", 4, 6, 50, block)};
  ASSERT_TRUE(WritePsdFile(f, HomeFile("Garden.psd")));
  Ui.Answer(IDOK);  // the step follows the file's resolution
  ASSERT_EQ(1, Doc.OpenFile(HomeFile("Garden.psd"), 2)) << ::testing::PrintToString(Texts());
  ASSERT_EQ(Texts().size(), 1u);
  const TStoneInfo& s = Doc.Stone;
  EXPECT_EQ(s.Shape, STONE_CONTOUR);
  EXPECT_EQ(s.Width, 3900 * 16);
  EXPECT_EQ(s.Height, 1900 * 16);
  EXPECT_EQ(s.ContourPath, HomeFile("Garden.eps"));
  EXPECT_EQ(Doc.StoneContour.size(), 5u);
  EXPECT_EQ(gLayers->ContourOrgX, 4);
  EXPECT_EQ(gLayers->ContourOrgY, 6);
  EXPECT_EQ(gLayers->ContourOfsX, 5 * 1600);
  EXPECT_EQ(gLayers->ContourOfsY, 5 * 1600);
  // The contour layer is no layer; its picture and its traced file are gone.
  ASSERT_EQ(gLayers->Count, 1);
  const TLayer& sky = gLayers->GetLyr(gLayers->Order[0]);
  EXPECT_EQ(sky.X, -7 * 1600);  // seven pixels left of the block
  EXPECT_EQ(sky.Y, -8 * 1600);
  EXPECT_FALSE(FileExists(HomeFile("Garden__Contour.bmp")));
  EXPECT_FALSE(FileExists(HomeFile("Garden__Contour.eps")));

  const std::vector<Txy> contour = Doc.StoneContour;
  ResetLayers();
  ASSERT_NE(0, Doc.OpenFile(HomeFile("Garden.kwl"), 2)) << ::testing::PrintToString(Texts());
  EXPECT_EQ(Doc.Stone.Shape, STONE_CONTOUR);
  EXPECT_EQ(Doc.StoneContour, contour);
  EXPECT_EQ(gLayers->ContourOfsX, 5 * 1600);
  EXPECT_EQ(gLayers->GetLyr(gLayers->Order[0]).X, -7 * 1600);
}

}  // namespace
