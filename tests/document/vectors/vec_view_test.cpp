/*
 * Exercises the listing position, selection and 3D camera that a vector layer remembers, and the
 * remaking of its G-code file. SaveVecView(0) copies the state of the Work fake into the layer's
 * VecView and SaveVecView(1) puts it back, dropping what the current toolpath or view can't take.
 * RefreshVecGFile is run through its outcomes by setting members of the fake. Steps within a test
 * build on each other, since the layer and the fake keep their state.
 */
#include "document/vectors/vec_view.h"

#include <gtest/gtest.h>

#include "document/vectors/vec_gfile_open.h"
#include "document/work_layer_test_env.h"

namespace {

using VecView = TWorkLayerTest;

// Each value differs from the reset camera, which has distance 300, zero angles and the quaternion
// (1, 0, 0, 0), so a leftover shows up.
TCamera3D TurnedCamera() {
  TCamera3D c;
  c.Distance = 120.0;
  c.A = 4.0;
  c.B = 5.0;
  c.Quat = {0.5, 0.5, 0.5, 0.5};
  return c;
}

TEST(QuatEqualTest, ComparesWithinATenThousandth) {
  const std::array<double, 4> a{1.0, 0.0, 0.0, 0.0};
  // The limit holds for each component, and a difference of 0.0001 itself still passes, while
  // 0.00011 or 0.0002 in one component does not.
  EXPECT_TRUE(QuatEqual(a, {1.0, 0.0001, -0.0001, 0.0}));
  EXPECT_FALSE(QuatEqual(a, {1.0, 0.0, 0.0, 0.00011}));
  EXPECT_FALSE(QuatEqual(a, {0.9998, 0.0, 0.0, 0.0}));
}

TEST_F(VecView, SavesTheViewsOfAVectorLayer) {
  const int slot = AddVecLayer();
  TLayer& l = gLayers->GetLyr(slot);
  Work.ListTop = 7;
  Work.ListCursor = 3;
  Work.SelBegin = 4;
  Work.SelEnd = 9;
  Work.View3D = true;
  Work.Camera = TurnedCamera();
  l.SaveVecView(0);
  EXPECT_EQ(l.VecView.Top, 7);
  EXPECT_EQ(l.VecView.Cursor, 3);
  EXPECT_EQ(l.VecView.SelBegin, 4);
  EXPECT_EQ(l.VecView.SelEnd, 9);
  EXPECT_EQ(l.VecView.Camera.Distance, 120.0);

  // Raster layers, the placeholder and a missing main view keep nothing.
  const int raster = AddRasterLayer();
  gLayers->GetLyr(raster).SaveVecView(0);
  EXPECT_EQ(gLayers->GetLyr(raster).VecView.Top, 0);
  l.Flags |= LF_PLACEHOLDER;
  Work.ListTop = 1;
  l.SaveVecView(0);
  EXPECT_EQ(l.VecView.Top, 7);
  l.Flags &= ~LF_PLACEHOLDER;
  Work.MainView = false;
  l.SaveVecView(0);
  l.SaveVecView(1);
  EXPECT_EQ(l.VecView.Top, 7);
  EXPECT_TRUE(Work.Scrolls.empty());
}

TEST_F(VecView, RestoreDropsWhatNoLongerFits) {
  const int slot = AddVecLayer();
  TLayer& l = gLayers->GetLyr(slot);
  Work.Lines = 10;
  // The cursor counts from the top line: 5 + 5 = 10 is past the last index, 9, though 5 alone
  // would fit, while 9 + 0 still does. A bad position falls back to 0, 0 and a bad range to -1,
  // -1, each judged by itself.
  const struct {
    int top, cursor, begin, end;
    int wantTop, wantCursor, wantBegin, wantEnd;
  } cases[] = {
      {2, 3, 0, 9, 2, 3, 0, 9},      // fits
      {5, 5, 2, 10, 0, 0, -1, -1},   // the cursor and the range end reach past the lines
      {9, 0, 4, 3, 9, 0, -1, -1},    // a reversed range
      {0, 0, -1, -1, 0, 0, -1, -1},  // no range
      {0, 0, -3, 2, 0, 0, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.top << "," << c.cursor << "," << c.begin << "," << c.end);
    l.VecView = {c.top, c.cursor, c.begin, c.end, TCamera3D{}};
    l.SaveVecView(1);
    EXPECT_EQ(Work.Scrolls.back(), std::make_pair(c.wantTop, c.wantCursor));
    EXPECT_EQ(std::make_pair(Work.SelBegin, Work.SelEnd), std::make_pair(c.wantBegin, c.wantEnd));
    // A dropped range is cleared in the layer too, so it can't return with a later restore.
    EXPECT_EQ(l.VecView.SelBegin, c.wantBegin);
  }
  Work.Lines = 0;
  const size_t scrolls = Work.Scrolls.size();
  l.SaveVecView(1);
  EXPECT_EQ(Work.ListingResets, 1);
  EXPECT_EQ(Work.Scrolls.size(), scrolls);
}

TEST_F(VecView, RestoreGivesThe3DViewOnlyPresetCameras) {
  const int slot = AddVecLayer();
  TLayer& l = gLayers->GetLyr(slot);
  Work.View3D = true;

  // A camera at the zero-angle orientation that is a preset direction is taken as it is.
  l.VecView.Camera.Distance = 80.0;
  Work.PresetOfCamera = 2;
  l.SaveVecView(1);
  ASSERT_EQ(Work.Cameras.size(), 1u);
  ASSERT_TRUE(Work.Cameras[0]);
  EXPECT_EQ(Work.Cameras[0]->Distance, 80.0);

  // A turned camera becomes the default one first.
  l.VecView.Camera = TurnedCamera();
  l.SaveVecView(1);
  ASSERT_TRUE(Work.Cameras[1]);
  EXPECT_EQ(Work.Cameras[1]->Distance, 300.0);
  EXPECT_EQ(Work.Cameras[1]->B, 0.0);
  EXPECT_EQ(l.VecView.Camera.Distance, 300.0);

  // No preset direction: the 3D view resets to its own default.
  Work.PresetOfCamera = 0;
  l.SaveVecView(1);
  ASSERT_EQ(Work.Cameras.size(), 3u);
  EXPECT_FALSE(Work.Cameras[2]);
}

TEST_F(VecView, ResetGoesBackToTheTop) {
  const int slot = AddVecLayer();
  TLayer& l = gLayers->GetLyr(slot);
  l.VecView = {4, 5, 1, 2, TurnedCamera()};
  l.ResetVecView();
  EXPECT_EQ(l.VecView.Top, 0);
  EXPECT_EQ(l.VecView.Cursor, 0);
  EXPECT_EQ(l.VecView.SelBegin, -1);
  EXPECT_EQ(l.VecView.SelEnd, -1);
  EXPECT_EQ(l.VecView.Camera.Distance, 300.0);
  EXPECT_EQ(l.VecView.Camera.B, 0.0);
  EXPECT_EQ(l.VecView.Camera.Quat, (std::array<double, 4>{1.0, 0.0, 0.0, 0.0}));
  EXPECT_EQ(l.VecView.Camera.A, 0.0);  // preset 0
}

TEST_F(VecView, RefreshRemakesTheFileOutsideTheLayoutView) {
  const int slot = AddVecLayer();
  TLayer& l = gLayers->GetLyr(slot);
  ASSERT_EQ(OpenVecGFile(slot, false, false, false, false), 3);
  const std::string before = ReadText(GFileOf(slot));
  // The path is copied and replaced along with its bounds, since (9000, 9000) lies outside the old
  // square of side 5000. Points and types grow together, one type for each point.
  auto p = std::make_shared<TVecPath>(*l.VecPath);
  p->points.push_back({9000, 9000});
  p->types.push_back(1);
  SetVecPath(l, p);
  l.VecView.Top = 3;
  EXPECT_EQ(l.RefreshVecGFile(), 1);
  EXPECT_NE(ReadText(GFileOf(slot)), before);
  EXPECT_EQ(Work.LoadedLyr, slot);
  EXPECT_EQ(l.VecView.Top, 0);

  // With scanned points the surface is applied; a failure leaves no toolpath.
  Work.ScanPoints = true;
  EXPECT_EQ(l.RefreshVecGFile(), 1);
  // One entry proves that the first refresh, without scanned points, left the surface alone.
  EXPECT_EQ(Work.Applied, std::vector<int>{slot});
  Work.ApplyResult = 0;
  EXPECT_EQ(l.RefreshVecGFile(), 0);
  EXPECT_EQ(Work.Lines, 0);

  // Nothing to work: no toolpath, and no failure.
  Work.ScanPoints = false;
  Work.MinStepMkm = 1e6;
  EXPECT_EQ(l.RefreshVecGFile(), 1);
  EXPECT_EQ(Work.Lines, 0);
  EXPECT_FALSE(Exists(GFileOf(slot)));

  // The file cannot be written: failure.
  Work.MinStepMkm = 1.0;
  // The G-code file name is derived from SrcPath, so a folder that does not exist makes the write
  // fail.
  l.SrcPath = Home.Path + "/missing/plate.kvx";
  EXPECT_EQ(l.RefreshVecGFile(), 0);
}

TEST_F(VecView, RefreshInTheLayoutViewOnlyDropsTheFile) {
  const int slot = AddVecLayer();
  TLayer& l = gLayers->GetLyr(slot);
  ASSERT_EQ(OpenVecGFile(slot, false, false, false, false), 3);
  Frame->LayoutView = true;
  // Opening the file may have read it already, so only reads after this count matter.
  const size_t reads = Work.Reads.size();
  EXPECT_EQ(l.RefreshVecGFile(), 1);
  EXPECT_FALSE(Exists(GFileOf(slot)));
  EXPECT_EQ(Work.Lines, 0);
  EXPECT_EQ(Work.Reads.size(), reads);
  EXPECT_EQ(WorkTimeOf(slot), -1);
}

}  // namespace
