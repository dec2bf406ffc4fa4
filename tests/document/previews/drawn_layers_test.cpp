/*
 * Checks the step that sorts visible layers into a frame set and a back set and decides which set
 * needs rendering again. PrepareDrawnLyrs makes needed previews through the given callback and
 * returns the sets as bit masks, bit n standing for slot n. FinishDrawnLyrs is called with that
 * result and clears the shared PreviewChangedMask, so the next Prepare sees just newer changes.
 * CombineLyrBufs then joins two rendered buffers byte by byte.
 */
#include "document/previews/drawn_layers.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/layer_test_env.h"

namespace {

class DrawnLayers : public TLayerTableTest {
 protected:
  // Three visible raster layers, slot 1 a member of the image frame.
  void SetUp() override {
    TLayerTableTest::SetUp();
    AddLayers(3);
    for (int pos = 0; pos < 3; ++pos) gLayers->ShowLyr(pos, true, true);
    gLayers->FrameMask = 0b010;
  }
  // Gives every layer asked for a one-pixel preview and records its slot.
  std::function<void(TLayer&)> Maker() {
    return [this](TLayer& l) {
      Made.push_back(l.Slot);
      // Read during the call, because the link is back in place once PrepareDrawnLyrs returns.
      MaskLinkedWhileMade.push_back(l.Img.MaskBuf != nullptr);
      l.Preview = std::make_shared<TLyrPreview>();
    };
  }
  std::vector<int> Made;
  std::vector<bool> MaskLinkedWhileMade;
};

TEST_F(DrawnLayers, OnlyChangedSetsAreRenderedAgain) {
  TDrawnLyrSets s = PrepareDrawnLyrs(true, Maker());
  EXPECT_EQ(s.Frame, 0b010u);
  EXPECT_EQ(s.Back, 0b101u);
  EXPECT_TRUE(s.RenderFrame && s.RenderBack);
  EXPECT_EQ(Made, (std::vector<int>{0, 1, 2}));
  FinishDrawnLyrs(s);
  EXPECT_EQ(gLayers->PreviewChangedMask, 0u);

  s = PrepareDrawnLyrs(false, Maker());
  EXPECT_FALSE(s.RenderFrame || s.RenderBack);
  // A changed preview renders only its own set; hiding a layer changes the other set.
  gLayers->PreviewChangedMask = 0b010;
  s = PrepareDrawnLyrs(false, Maker());
  EXPECT_TRUE(s.RenderFrame);
  EXPECT_FALSE(s.RenderBack);
  // Without this the bit for slot 1 would stay set and RenderFrame would be true again below.
  FinishDrawnLyrs(s);
  gLayers->ShowLyr(2, false, false);
  s = PrepareDrawnLyrs(false, Maker());
  EXPECT_EQ(s.Back, 0b001u);
  EXPECT_EQ(s.Hidden, 0b100u);
  EXPECT_TRUE(s.RenderBack);
  EXPECT_FALSE(s.RenderFrame);
}

TEST_F(DrawnLayers, UnmaskedKeyRebuildsThePreviewWithoutTheMaskLink) {
  PrepareDrawnLyrs(true, Maker());
  TLayer& l = gLayers->GetLyr(0);
  TImgBuf mask;
  TMaskState owner{1, 0};
  l.Img.MaskBuf = &mask;
  l.Img.MaskOwner = &owner;
  // Bit 25 of a draw key asks for the picture without its mask; slot 0 already has a preview, but
  // one not marked unmasked, so it alone is made again.
  gLayers->DrawKeys[0] |= 1 << 25;
  Made.clear();
  MaskLinkedWhileMade.clear();
  const TDrawnLyrSets s = PrepareDrawnLyrs(false, Maker());
  EXPECT_EQ(Made, (std::vector<int>{0}));
  EXPECT_EQ(MaskLinkedWhileMade, (std::vector<bool>{false}));
  EXPECT_EQ(l.Img.MaskBuf, &mask);
  EXPECT_EQ(l.IsPreviewUnmasked, 1);
  EXPECT_TRUE(s.RenderBack);
  // The mask and its owner are locals, while the layer outlives this body; left linked, it would
  // point at dead objects.
  l.Img.MaskBuf = nullptr;
  l.Img.MaskOwner = nullptr;
}

TEST(CombineLyrBufs, LargerWinsOrOverlapMarks) {
  const std::vector<uint8_t> frame{0, 0, 9, 9}, back{0, 7, 0, 3};
  std::vector<uint8_t> out(4);
  CombineLyrBufs(frame.data(), back.data(), out.data(), 4, false);
  EXPECT_EQ(out, (std::vector<uint8_t>{0, 7, 9, 9}));
  CombineLyrBufs(frame.data(), back.data(), out.data(), 4, true);
  EXPECT_EQ(out, (std::vector<uint8_t>{0, 7, 9, 255}));
}

}  // namespace
