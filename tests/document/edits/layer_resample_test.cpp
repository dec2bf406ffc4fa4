/*
 * Resizes one layer's picture inside an undoable operation that the fixture has already begun. The
 * touched mask then tells whether the layer was changed, and refused or needless calls must leave
 * it at 0.
 */
#include "document/edits/layer_resample.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "document/edits/image_edit_test_env.h"
#include "document/undo/edit_frame.h"

namespace {

class LayerResample : public TImageEditTest {
 protected:
  void SetUp() override {
    TImageEditTest::SetUp();
    Slot = Picture(10, 4, 1600, 0, 0, Cell).Slot;
    ASSERT_TRUE(BeginUndoableOp(837));
  }
  TLayer& Lyr() { return gLayers->GetLyr(Slot); }

  int Slot = -1;
};

TEST_F(LayerResample, TheSameSizeWritesNothingAndSucceeds) {
  const auto written = std::filesystem::last_write_time(Lyr().ImgPath);
  // Starts as true to show that the call itself clears the flag.
  bool cancel = true;
  EXPECT_EQ(ResampleLayer(10, 4, Slot, &cancel), 1);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(std::filesystem::last_write_time(Lyr().ImgPath), written);
  EXPECT_EQ(gUndo.TouchedMask, 0u);
  EXPECT_TRUE(NoWorkingFiles());
}

TEST_F(LayerResample, ANewSizeIsCommittedAndTheWorkRegionOverThePictureScalesWithIt) {
  SetViewLyr(Slot);
  Frame.SelectionLayer = Slot;
  Frame.SelectionRect = {2, 1, 7, 3};

  ASSERT_EQ(ResampleLayer(20, 2, Slot, nullptr), 1);
  EXPECT_EQ(Lyr().Img.Width, 20);
  EXPECT_EQ(Lyr().Img.Height, 2);
  EXPECT_EQ(gUndo.TouchedMask, 1u << Slot);
  EXPECT_TRUE(WholeWords(Lyr().ImgPath));
  // Width doubles and height halves: 2 and 7 become 4 and 14, while 1 and 3 become 0.5 and 1.5,
  // which are cut to 0 and 1.
  EXPECT_EQ(View2D.Selection, (TRect{4, 0, 14, 1}));
  EXPECT_TRUE(NoWorkingFiles());
}

TEST_F(LayerResample, SizesOutsideAPictureAndLayersWithoutOneAreRefused) {
  TLayer& d = AddDrawing("d.kvx");
  const struct {
    const char* name;
    int w, h, slot;
  } cases[] = {{"no width", 0, 4, Slot},
               {"too high", 10, 30001, Slot},
               {"a drawing", 20, 8, d.Slot},
               {"an unused slot", 20, 8, 29}};
  // The refusals share one open operation, so a single case that touched the layer would show in
  // the checks after the loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResampleLayer(c.w, c.h, c.slot, nullptr), 0);
  }
  EXPECT_EQ(Lyr().Img.Width, 10);
  EXPECT_EQ(gUndo.TouchedMask, 0u);
  EXPECT_TRUE(NoWorkingFiles());
}

}  // namespace
