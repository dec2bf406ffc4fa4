/*
 * Checks how a layer's picture is sampled, masked, toned and drawn into the two 8-bit screen
 * buffers, and how pixel edits are stored and shown at once. The fixture fills the global
 * gScreenBufs before each test and clears it afterwards. Tests either draw straight into a buffer
 * through Render or go through UpdateScreenBuffer, which decides from the view state whether a
 * drawing is due. Results are read back as rows from the top and compared with a picture whose
 * pixels tell their own position.
 */
#include "views/render/layer_render.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/layer_pictures_test_env.h"
#include "views/render/picture_sampler.h"
#include "views/render/screen_buffers.h"

namespace {

// The value at a column and a row counted from the top of a picture 8 rows high.
uint8_t At(int x, int y) { return static_cast<uint8_t>(1 + y * 16 + x); }
// With this size At runs from 1 to 124, so no pixel is 0, which stands for hidden, and none
// reaches 128.
constexpr int W = 12, H = 8;

// Both buffers live in the global gScreenBufs, so the fixture resets them on both sides of a test;
// otherwise the last view state of one test could suppress the drawing of the next.
class LayerRender : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    ResetScreenBuffers();
    // The third and fourth arguments give 40 x 30 pixels, first for the main buffer and then for
    // the overlay. BuffersGrowWithTheClient counts on this size being too small for its second
    // view.
    AllocScreenBuffer(true, false, 40, 30);
    AllocScreenBuffer(true, true, 40, 30);
  }
  void TearDown() override {
    ResetScreenBuffers();
    TLayerPictureTest::TearDown();
  }
  TLayer& MakePicture() {
    // MakeRasterLayer hands over stored rows, which run bottom-up, so the row is turned round:
    // stored row 7 is row 0 from the top.
    return MakeRasterLayer(W, H, [](int c, int storedRow) { return At(c, H - 1 - storedRow); });
  }
  // The rendered buffer as rows from the top.
  static std::vector<std::vector<int>> Shown(const TScreenBuffer& b) {
    std::vector<std::vector<int>> rows;
    for (int r = 0; r < b.ImgHeight; ++r) {
      // Row r from the top is stored at ImgHeight - 1 - r, and rows are ImgStride bytes apart,
      // which can be more than ImgWidth. Reading by width would shift each row after the first by
      // the padding.
      const uint8_t* p = b.Pixels.data() + static_cast<size_t>(b.ImgHeight - 1 - r) * b.ImgStride;
      rows.emplace_back(p, p + b.ImgWidth);
    }
    return rows;
  }
  static int Render(int x, int y, int w, int h, int zoom) {
    // The zoom goes in twice, as the argument and in the layer view state; both must agree.
    return RenderLayerToScreen(false, gScreenBufs.Main, true, x, y, w, h, zoom,
                               TLyrViewState{zoom});
  }
};

TEST_F(LayerRender, ZoomsMapPixelsOneToOneOneToTwoAndEverySecond) {
  MakePicture();
  // At 100 % a screen pixel is a picture pixel. The 3 pixel row is padded to 4 bytes, as the
  // stride below shows.
  ASSERT_EQ(Render(0, 0, 3, 2, 100), 1);
  EXPECT_EQ(Shown(gScreenBufs.Main),
            (std::vector<std::vector<int>>{{At(0, 0), At(1, 0), At(2, 0)},
                                           {At(0, 1), At(1, 1), At(2, 1)}}));
  EXPECT_EQ(gScreenBufs.Main.ImgStride, 4);
  // Scroll counts screen pixels, so at 200 % scroll (2, 4) starts at picture pixel (1, 2). Three
  // screen rows show row 2 twice and row 3 once.
  ASSERT_EQ(Render(2, 4, 4, 3, 200), 1);  // from picture pixel (1, 2)
  EXPECT_EQ(Shown(gScreenBufs.Main),
            (std::vector<std::vector<int>>{{At(1, 2), At(1, 2), At(2, 2), At(2, 2)},
                                           {At(1, 2), At(1, 2), At(2, 2), At(2, 2)},
                                           {At(1, 3), At(1, 3), At(2, 3), At(2, 3)}}));
  // Minifying takes the second pixel of each pair, so from origin column 2 the columns are 3, 5, 7
  // and the rows 1 and 3. OriginX keeps the picture column, 2, not the scroll of 1.
  ASSERT_EQ(Render(1, 0, 3, 2, 50), 1);  // from picture pixel (2, 0)
  EXPECT_EQ(Shown(gScreenBufs.Main),
            (std::vector<std::vector<int>>{{At(3, 1), At(5, 1), At(7, 1)},
                                           {At(3, 3), At(5, 3), At(7, 3)}}));
  EXPECT_EQ(gScreenBufs.OriginX, 2);
}

TEST_F(LayerRender, SizeIsCutAtThePictureAndTheHeaderTakesIt) {
  MakePicture();
  // From (10, 6) the 12 x 8 picture has 2 x 2 pixels left, less than the 40 x 30 asked for.
  ASSERT_EQ(Render(10, 6, 40, 30, 100), 1);
  EXPECT_EQ(gScreenBufs.Main.ImgWidth, 2);
  EXPECT_EQ(gScreenBufs.Main.ImgHeight, 2);
  const uint8_t* info = gScreenBufs.Main.Header.data();
  // Bytes 4 and 8 of a bitmap info header begin its width and height; the colour entries of 4
  // bytes follow at byte 40. Entry 1 is the ramp's value 32, so updating the size must leave the
  // entries alone.
  EXPECT_EQ(info[4], 2);
  EXPECT_EQ(info[8], 2);
  // The ramp of the main buffer stays in its header.
  EXPECT_EQ(info[40 + 4 * 1], 32);
}

TEST_F(LayerRender, ScrollPastThePictureRendersNothing) {
  MakePicture();
  // Each scroll is the first one without a pixel to show: 12 columns end at 24 screen pixels at
  // 200 % and at 6 at 50 %, and 8 rows end at 4 at 50 %. A negative scroll is refused instead of
  // clamped.
  const struct {
    int x, y, zoom;
  } cases[] = {{12, 0, 100}, {0, 8, 100}, {24, 0, 200}, {6, 0, 50}, {0, 4, 50}, {-1, 0, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(Render(c.x, c.y, 5, 5, c.zoom), 0) << c.x << "," << c.y << " at " << c.zoom;
    EXPECT_EQ(gScreenBufs.Main.ImgWidth, 0);
  }
}

TEST_F(LayerRender, NoPictureNoRender) {
  EXPECT_EQ(Render(0, 0, 5, 5, 100), 0);
  // First the buffer is there without a picture, then the picture without a main buffer; either
  // one missing gives 0.
  AllocScreenBuffer(false, false, 0, 0);
  MakePicture();
  EXPECT_EQ(Render(0, 0, 5, 5, 100), 0);
}

TEST_F(LayerRender, MaskCapsOrHidesAndTheOffsetCodeIsTakenOff) {
  TLayer& l = MakePicture();
  // Mask columns 0 and 1 hold 0, the rest 20. Row 1 of the picture starts 17, 18, 19, 20.
  ASSERT_TRUE(WritePicture(l.MaskPath, W, H,
                           [](int c, int) { return static_cast<uint8_t>(c < 2 ? 0 : 20); }));
  ASSERT_TRUE(Map(l.Mask, l.MaskPath));
  l.Img.SetMask(&l.Mask, &l.MaskState);
  l.MaskState.IsMaskOn = 1;
  const uint8_t a0 = At(0, 1), a1 = At(1, 1), a2 = At(2, 1), a3 = At(3, 1);
  // With MaskMode as the fixture leaves it the mask caps: min(17, 0) = 0, min(18, 0) = 0, min(19,
  // 20) = 19 and min(20, 20) = 20.
  ASSERT_EQ(Render(0, 1, 4, 1, 100), 1);
  EXPECT_EQ(Shown(gScreenBufs.Main),
            (std::vector<std::vector<int>>{{0, 0, std::min<int>(a2, 20), 20}}));
  // In mode 1 the mask hides instead: pixels stay whole where it is 0 and become 0 where it is
  // not. Switching IsMaskOn off brings the full row back whatever the mode.
  l.MaskState.MaskMode = 1;
  ASSERT_EQ(Render(0, 1, 4, 1, 100), 1);
  EXPECT_EQ(Shown(gScreenBufs.Main), (std::vector<std::vector<int>>{{a0, a1, 0, 0}}));
  l.MaskState.IsMaskOn = 0;
  ASSERT_EQ(Render(0, 1, 4, 1, 100), 1);
  EXPECT_EQ(Shown(gScreenBufs.Main), (std::vector<std::vector<int>>{{a0, a1, a2, a3}}));
}

TEST_F(LayerRender, OffsetCodedPictureShowsItsValues) {
  TImgBuf coded(true);
  std::vector<uint8_t> bytes(static_cast<size_t>(16 * 3));
  coded.Pixels = bytes.data();
  coded.Width = 13;
  coded.Height = 3;
  coded.Stride = 16;
  // Values go in through SetPixel, so the buffer applies its own coding. Reading 10, 11, 12 back
  // shows that sampling undoes it.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 13; ++c)
      coded.SetPixel(static_cast<size_t>(r) * 16 + c, static_cast<uint8_t>(r * 13 + c));
  std::vector<uint8_t> dst(16 * 3);
  ASSERT_TRUE(SamplePicture(RenderPictureOf(coded), 10, 0, 100, 3, 3, TPixelRule{}, dst.data(), 4));
  // Bottom destination row first: picture rows from the top are stored rows 2, 1, 0.
  EXPECT_EQ((std::vector<uint8_t>(dst.begin(), dst.begin() + 3)),
            (std::vector<uint8_t>{10, 11, 12}));
  // The destination stride is 4, so byte 8 begins its third row, the picture's top one: 2 * 13 +
  // 10 = 36.
  EXPECT_EQ((std::vector<uint8_t>(dst.begin() + 8, dst.begin() + 11)),
            (std::vector<uint8_t>{36, 37, 38}));
  // The bytes belong to the vector, which is destroyed before coded; the pointer must not outlive
  // it.
  coded.Pixels = nullptr;
}

TEST_F(LayerRender, OverlayShowsSelectedTonesOverTheirBase) {
  // A tone is value / 4, with tones 0 to 31 in the first word and 32 to 63 in the second. Value
  // 200 is tone 50, bit 18 of the second word, and shows as 24 + 200 / 2 = 124. An unselected tone
  // gives 0, as does value 0 with all tones selected, and 255 + 127 is held at 255.
  const struct {
    int value;
    uint32_t tones0, tones1;
    int base, want;
  } cases[] = {
      {0, 0xFFFFFFFF, 0xFFFFFFFF, 24, 0},
      {4, 0x2, 0, 24, 26},
      {4, 0x1, 0, 24, 0},
      {7, 0x2, 0, 96, 99},
      {128, 0, 0x1, 24, 88},
      {128, 0x1, 0, 24, 0},
      {255, 0, 0x80000000u, 255, 255},
      {200, 0, 0x40000, 24, 124},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OverlayValue(static_cast<uint8_t>(c.value), c.tones0, c.tones1, c.base), c.want)
        << c.value;
  TLayer& l = MakePicture();
  // The first word covers values 0 to 127, so it takes in the whole test picture.
  l.Material.SelTones0 = 0xFFFFFFFF;
  ASSERT_EQ(
      RenderLayerToScreen(true, gScreenBufs.Overlay, true, 0, 0, 2, 1, 100, TLyrViewState{100}), 1);
  EXPECT_EQ(Shown(gScreenBufs.Overlay),
            (std::vector<std::vector<int>>{{24 + At(0, 0) / 2, 24 + At(1, 0) / 2}}));
  // Colour entries lie as blue, green, red: entry 200 of the overlay is a red of 200 without blue.
  const uint8_t* red = gScreenBufs.Overlay.Header.data() + 40 + 4 * 200;
  EXPECT_EQ(red[2], 200);
  EXPECT_EQ(red[0], 0);
}

TEST_F(LayerRender, ReliefModeMarksTheGridsMask) {
  MakePicture();
  XOptions.Mode = MD_SURF;
  std::vector<uint8_t> mask(static_cast<size_t>(W * H), 0);
  mask[static_cast<size_t>((H - 1) * W + 1)] = 1;  // (1, 0) masked: rows are stored bottom-up
  // The view points into the local mask without a copy of its own here, so mask must live until
  // the rendering is done. Unmasked pixels show at half value, at most 127, so 255 can stand for
  // the mask alone.
  gScreenBufs.ReliefMask = TReliefMaskView{mask.data(), W, H, W};
  ASSERT_EQ(Render(0, 0, 3, 1, 100), 1);
  EXPECT_EQ(Shown(gScreenBufs.Main),
            (std::vector<std::vector<int>>{{At(0, 0) / 2, 255, At(2, 0) / 2}}));
}

TEST_F(LayerRender, UpdateRendersOnlyWhenTheViewChanged) {
  MakePicture();
  // The state is client width and height, scroll x and y, zoom and the layer's view state. Each
  // change below alters one of them, and the second call with the same state answers 0.
  TViewRenderState v{5, 4, 0, 0, 100, TLyrViewState{100}};
  EXPECT_EQ(UpdateScreenBuffer(v), 1);
  EXPECT_EQ(UpdateScreenBuffer(v), 0);
  v.ScrollX = 2;
  EXPECT_EQ(UpdateScreenBuffer(v), 1);
  EXPECT_EQ(Shown(gScreenBufs.Main)[0][0], At(2, 0));
  EXPECT_EQ(UpdateScreenBuffer(v), 0);
  // A request forces a drawing though the view is the same; the drawing clears it, or every later
  // call would draw again.
  gScreenBufs.IsRenderRequest = true;
  EXPECT_EQ(UpdateScreenBuffer(v), 1);
  EXPECT_FALSE(gScreenBufs.IsRenderRequest);
  v.ClientWidth = 6;
  EXPECT_EQ(UpdateScreenBuffer(v), 1);
  v.Zoom = v.Lyr.Zoom = 200;
  EXPECT_EQ(UpdateScreenBuffer(v), 1);
  EXPECT_EQ(gScreenBufs.LastZoom, 200);
  // An empty client area draws nothing, even though the width differs from the last one.
  v.ClientWidth = 0;
  EXPECT_EQ(UpdateScreenBuffer(v), 0);
}

TEST_F(LayerRender, SeventyFivePercentAlignsTheScrollToThree) {
  // At 75 % three screen pixels cover four picture pixels, so a scroll that is a multiple of three
  // begins on a whole group. The 12 x 8 picture would span just 9 x 6 screen pixels there, too few
  // for scroll 9, hence the larger layer.
  TLayer& l = MakeUniformLayer(40, 40, 9);
  const struct { int scroll, want; } cases[] = {{6, 6}, {7, 6}, {8, 9}, {0, 0}};
  for (const auto& c : cases) {
    // A last zoom of 0 differs from 75, so each case draws even if its aligned scroll equals the
    // one before.
    gScreenBufs.LastZoom = 0;
    EXPECT_EQ(UpdateScreenBuffer({5, 4, c.scroll, c.scroll, 75, TLyrViewState{75}}), 1) << c.scroll;
    EXPECT_EQ(gScreenBufs.LastScrollX, c.want) << c.scroll;
    EXPECT_EQ(gScreenBufs.LastScrollY, c.want) << c.scroll;
  }
  gScreenBufs.IsAlign75 = false;
  gScreenBufs.LastZoom = 0;
  UpdateScreenBuffer({5, 4, 7, 7, 75, TLyrViewState{75}});
  EXPECT_EQ(gScreenBufs.LastScrollX, 7);
  // A cell layer keeps its scroll too.
  gScreenBufs.IsAlign75 = true;
  l.Material.MtMode = MT_COMBINED;
  l.Material.CombM = 2;
  gScreenBufs.LastZoom = 0;
  UpdateScreenBuffer({5, 4, 8, 8, 75, TLyrViewState{75}});
  EXPECT_EQ(gScreenBufs.LastScrollX, 8);
}

TEST_F(LayerRender, ToneOverlayFollowsTheLayersTones) {
  TLayer& l = MakePicture();
  // The switch alone gives no overlay: its width stays 0 until the layer has a tone selected.
  XOptions.IsTonesEngraveOn = 1;
  UpdateScreenBuffer({4, 2, 0, 0, 100, TLyrViewState{100}});
  EXPECT_EQ(gScreenBufs.Overlay.ImgWidth, 0);
  // At(0, 0) is 1, so its tone is 1 / 4 = 0 and bit 0 is set. Tones and switch are not in the view
  // state passed here, so the request flag has to ask for each new drawing.
  l.Material.SelTones0 = 1u << (At(0, 0) / 4);
  gScreenBufs.IsRenderRequest = true;
  UpdateScreenBuffer({4, 2, 0, 0, 100, TLyrViewState{100}});
  ASSERT_EQ(gScreenBufs.Overlay.ImgWidth, 4);
  EXPECT_EQ(Shown(gScreenBufs.Overlay)[0][0], 24 + At(0, 0) / 2);
  XOptions.IsTonesEngraveOn = 0;
  gScreenBufs.IsRenderRequest = true;
  UpdateScreenBuffer({4, 2, 0, 0, 100, TLyrViewState{100}});
  EXPECT_EQ(gScreenBufs.Overlay.ImgWidth, 0);
}

TEST_F(LayerRender, BuffersGrowWithTheClient) {
  MakePicture();
  // At 800 % the picture spans 96 x 64 screen pixels, enough to fill the 90 x 50 client, which no
  // longer fits the buffers of 40 x 30.
  EXPECT_EQ(UpdateScreenBuffer({10, 6, 0, 0, 800, TLyrViewState{800}}), 1);
  EXPECT_EQ(UpdateScreenBuffer({90, 50, 0, 0, 800, TLyrViewState{800}}), 1);
  EXPECT_EQ(gScreenBufs.Main.ImgWidth, 90);
  EXPECT_EQ(gScreenBufs.Main.ImgHeight, 50);
  EXPECT_GE(gScreenBufs.Overlay.Width, 90);
}

TEST_F(LayerRender, ZoomedSpanAgreesWithTheRender) {
  MakePicture();
  for (int zoom : {100, 150, 200, 300, 700}) {
    ASSERT_EQ(Render(0, 0, 40, 30, zoom), 1);
    const auto rows = Shown(gScreenBufs.Main);
    // The step is picture pixels per screen pixel times 65536, rounded: 32768 at 200 %, 43691 at
    // 150 %.
    const int q = static_cast<int>(6553600.0 / zoom + 0.5);
    for (int x = 0; x < W; ++x) {
      int first = 0, end = 0;
      // The values of the top row are all different, so a column's value names its picture pixel.
      // The span must hold exactly the columns that show x; the last pixel may run on past its
      // span, since magnifying repeats it.
      GetZoomedSpan(x, q, gScreenBufs.Main.ImgWidth, first, end);
      for (int d = 0; d < gScreenBufs.Main.ImgWidth; ++d)
        EXPECT_EQ(rows[0][static_cast<size_t>(d)] == At(x, 0),
                  (d >= first && d < end) || (x == W - 1 && d >= first))
            << zoom << " x " << x << " d " << d;
    }
  }
}

TEST_F(LayerRender, SetPixelStoresItAndShowsWhereTheViewHasIt) {
  TLayer& l = MakePicture();
  ASSERT_EQ(Render(2, 2, 10, 10, 200), 1);  // origin (1, 1)
  // Less the origin, (3, 2) is (2, 1), twice that is (4, 2), and the pixel covers 2 x 2 screen
  // pixels. The row above must keep its old value.
  EXPECT_EQ(SetLayerPixelAndShow(3, 2, 250), (TRect{4, 2, 6, 4}));
  EXPECT_EQ(GetLyrPixelAt(3, 2), 250);
  EXPECT_EQ(Shown(gScreenBufs.Main)[2][4], 250);
  EXPECT_EQ(Shown(gScreenBufs.Main)[3][5], 250);
  EXPECT_EQ(Shown(gScreenBufs.Main)[1][4], At(3, 1));
  // Left of the origin, clamped into the picture.
  EXPECT_EQ(SetLayerPixelAndShow(-5, 0, 9), TRect{});
  EXPECT_EQ(GetLyrPixelAt(0, 0), 9);
  // At 50 % only the pixels the view takes are shown.
  ASSERT_EQ(Render(0, 0, 10, 10, 50), 1);
  // Picture columns 1, 3, 5 are drawn at 50 %, so column 2 has no screen pixel, while (3, 1) is
  // screen pixel (1, 0).
  EXPECT_EQ(SetLayerPixelAndShow(2, 1, 7), TRect{});
  EXPECT_EQ(SetLayerPixelAndShow(3, 1, 7), (TRect{1, 0, 2, 1}));
  EXPECT_EQ(Shown(gScreenBufs.Main)[0][1], 7);
  (void)l;
}

TEST_F(LayerRender, ARunIsStoredAndShownAsItsPixelsWouldBe) {
  MakePicture();
  ASSERT_EQ(Render(2, 2, 10, 10, 200), 1);  // origin (1, 1)
  const uint8_t values[] = {10, 20, 30, 40};
  // Backwards from column 3 of row 2: 3, 2, 1, 0; column 0 lies left of the view.
  EXPECT_EQ(SetLayerRunAndShow(3, 2, -1, values, 4), (TRect{0, 2, 6, 4}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GetLyrPixelAt(3 - i, 2), values[i]) << i;
  EXPECT_EQ(Shown(gScreenBufs.Main)[2][4], 10);
  EXPECT_EQ(Shown(gScreenBufs.Main)[3][0], 30);
  // A run stops at the picture's edge; a row outside the picture stores nothing.
  EXPECT_EQ(SetLayerRunAndShow(W - 2, 0, 1, values, 4), TRect{});
  EXPECT_EQ(GetLyrPixelAt(W - 2, 0), 10);
  EXPECT_EQ(GetLyrPixelAt(W - 1, 0), 20);
  const int before = GetLyrPixelAt(0, 0);
  EXPECT_EQ(SetLayerRunAndShow(0, -1, 1, values, 4), TRect{});
  EXPECT_EQ(SetLayerRunAndShow(0, 9999, 1, values, 4), TRect{});
  EXPECT_EQ(GetLyrPixelAt(0, 0), before);
}

}  // namespace
