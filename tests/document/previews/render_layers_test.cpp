/*
 * Checks how layer previews are placed in a view-sized byte buffer and when the merged picture is
 * rebuilt. The fixture gives layers flat-coloured previews, so a test can tell by value and pixel
 * count which layer landed where. RenderLyrsToBuf draws the slots named in a bit mask and fills
 * View.SlotRects. UpdateMergedLyrsBitmap keeps frame, back and result buffers in Bufs between
 * calls, and returns true when it has rebuilt them.
 */
#include "document/previews/render_layers.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/options/options_record.h"
#include "document/previews/gray_rect.h"
#include "document/layer_test_env.h"

namespace {

constexpr int W = 16, H = 8;  // the view's client area
constexpr int STEP = 16000;   // 1 mm per cell; the view shows 1 pixel per mm

class RenderLayers : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    XOptions.IsShowLyrOverlap = 0;
    // Layer positions are in step counts, so this factor turns 16000 of them into one pixel.
    View.Scale = 1.0 / STEP;
  }

  // A raster layer of w x h cells at cell (x, y) whose preview holds one value.
  int AddRaster(int x, int y, int w, int h, uint8_t value) {
    // AddLayers returns slots, whereas ShowLyr below wants a position, hence the GetLyrPos call.
    const int slot = AddLayers(1, LF_RASTER)[0];
    TLayer& l = gLayers->GetLyr(slot);
    l.X = x * STEP;
    l.Y = y * STEP;
    l.Material.CpStep = STEP;
    // Just the size of the image is set here; the values that get drawn come from the preview.
    l.Img.Width = w;
    l.Img.Height = h;
    gLayers->ShowLyr(gLayers->GetLyrPos(slot), true, true);
    SetPreview(l, w, h, value);
    gLayers->SetDrawKey(slot, false, -1);
    return slot;
  }
  static void SetPreview(TLayer& l, int w, int h, uint8_t value) {
    auto p = std::make_shared<TLyrPreview>();
    p->Width = w;
    p->Height = h;
    // Rows are padded to 4 bytes, so a preview 3 wide and 2 high takes 8 bytes.
    p->Pixels.assign(static_cast<size_t>(GrayStride(w)) * h, value);
    l.Preview = p;
  }
  uint8_t At(const std::vector<uint8_t>& b, int x, int y) const {
    return b[static_cast<size_t>(y) * GrayStride(W) + x];
  }
  int CountValue(const std::vector<uint8_t>& b, uint8_t v) const {
    int n = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) n += At(b, x, y) == v;
    return n;
  }

  TLyrView View;
  TMergedLyrBufs Bufs;
};

}  // namespace

// The first layer covers columns 2..4 and rows 1..2, wholly in view, and its stored rectangle
// stays empty. The second starts at (14, 6) and sticks out of the 16 x 8 area, so its full 4 x 4
// rectangle is stored, unclipped.
TEST_F(RenderLayers, PreviewsLandWhereTheLayersStandAndOnlyOutsidersKeepARectangle) {
  const int inside = AddRaster(2, 1, 3, 2, 20);
  const int across = AddRaster(14, 6, 4, 4, 30);
  std::vector<uint8_t> buf(static_cast<size_t>(GrayStride(W)) * H), scratch(buf.size());
  RenderLyrsToBuf(View, (1u << inside) | (1u << across), buf.data(), scratch.data(), W, H);

  EXPECT_EQ(At(buf, 2, 1), 20);
  EXPECT_EQ(At(buf, 4, 2), 20);
  EXPECT_EQ(At(buf, 5, 2), 0);
  EXPECT_EQ(At(buf, 1, 1), 0);
  EXPECT_EQ(CountValue(buf, 20), 6);
  EXPECT_EQ(CountValue(buf, 30), 4);  // the part of 4 x 4 inside 16 x 8
  EXPECT_EQ(View.SlotRects[inside], TLyrViewRect{});
  EXPECT_EQ(View.SlotRects[across], (TLyrViewRect{14, 6, 4, 4}));

  // Scrolled, the same layer moves in the buffer; its stored rectangle does not.
  View.ScrollX = 2;
  // Cleared so that the count reflects this call alone: two pixels of scroll move the layer to
  // columns 12..15, of which rows 6 and 7 show, giving 8.
  std::fill(buf.begin(), buf.end(), 0);
  RenderLyrsToBuf(View, 1u << across, buf.data(), scratch.data(), W, H);
  EXPECT_EQ(CountValue(buf, 30), 8);
  EXPECT_EQ(View.SlotRects[across], (TLyrViewRect{14, 6, 4, 4}));
}

TEST_F(RenderLayers, OverlapIsMarkedOnlyWhileTheOptionIsOn) {
  const int a = AddRaster(0, 0, 4, 4, 20);
  const int b = AddRaster(2, 0, 4, 4, 40);
  std::vector<uint8_t> buf(static_cast<size_t>(GrayStride(W)) * H), scratch(buf.size());
  RenderLyrsToBuf(View, (1u << a) | (1u << b), buf.data(), scratch.data(), W, H);
  EXPECT_EQ(At(buf, 3, 0), 40);
  EXPECT_EQ(CountValue(buf, 255), 0);

  XOptions.IsShowLyrOverlap = 1;
  std::fill(buf.begin(), buf.end(), 0);
  RenderLyrsToBuf(View, (1u << a) | (1u << b), buf.data(), scratch.data(), W, H);
  EXPECT_EQ(At(buf, 3, 0), 255);
  // The layers share columns 2 and 3 over four rows.
  EXPECT_EQ(CountValue(buf, 255), 8);
  EXPECT_EQ(At(buf, 0, 0), 20);
  EXPECT_EQ(At(buf, 5, 0), 40);
}

TEST_F(RenderLayers, AVectorPreviewCarriesItsMarginButTheStoredRectangleIsTheDrawing) {
  const int slot = AddLayers(1, LF_VECTOR)[0];
  TLayer& l = gLayers->GetLyr(slot);
  l.X = -2 * STEP;
  l.Y = 2 * STEP;
  l.VecW = 4000.0f;  // 4 mm
  l.VecH = 2000.0f;
  l.PreviewScale = 1000.0 / 3.2;  // a margin of 1 mm on each side
  // A 4 x 2 mm drawing with 1 mm added on each side needs 6 x 4 pixels at this scale. Placed from
  // (-3, 1), it covers rows 1..4, so row 5 stays empty.
  SetPreview(l, 6, 4, 140);
  gLayers->SetDrawKey(slot, false, -1);
  std::vector<uint8_t> buf(static_cast<size_t>(GrayStride(W)) * H), scratch(buf.size());
  RenderLyrsToBuf(View, 1u << slot, buf.data(), scratch.data(), W, H);
  EXPECT_EQ(CountValue(buf, 140), 3 * 4);  // columns -3..2 of which 0..2 show
  EXPECT_EQ(At(buf, 2, 1), 140);
  EXPECT_EQ(At(buf, 2, 5), 0);
  EXPECT_EQ(View.SlotRects[slot], (TLyrViewRect{-2, 2, 4, 2}));
}

// The calls build on one another, since Bufs, the view and the layer table carry over; moving one
// changes what counts as new for the next.
TEST_F(RenderLayers, MergedBitmapIsRebuiltOnlyForChangedSetsPreviewsOrSize) {
  const int a = AddRaster(0, 0, 2, 2, 20);
  const int b = AddRaster(4, 0, 2, 2, 40);
  int made = 0;
  auto make = [&made](TLayer&) { ++made; };
  // A zero width builds nothing and returns false.
  EXPECT_FALSE(UpdateMergedLyrsBitmap(View, Bufs, 0, H, true, make));
  ASSERT_TRUE(UpdateMergedLyrsBitmap(View, Bufs, W, H, true, make));
  // AddRaster already supplied both previews, so the callback has nothing to make.
  EXPECT_EQ(made, 0);
  EXPECT_EQ(At(Bufs.Result, 0, 0), 20);
  EXPECT_EQ(At(Bufs.Result, 4, 0), 40);
  EXPECT_EQ(gLayers->PreviewChangedMask, 0u);
  EXPECT_FALSE(UpdateMergedLyrsBitmap(View, Bufs, W, H, true, make));

  // A member of the image frame goes to the frame buffer; the result shows both.
  gLayers->FrameMask = 1u << b;
  ASSERT_TRUE(UpdateMergedLyrsBitmap(View, Bufs, W, H, true, make));
  EXPECT_EQ(At(Bufs.Frame, 4, 0), 40);
  EXPECT_EQ(At(Bufs.Back, 4, 0), 0);
  EXPECT_EQ(At(Bufs.Result, 4, 0), 40);

  // A dropped preview is made again and drawn.
  gLayers->GetLyr(a).Preview.reset();
  // Resetting the pointer doesn't touch this mask, so the change is announced by hand.
  gLayers->PreviewChangedMask |= 1u << a;
  auto remake = [this](TLayer& l) { SetPreview(l, 2, 2, 60); };
  ASSERT_TRUE(UpdateMergedLyrsBitmap(View, Bufs, W, H, true, remake));
  EXPECT_EQ(At(Bufs.Result, 1, 1), 60);

  // A hidden layer no longer draws.
  gLayers->ShowLyr(gLayers->GetLyrPos(a), false, true);
  gLayers->SetDrawKey(a, false, -1);
  ASSERT_TRUE(UpdateMergedLyrsBitmap(View, Bufs, W, H, true, make));
  // The 60 drawn here before is gone, so a rebuild doesn't keep old pixels.
  EXPECT_EQ(At(Bufs.Result, 1, 1), 0);

  // No layer has changed here; the wider view alone forces the rebuild.
  ASSERT_TRUE(UpdateMergedLyrsBitmap(View, Bufs, W + 4, H, true, make));
  EXPECT_EQ(Bufs.Width, W + 4);
  // With the flag off the call reports no rebuild and drops the result held until now.
  EXPECT_FALSE(UpdateMergedLyrsBitmap(View, Bufs, W + 4, H, false, make));
  EXPECT_TRUE(Bufs.Result.empty());
  EXPECT_FALSE(Bufs.HasResult);
}
