/*
 * Checks which layer the 2D view shows and what the view remembers for it. SetViewLyr stores
 * either a slot or -2 for all layers, and turns a pass into its base; IsViewLyr and RedrawLyrArea
 * then decide against that stored value. SaveRestoreLyrView moves zoom and scroll between View2D
 * and the current layer. Calls made to the view are logged in Calls, which the tests compare in
 * order.
 */
#include "document/layers/view_layer.h"

#include <gtest/gtest.h>

#include "document/layer_pictures_test_env.h"

namespace {

class ViewLayer : public TLayerPictureTest {
 protected:
  void SetUp() override {
    TLayerPictureTest::SetUp();
    ResetViewLyr();
    Base = &MakeUniformLayer(4, 3, 100);
    Pass = &gLayers->GetLyr(AddLayers(1, LF_RASTER | LF_REPEAT)[0]);
    Pass->LinkRepeatPass(*Base, nullptr);
    Other = &MakeUniformLayer(4, 3, 100);
    Calls.clear();  // what making the layers current asked
  }
  void TearDown() override {
    ResetViewLyr();
    TLayerPictureTest::TearDown();
  }
  TLayer* Base = nullptr;
  TLayer* Pass = nullptr;
  TLayer* Other = nullptr;
};

TEST_F(ViewLayer, IndexIsAllLayersInTheLayoutViewElseTheCurrentBase) {
  // The layer made last in SetUp is the current one.
  EXPECT_EQ(GetViewLyrIndex(), Other->Slot);
  gLayers->SetCurLyr(gLayers->GetLyrPos(Pass->Slot), true);
  EXPECT_EQ(GetViewLyrIndex(), Base->Slot);
  Frame.LayoutView = true;
  EXPECT_EQ(GetViewLyrIndex(), -2);
}

TEST_F(ViewLayer, PassShowsItsBaseAndThePanelFollowsOnlyChanges) {
  SetViewLyr(Pass->Slot);
  EXPECT_EQ(GetViewLyr(), Base->Slot);
  EXPECT_TRUE(IsViewLyr(Base->Slot));
  EXPECT_TRUE(IsViewLyr(Pass->Slot));
  EXPECT_FALSE(IsViewLyr(Other->Slot));
  EXPECT_FALSE(IsViewLyr(-2));
  SetViewLyr(Base->Slot);  // no change
  // One entry is added per real change, false for a single layer and true for all layers; the
  // repeated base adds none.
  EXPECT_EQ(Panels.RgnEdits, (std::vector<bool>{false}));

  Frame.LayoutView = true;
  SetViewLyr(-2);
  EXPECT_EQ(Panels.RgnEdits, (std::vector<bool>{false, true}));
  for (int slot : {Base->Slot, Other->Slot, -1, -2}) EXPECT_TRUE(IsViewLyr(slot)) << slot;
  for (int slot : {30, -3}) EXPECT_FALSE(IsViewLyr(slot)) << slot;

  for (int slot : {30, -7, 25}) SetViewLyr(slot);  // refused quietly
  EXPECT_EQ(GetViewLyr(), -2);
  Frame.LayoutView = false;
  // Outside the layout view -1 means the current layer.
  SetViewLyr(-1);
  EXPECT_EQ(GetViewLyr(), Other->Slot);
}

TEST_F(ViewLayer, ScrollAndZoomAreKeptPerLayer) {
  View2D.Zoom = 400;
  View2D.ScrollX = 12;
  View2D.ScrollY = 34;
  SaveRestoreLyrView(false);
  EXPECT_EQ(Other->ViewZoom, 400);
  EXPECT_EQ(Other->ViewScrollX, 12);
  EXPECT_EQ(Other->ViewScrollY, 34);

  View2D.Zoom = 100;
  View2D.ZoomStep = 150;  // the view rounds to its steps
  SaveRestoreLyrView(true);
  // The kept zoom of 400 is rounded down to a multiple of 150, giving 300. The text shows the
  // rounded value, and LastZoom holds the 100 in force before.
  EXPECT_EQ(View2D.Zoom, 300);
  EXPECT_EQ(View2D.LastZoom, 100);
  EXPECT_EQ(View2D.ZoomText, "300");
  EXPECT_EQ(Calls, (std::vector<std::string>{"view 16"}));
  EXPECT_EQ(View2D.ScrollX, 12);
  EXPECT_EQ(View2D.ScrollY, 34);

  // A zoom outside the view's range comes back as 100; the same zoom only scrolls.
  View2D.ZoomStep = 1;
  Calls.clear();
  Other->ViewZoom = 99999;
  SaveRestoreLyrView(true);
  EXPECT_EQ(View2D.Zoom, 100);
  SaveRestoreLyrView(true);
  // The second restore again turns 99999 into 100, which is already the zoom, so the view is not
  // asked a second time.
  EXPECT_EQ(Calls.size(), 1u);
}

TEST_F(ViewLayer, ViewMemoryOnlyInTheSingleLayerEngravingView) {
  View2D.Zoom = 400;
  Frame.LayoutView = true;
  SaveRestoreLyrView(false);
  // The layout view, the milling mode and, below, a vector layer each keep the zoom from being
  // saved.
  EXPECT_EQ(Other->ViewZoom, 100);
  Frame.LayoutView = false;
  XOptions.Mode = MD_MILL;
  SaveRestoreLyrView(false);
  EXPECT_EQ(Other->ViewZoom, 100);
  XOptions.Mode = MD_ENGRAVE;
  gLayers->SetCurLyr(gLayers->GetLyrPos(AddLayers(1, LF_VECTOR)[0]), true);
  SaveRestoreLyrView(false);
  SaveRestoreLyrView(true);
  EXPECT_TRUE(Calls.empty());
}

TEST_F(ViewLayer, AreaRedrawSetsTheSelectionWhereTheLayerIsShown) {
  const int vector = AddLayers(1, LF_VECTOR)[0];
  const TRect r{1, 2, 3, 4};
  struct TCase {
    int shown, slot;
    bool withRect, keep;
    std::vector<std::string> calls;
    int owner;
  };
  // The old selection is cleared unless keep is set, then a new one is set if a rectangle is
  // given. The owner is the value shown, so a pass yields its base's slot and the layout view
  // yields -2. A vector layer shown alone gets no call.
  const TCase cases[] = {
      {Base->Slot, Pass->Slot, true, false, {"clear selection", "set selection"}, Base->Slot},
      {Base->Slot, Base->Slot, false, false, {"clear selection"}, 0},
      {Base->Slot, Base->Slot, true, true, {"set selection"}, Base->Slot},
      {Base->Slot, Other->Slot, true, false, {}, 0},
      {-2, Other->Slot, true, false, {"clear selection", "set selection"}, -2},
      {-2, vector, true, true, {"set selection"}, -2},
      {vector, vector, true, false, {}, 0},
  };
  for (const TCase& c : cases) {
    SetViewLyr(c.shown);
    Calls.clear();
    View2D.SelectionOwner = 0;
    RedrawLyrArea(c.slot, c.withRect ? &r : nullptr, c.keep);
    EXPECT_EQ(Calls, c.calls) << c.shown << " " << c.slot;
    EXPECT_EQ(View2D.SelectionOwner, c.owner) << c.shown << " " << c.slot;
  }
  EXPECT_EQ(View2D.Selection, r);
}

}  // namespace
