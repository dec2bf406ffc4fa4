#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "document/layer_test_env.h"

namespace {

constexpr int32_t DRAWS = 1 << 24;
constexpr int32_t UNMASKED = 1 << 25;

class DrawKeys : public TLayerTableTest {
 protected:
  // Makes the slot's group mask open (a picture in memory) with the given switches.
  void OpenMask(int slot, bool on, bool inverted) {
    TLayer& l = gLayers->GetLyr(slot);
    l.Mask.Pixels = MaskPixels.data();
    l.Mask.Width = l.Mask.Height = 1;
    l.Mask.Stride = 4;
    l.MaskState.IsMaskOn = on ? 1 : 0;
    l.MaskState.MaskMode = inverted ? 1 : 0;
  }
  // A visible repeat pass of the base, at the top.
  int AddPass(int base) {
    const int slot = gLayers->NewLyr(gLayers->Count, LF_REPEAT | LF_RASTER);
    gLayers->GetLyr(slot).BaseSlot = base;
    gLayers->GetLyr(slot).Flags |= LF_VISIBLE;
    gLayers->GetLyr(base).BaseSlot = base;
    return slot;
  }
  int32_t Key(int slot) const { return gLayers->DrawKeys[static_cast<size_t>(slot)]; }

  std::array<uint8_t, 4> MaskPixels{};
};

TEST_F(DrawKeys, SingleLayers) {
  AddLayers(3);
  gLayers->ShowLyr(1, true, false);
  EXPECT_EQ(Key(1), 1 | 1 << 8 | 3 << 16 | DRAWS);
  EXPECT_EQ(gLayers->MaxKeyedSlot, 1);
  // A hidden layer keeps its slot and group but never draws.
  gLayers->ShowLyr(1, false, false);
  EXPECT_EQ(Key(1), 1 | 1 << 8);
  // A mask that is on counts only while it is open.
  TLayer& l = gLayers->GetLyr(2);
  l.Flags |= LF_VISIBLE;
  l.MaskState.IsMaskOn = 1;
  gLayers->SetDrawKey(2, false, -1);
  EXPECT_EQ(Key(2), 2 | 2 << 8 | 3 << 16 | DRAWS);
  OpenMask(2, true, true);
  gLayers->SetDrawKey(2, false, -1);
  EXPECT_EQ(Key(2), 2 | 2 << 8 | 2 << 16 | DRAWS);
  EXPECT_EQ(gLayers->MaxKeyedSlot, 2);
}

TEST_F(DrawKeys, PlaceholderLoadingAndFreeSlotsHaveNoKey) {
  gLayers->MakePlaceholder(-1, nullptr);
  gLayers->ShowLyr(0, true, true);
  EXPECT_EQ(Key(0), -1);
  DeleteAllLyrs(false);
  AddLayers(3);
  for (int pos = 0; pos < 3; ++pos) gLayers->ShowLyr(pos, true, true);
  ASSERT_EQ(gLayers->MaxKeyedSlot, 2);
  gLayers->GetLyr(2).Flags |= LF_LOADING;
  gLayers->SetDrawKey(2, false, -1);
  EXPECT_EQ(Key(2), -1);
  EXPECT_EQ(gLayers->MaxKeyedSlot, 1);
  gLayers->DeleteLyrAt(1, false);
  EXPECT_EQ(Key(1), -1);
  EXPECT_EQ(gLayers->MaxKeyedSlot, 0);
  gLayers->SetDrawKey(30, true, -1);
  gLayers->SetDrawKey(-7, true, -1);
  EXPECT_EQ(Key(0), 0 | 3 << 16 | DRAWS);
}

TEST_F(DrawKeys, ARepeatGroupDrawsOnce) {
  AddLayers(1);
  gLayers->GetLyr(0).Flags |= LF_VISIBLE;
  const int a = AddPass(0);
  const int b = AddPass(0);
  for (int slot : {0, a, b}) gLayers->SetDrawKey(slot, false, -1);
  // The plain member in the highest slot draws for the group.
  EXPECT_EQ(Key(b) & (DRAWS | UNMASKED), DRAWS);
  EXPECT_EQ(Key(a) & DRAWS, 0);
  EXPECT_EQ(Key(0) & DRAWS, 0);
  EXPECT_EQ(Key(a) >> 8 & 0xff, 0);
  // Deleting the drawing member hands drawing to the next highest.
  gLayers->DeleteLyrAt(gLayers->GetLyrPos(b), false);
  EXPECT_EQ(Key(a) & DRAWS, DRAWS);
}

TEST_F(DrawKeys, PlainAndInvertedMasksTogetherDrawTheUnmaskedPicture) {
  AddLayers(1);
  gLayers->GetLyr(0).Flags |= LF_VISIBLE;
  OpenMask(0, true, false);
  const int a = AddPass(0);
  const int b = AddPass(0);
  gLayers->GetLyr(a).MaskState = {1, 0};
  gLayers->GetLyr(b).MaskState = {1, 1};
  for (int slot : {0, a, b}) gLayers->SetDrawKey(slot, false, -1);
  EXPECT_EQ(Key(a) & (DRAWS | UNMASKED), DRAWS | UNMASKED);
  EXPECT_EQ(Key(0) & DRAWS, 0);
  EXPECT_EQ(Key(b) & DRAWS, 0);
  // Without the plain masked members the inverted one draws, through its mask.
  gLayers->GetLyr(0).MaskState.IsMaskOn = 0;
  gLayers->GetLyr(0).Flags &= ~LF_VISIBLE;
  gLayers->GetLyr(a).Flags &= ~LF_VISIBLE;
  for (int slot : {0, a}) gLayers->SetDrawKey(slot, false, -1);
  EXPECT_EQ(Key(b) & (DRAWS | UNMASKED), DRAWS);
}

}  // namespace
