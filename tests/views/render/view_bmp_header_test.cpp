/*
 * Checks how the view's main buffer takes over a raster layer's bitmap header and palette, and
 * when it refuses to. A successful call also raises the render request. The screen buffers are
 * global, so the fixture resets them on both sides of each test.
 */
#include "views/render/view_bmp_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/layer_pictures_test_env.h"
#include "raster/pictures/bmp8_header.h"
#include "views/render/screen_buffers.h"

namespace {

// The info header's size-of-image field.
constexpr size_t kImageSizeField = 20;

class ViewBmpHeader : public TLayerPictureTest {
 protected:
  // The base fixture is set up first and torn down last, so it encloses the buffer's lifetime.
  void SetUp() override {
    TLayerPictureTest::SetUp();
    ResetScreenBuffers();
    AllocScreenBuffer(true, false, 40, 30);
  }
  void TearDown() override {
    ResetScreenBuffers();
    TLayerPictureTest::TearDown();
  }
  // The picture's own grey colours differ from the view's ramp.
  TLayer& MakePicture() {
    return MakeRasterLayer(12, 8, [](int c, int r) { return static_cast<uint8_t>(c + r); });
  }
  // Returns a copy, so a header saved before a call can be compared with the one after it.
  static std::vector<uint8_t> Header() { return gScreenBufs.Main.Header; }
};

TEST_F(ViewBmpHeader, TheViewTakesThePicturesHeaderWithoutAnImageSize) {
  TLayer& l = MakePicture();
  // Cleared first, so that finding it set at the end proves the call raised it.
  gScreenBufs.IsRenderRequest = false;
  // The palettes must differ beforehand, or the comparison after the call would pass without any
  // copying.
  ASSERT_NE(0,
            std::memcmp(Header().data() + BMP_INFO_HEADER_SIZE, l.Img.Palette, BMP_PALETTE_SIZE));
  ASSERT_TRUE(TakeLayerBmpHeader(l));
  const std::vector<uint8_t> h = Header();
  ASSERT_EQ(h.size(), BITMAP_INFO8_SIZE);
  std::vector<uint8_t> info(l.Img.InfoHeader, l.Img.InfoHeader + BMP_INFO_HEADER_SIZE);
  // The expected header is the layer's own with bytes 20 to 23 zeroed; the other bytes must match
  // exactly.
  std::memset(info.data() + kImageSizeField, 0, 4);
  EXPECT_EQ(std::vector<uint8_t>(h.begin(), h.begin() + BMP_INFO_HEADER_SIZE), info);
  EXPECT_EQ(0, std::memcmp(h.data() + BMP_INFO_HEADER_SIZE, l.Img.Palette, BMP_PALETTE_SIZE));
  EXPECT_TRUE(gScreenBufs.IsRenderRequest);
}

// In the layout view, without a picture, or before the view has its buffer, nothing changes.
TEST_F(ViewBmpHeader, NothingChangesWithoutAPictureInTheLayerViewOrABuffer) {
  TLayer& l = MakePicture();
  const std::vector<uint8_t> before = Header();
  Frame.LayoutView = true;
  EXPECT_FALSE(TakeLayerBmpHeader(l));
  // Back to the layer view, so that the next refusal can come only from the empty layer.
  Frame.LayoutView = false;
  TLayer empty;
  EXPECT_FALSE(TakeLayerBmpHeader(empty));
  EXPECT_EQ(Header(), before);
  ResetScreenBuffers();
  EXPECT_FALSE(TakeLayerBmpHeader(l));
  EXPECT_TRUE(gScreenBufs.Main.Header.empty());
  EXPECT_FALSE(gScreenBufs.IsRenderRequest);
}

}  // namespace
