#include "views/tools/selection_host.h"

#include <gtest/gtest.h>

#include "document/layer_pictures_test_env.h"
#include "document/layers/view_layer.h"
#include "views/selection/selection.h"

namespace {

class SelectionHost : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    ResetSelection();
    ResetViewLyr();
  }
  void TearDown() override {
    ResetSelection();
    ResetViewLyr();
    TLayerPictureTest::TearDown();
  }
  TSelectionHost Host{[] { return TPicGeometry{}; }};
};

TEST_F(SelectionHost, ANewSelectionBelongsToTheShownLayerAndMarksANamedLayoutChanged) {
  TLayer& l = MakeUniformLayer(200, 100, 9);
  gLayers->ModifiedMask = 0;
  Host.StartSelection({5, 6, 5, 6});
  EXPECT_EQ(gSelection.Layer, l.Slot);
  EXPECT_EQ(gSelection.Rect, (TRect{5, 6, 5, 6}));
  EXPECT_EQ(Host.EditableSelection(), (TRect{5, 6, 5, 6}));
  // A picture opened on its own is no layout: nothing is marked.
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
  gLayers->IsLayout = 1;
  gLayers->LayoutPath = HomeFile("a.kwl");
  Host.StartSelection({1, 1, 1, 1});
  EXPECT_EQ(gLayers->ModifiedMask, ALL_LAYERS_MASK);
  // A layout without a file name marks nothing.
  gLayers->LayoutPath.clear();
  gLayers->ModifiedMask = 0;
  Host.StartSelection({1, 1, 1, 1});
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
  // The work region is not edited in the layer view.
  gSelection.Layer = SEL_WORK_UNITS;
  EXPECT_EQ(Host.EditableSelection(), TRect{});
}

}  // namespace
