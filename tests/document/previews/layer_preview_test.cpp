#include "document/previews/layer_preview.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/layer_test_env.h"

namespace {

TEST(RasterPreviewSize, ResampledOnlyWhenLargerThanTheScreen) {
  const struct {
    int w, h, sw, sh;
    TPreviewSize want;
  } cases[] = {
      {4000, 3000, 1920, 1080, {1373, 1030, true}},  // factor 3000 / 1030
      {1870, 1030, 1920, 1080, {1870, 1030, false}},
      {200, 100, 150, 150, {100, 50, true}},
      {10, 10, 40, 40, {10, 10, false}},  // a screen of 50 pixels or less bounds nothing
  };
  for (const auto& c : cases) {
    const TPreviewSize s = GetRasterPreviewSize(c.w, c.h, c.sw, c.sh);
    EXPECT_EQ(s.Width, c.want.Width) << c.w;
    EXPECT_EQ(s.Height, c.want.Height) << c.w;
    EXPECT_EQ(s.Resample, c.want.Resample) << c.w;
  }
}

TEST(Thumbnail, FitsAndCentres) {
  // Twice as wide as the box's ratio: full width, centred vertically.
  TThumbFit t = FitThumbnail(400, 100, 40, 20);
  EXPECT_EQ(t.Width, 40);
  EXPECT_EQ(t.Height, 10);
  EXPECT_EQ(t.X, 0);
  EXPECT_EQ(t.Y, 5);
  t = FitThumbnail(50, 200, 40, 20);
  EXPECT_EQ(t.Height, 20);
  EXPECT_EQ(t.Width, 5);
  EXPECT_EQ(t.X, 17);
  t = FitThumbnail(0, 10, 40, 20);
  EXPECT_EQ(t.Width, 0);
}

TEST(PanelMetrics, At96Dpi) {
  const TPanelMetrics m = CalcPanelMetrics(96, 96);
  EXPECT_EQ(m.FontHeight1, 12);
  EXPECT_EQ(m.FontHeight2, 13);
  EXPECT_FLOAT_EQ(m.LineGap, 1.6f);
  EXPECT_FLOAT_EQ(m.PixPerPoint, 96.0f / 72);
  EXPECT_EQ(m.SmallGap, 3);
  EXPECT_EQ(m.RowHeight, 31);
  EXPECT_EQ(m.Margin, 2);
  EXPECT_EQ(m.ThumbW, 42);
  EXPECT_EQ(m.ThumbH, 27);
}

using RasterPreview = TLayerTableTest;

// A picture in memory: top half 200, bottom half 100, plus a 1 in the top-left cell.
struct TTestPicture {
  std::vector<uint8_t> Pixels;
  void Attach(TImgBuf& img, int w, int h) {
    const int stride = (w + 3) & ~3;
    Pixels.assign(static_cast<size_t>(stride * h), 0);
    for (int r = 0; r < h; ++r)  // stored rows: row 0 at the bottom
      for (int c = 0; c < w; ++c)
        Pixels[static_cast<size_t>(r * stride + c)] = r < h / 2 ? 100 : 200;
    Pixels[static_cast<size_t>((h - 1) * stride)] = 1;
    img.Pixels = Pixels.data();
    img.Width = w;
    img.Height = h;
    img.Stride = stride;
  }
};

TEST_F(RasterPreview, CopiedTopDownAndHalved) {
  AddLayers(1);
  TLayer& l = gLayers->GetLyr(0);
  TTestPicture pic;
  pic.Attach(l.Img, 6, 4);
  ASSERT_TRUE(MakeRasterPreview(l, 1920, 1080));
  ASSERT_TRUE(l.Preview);
  EXPECT_EQ(l.Preview->Width, 6);
  EXPECT_EQ(l.Preview->Height, 4);
  const std::vector<uint8_t>& p = l.Preview->Pixels;
  ASSERT_EQ(p.size(), 8u * 4);
  EXPECT_EQ(p[0], 0);  // 1 halves to 0: transparent
  EXPECT_EQ(p[1], 100);
  EXPECT_EQ(p[8 * 3 + 5], 50);
  l.Img.Pixels = nullptr;
}

TEST_F(RasterPreview, ResampledWhenLargerThanTheScreen) {
  AddLayers(1);
  TLayer& l = gLayers->GetLyr(0);
  TTestPicture pic;
  pic.Attach(l.Img, 200, 100);
  ASSERT_TRUE(MakeRasterPreview(l, 150, 150));
  EXPECT_EQ(l.Preview->Width, 100);
  EXPECT_EQ(l.Preview->Height, 50);
  EXPECT_EQ(l.Preview->Pixels[100 * 10 + 50], 100);  // top half
  EXPECT_EQ(l.Preview->Pixels[100 * 40 + 50], 50);
  // An existing preview is kept; a layer without a picture gets none.
  EXPECT_TRUE(MakeRasterPreview(l, 1920, 1080));
  EXPECT_EQ(l.Preview->Width, 100);
  l.Img.Pixels = nullptr;
  TLayer& empty = gLayers->GetLyr(1);
  EXPECT_FALSE(MakeRasterPreview(empty, 1920, 1080));
}

}  // namespace

namespace {

// A view that draws a small vector preview; it stands over the fixture's view while it lives.
class PreviewServices final : public TNullViewServices {
 public:
  std::vector<int> Made;
  void MakeVecPreview(TLayer& l) override {
    Made.push_back(l.Slot);
    l.Preview = std::make_shared<TLyrPreview>();
    l.Preview->Width = 8;
    l.Preview->Height = 2;
    l.Preview->Pixels.assign(16, 0);
    l.Preview->Pixels[0] = 131;
  }

 private:
  TInstalledSeam<IViewServices> Installed{gViewServices, this};
};

using LayerThumbnail = TLayerTableTest;

TEST_F(LayerThumbnail, FromThePictureOrTheVectorPreview) {
  AddLayers(1);
  TLayer& l = gLayers->GetLyr(0);
  EXPECT_FALSE(l.MakeThumbnail());  // no picture yet
  TTestPicture pic;
  pic.Attach(l.Img, 400, 100);
  ASSERT_TRUE(l.MakeThumbnail());
  const TPanelMetrics& m = gLayers->Metrics;
  EXPECT_EQ(l.ThumbW, m.ThumbW);
  EXPECT_EQ(l.ThumbH, (100 * m.ThumbW + 200) / 400);
  EXPECT_EQ(l.ThumbX, 0);
  EXPECT_EQ(l.ThumbY, (m.ThumbH - l.ThumbH) / 2);
  EXPECT_EQ(l.Thumbnail[1], 200);  // top row first
  l.Img.Pixels = nullptr;

  PreviewServices vec;
  const int v = gLayers->NewLyr(1, LF_VECTOR);
  const int pass = gLayers->NewLyr(2, LF_VECTOR | LF_REPEAT);
  gLayers->GetLyr(pass).BaseSlot = v;
  gLayers->GetLyr(v).BaseSlot = v;
  RebuildLyrPreview(gLayers->GetLyr(pass));
  EXPECT_EQ(vec.Made, (std::vector<int>{v}));
  EXPECT_EQ(gLayers->GetLyr(pass).Preview, gLayers->GetLyr(v).Preview);
  EXPECT_EQ(gLayers->GetLyr(pass).ThumbW, m.ThumbW);
  EXPECT_TRUE(gLayers->PreviewChangedMask >> pass & 1u);
  // Dropping previews leaves a repeat pass's shared one alone.
  gLayers->PreviewChangedMask = 0;
  FreeVecLyrBitmaps();
  EXPECT_EQ(gLayers->GetLyr(v).Preview, nullptr);
  EXPECT_NE(gLayers->GetLyr(pass).Preview, nullptr);
  EXPECT_EQ(gLayers->PreviewChangedMask, (1u << v) | (1u << pass));
}

}  // namespace

namespace {

using VecLyrPreview = TLayerTableTest;

// A repeat pass shares its base's preview and scale, the base drawn first when it has none; a
// layer with a preview, a raster layer and a pass without a vector base draw nothing.
TEST_F(VecLyrPreview, ARepeatPassSharesItsBasesPreviewAndScale) {
  std::vector<int> drawn;
  const auto draw = [&drawn](TLayer& l) {
    drawn.push_back(l.Slot);
    l.Preview = std::make_shared<TLyrPreview>();
    l.PreviewScale = 7.5;
  };
  const int base = gLayers->NewLyr(0, LF_VECTOR);
  const int pass = gLayers->NewLyr(1, LF_VECTOR | LF_REPEAT);
  const int raster = gLayers->NewLyr(2, LF_RASTER);
  const int orphan = gLayers->NewLyr(3, LF_VECTOR | LF_REPEAT);
  gLayers->GetLyr(pass).BaseSlot = base;
  gLayers->GetLyr(orphan).BaseSlot = raster;
  MakeVecLyrPreview(gLayers->GetLyr(pass), draw);
  EXPECT_EQ(drawn, (std::vector<int>{base}));
  EXPECT_EQ(gLayers->GetLyr(pass).Preview, gLayers->GetLyr(base).Preview);
  EXPECT_DOUBLE_EQ(gLayers->GetLyr(pass).PreviewScale, 7.5);
  for (const int slot : {pass, base, raster, orphan})
    MakeVecLyrPreview(gLayers->GetLyr(slot), draw);
  EXPECT_EQ(drawn, (std::vector<int>{base}));
  EXPECT_EQ(gLayers->GetLyr(orphan).Preview, nullptr);
  const int single = gLayers->NewLyr(4, LF_VECTOR);
  MakeVecLyrPreview(gLayers->GetLyr(single), draw);
  EXPECT_EQ(drawn, (std::vector<int>{base, single}));
}

}  // namespace
