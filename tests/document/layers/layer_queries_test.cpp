/*
 * Checks the yes-or-no questions about layers: whether the layer that matters now is a vector one,
 * and whether a slot has a picture, a mask or a source. The first answer depends on global state,
 * namely the mode, the current layer and the work thread's layer, which takes over during work or
 * while the resume dialog is open. The others look at what is attached to the given slot.
 */
#include "document/layers/layer_queries.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "document/layer_test_env.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/picture_files.h"

namespace {

class LayerQueries : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
  }
  // The work thread is a global that outlives the fixture, so its state is cleared here or it
  // would change the answers in the next test.
  void TearDown() override {
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.WorkLyr.reset();
    TLayerTableTest::TearDown();
  }
  void MapPicture(TImgBuf& buf, const std::string& name) {
    const std::string path = Home.Path + "/" + name;
    ASSERT_TRUE(WritePatternPicture(path, 4, 3));
    // The file is attached and not just written, because the questions look at the buffers of the
    // layer.
    auto file = TImgFile::Open(path, true);
    ASSERT_TRUE(buf.AttachFile(file));
  }
};

}  // namespace

TEST_F(LayerQueries, VectorQuestionFollowsTheCurrentLayerOrTheLayerInWork) {
  EXPECT_FALSE(IsCurLayerVector());  // no main frame
  TFakeMainFrame frame;
  EXPECT_FALSE(IsCurLayerVector());  // only the placeholder
  const int raster = AddLayers(1, LF_RASTER)[0];
  const int vector = AddLayers(1, LF_VECTOR)[0];
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(vector), true));
  EXPECT_TRUE(IsCurLayerVector());
  XOptions.Mode = MD_MILL;
  EXPECT_FALSE(IsCurLayerVector());
  XOptions.Mode = MD_ENGRAVE;

  gWorkThread.Flags.WorkRunning = true;
  gWorkThread.WorkLyr = TWorkLayer{};
  gWorkThread.WorkLyr->Slot = raster;
  // The vector layer is still current, so the answer no proves that the raster layer in work was
  // asked.
  EXPECT_FALSE(IsCurLayerVector());
  gWorkThread.WorkLyr.reset();
  EXPECT_FALSE(IsCurLayerVector());  // work without a layer
  gWorkThread.Flags.WorkRunning = false;
  // Work has stopped, but the open dialog still refers to the layer in work. That vector layer
  // decides although a raster layer is current.
  frame.ResumeDialogOpen = true;
  gWorkThread.WorkLyr = TWorkLayer{};
  gWorkThread.WorkLyr->Slot = vector;
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(raster), true));
  EXPECT_TRUE(IsCurLayerVector());
}

TEST_F(LayerQueries, PictureMaskAndSourceByKind) {
  const int raster = AddLayers(1, LF_RASTER)[0];
  const int vector = AddLayers(1, LF_VECTOR)[0];
  // Fresh layers have nothing attached, and slot numbers outside the table get the same answer no.
  for (int slot : {raster, vector, -1, -2, MAX_N_LAYERS}) {
    EXPECT_FALSE(LayerHasImage(slot)) << slot;
    EXPECT_FALSE(LayerHasMask(slot)) << slot;
    EXPECT_FALSE(LayerHasSource(slot)) << slot;
  }
  TLayer& r = gLayers->GetLyr(raster);
  MapPicture(r.Img, "pic.bmp");
  EXPECT_TRUE(LayerHasImage(raster));
  EXPECT_TRUE(LayerHasSource(raster));
  EXPECT_FALSE(LayerHasMask(raster));
  MapPicture(r.Mask, "mask.bmp");
  EXPECT_TRUE(LayerHasMask(raster));

  // For a vector layer the path is the source. It never counts as a picture.
  gLayers->GetLyr(vector).VecPath = std::make_shared<TVecPath>();
  EXPECT_TRUE(LayerHasSource(vector));
  EXPECT_FALSE(LayerHasImage(vector));
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(raster), true));
  EXPECT_TRUE(LayerHasImage(-1));
}
