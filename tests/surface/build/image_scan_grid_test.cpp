// An engraving scan's grid laid over the work region or the whole workpiece: cut to the
// workpiece and kept off a band along its edge, its file and trace made, the user told why when
// there is nothing to scan, and nothing made outside engraving or while a transform is pending.

#include "surface/build/image_scan_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layer_test_env.h"
#include "support/fake_main_frame.h"
#include "support/scripted_ui.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/surf_correction.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

constexpr int32_t kMm = 16000;

class ImageScanGridTest : public TLayerTableTest {
 protected:
  void SetUp() override {
    TLayerTableTest::SetUp();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsLaserEngrave = 1;
    XOptions.IsLaserScan = 0;
    XOptions.StepX = XOptions.StepY = XOptions.StepZ = 1600;
    XOptions.HStep = 0;
    XOptions.BoardIC = 0;
    XOptions.MillScanStepMkm = 10000;
    XOptions.ScanWpEdgeMkm = 4000;
    gDoc = &Doc;
    Doc.Stone.Width = 100 * kMm;
    Doc.Stone.Height = 60 * kMm;
    gScanGrid.Path = GetDataPath("imgg.kwv");
    MakeCfgFileName(gScanGrid.Path);
  }
  void TearDown() override {
    gScanGrid.Close(true);
    gDoc = nullptr;
    TLayerTableTest::TearDown();
  }
  int TraceFrames() {
    std::lock_guard lock(gFrameSet.Lock);
    return gFrameSet.Lists[TR_SGRID].GetCount();
  }
  // The X of each row's first and last point to scan, micrometres from the workpiece's left.
  std::vector<std::pair<double, double>> RowEnds() const {
    std::vector<std::pair<double, double>> ends;
    const TScanGrid& g = gScanGrid;
    const double stepLen = GetAxisStepLen(0);
    for (int32_t r = 0; r < g.ny; ++r) {
      int32_t c1 = -1, c2 = -1;
      for (int32_t c = 0; c < g.nx; ++c) {
        if (g.Point(c, r)->State == SGP_OUTSIDE) continue;
        if (c1 < 0) c1 = c;
        c2 = c;
      }
      if (c1 < 0) continue;
      const auto mkm = [&](int32_t c) { return (g.Point(c, r)->X * stepLen + g.Rect[0]) / 16.0; };
      ends.emplace_back(mkm(c1), mkm(c2));
    }
    return ends;
  }

  CKweltDoc Doc;
  TFakeMainFrame Frame;
};

TEST_F(ImageScanGridTest, TheWholeWorkpieceIsScannedInsideItsEdgeBand) {
  TScriptedUi ui;
  ASSERT_EQ(MakeImageScanGrid(SG_AREA_WORKPIECE, nullptr), 1);
  EXPECT_TRUE(ui.Shown().empty());
  const TScanGrid& g = gScanGrid;
  ASSERT_TRUE(g.IsOpen());
  EXPECT_EQ(g.IsEngrave, 1);
  EXPECT_EQ(std::vector<int32_t>(g.Rect, g.Rect + 4),
            (std::vector<int32_t>{0, 0, 100 * kMm, 60 * kMm}));
  EXPECT_EQ(g.sg_mkm, 10000);
  EXPECT_GT(TraceFrames(), 4);
  // Every row keeps 4 mm (ten 0.4 mm cells) off the workpiece's sides.
  const auto ends = RowEnds();
  ASSERT_FALSE(ends.empty());
  for (const auto& [first, last] : ends) {
    EXPECT_NEAR(first, 4000, 400);
    EXPECT_NEAR(last, 96000 - 400, 400);
  }
  // The header: engraving with the laser head, the point count, the start point in the grid.
  const TScanGridHeader& h = *g.Hdr;
  EXPECT_EQ(h.ModeMask, SGM_ENGRAVE | SGM_LASER);
  EXPECT_EQ(h.NCheck, g.nx * g.ny);
  EXPECT_GE(g.StartY, 4 * kMm);
  EXPECT_EQ(std::filesystem::file_size(g.Path),
            static_cast<uintmax_t>((int64_t{g.nx} * 16 + 4) * g.ny + 428));
  // Scanned and applied as a finished scan does, the grid opens again for the same workpiece.
  for (int32_t r = 0; r < g.ny; ++r)
    for (int32_t c = 0; c < g.nx; ++c)
      if (g.Point(c, r)->State != SGP_OUTSIDE) TScanGrid::StoreZ(*gScanGrid.Point(c, r), 100 * c);
  ASSERT_EQ(ApplyScanSurfToPath(-1, 1, 1, 0), 1);
  const int32_t points = g.NScanPoints, startX = g.StartX, startY = g.StartY;
  gScanGrid.Close(false);
  EXPECT_EQ(OpenSgFile(0, 1), 1);
  EXPECT_EQ(gScanGrid.NPointsScanned, points);
  EXPECT_EQ(gScanGrid.StartX, startX);
  EXPECT_EQ(gScanGrid.StartY, startY);
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(ImageScanGridTest, AnEllipseEndsEachRowAtItsMaterialNotOnTheGrid) {
  // An ellipse over the whole 100 x 60 mm workpiece, micrometres.
  for (int i = 0; i < 360; i += 3) {
    const double a = i * M_PI / 180;
    Doc.StoneContour.push_back({RoundToInt(50000 + 50000 * std::cos(a)),
                                RoundToInt(30000 + 30000 * std::sin(a))});
  }
  Doc.StoneContour.push_back(Doc.StoneContour.front());
  ASSERT_EQ(MakeImageScanGrid(SG_AREA_WORKPIECE, nullptr), 1);
  const auto ends = RowEnds();
  ASSERT_GT(ends.size(), 2u);
  int offGrid = 0;
  for (const auto& [first, last] : ends) {
    EXPECT_GE(first, 4000 - 400);
    EXPECT_LE(last, 96000 + 400);
    if (std::fmod(first, gScanGrid.sg_mkm) != 0) ++offGrid;
  }
  EXPECT_GT(offGrid, 0);
  // The first and the last rows are shorter than the middle one: the ellipse narrows.
  const double middle = ends[ends.size() / 2].second - ends[ends.size() / 2].first;
  EXPECT_LT(ends.front().second - ends.front().first, middle);
  EXPECT_LT(ends.back().second - ends.back().first, middle);
}

struct TRegionCase {
  const char* Name;
  TRect Selection;  // work units, or picture pixels of layer 0 with Layer set
  bool Layer;
  bool Made;
  TRect Expected;  // the grid's rectangle, mm
};

class ImageScanGridRegion : public ImageScanGridTest,
                            public ::testing::WithParamInterface<TRegionCase> {};

TEST_P(ImageScanGridRegion, TheWorkRegionGivesTheArea) {
  const TRegionCase& c = GetParam();
  Frame.SelectionRect = c.Selection;
  if (c.Layer) {
    TLayer& l = gLayers->GetLyr(0);
    l.Flags |= LF_USED | LF_RASTER;
    l.Material.CpStep = 1600;  // 0.1 mm a pixel
    l.X = 20 * kMm;
    l.Y = 10 * kMm;
    Frame.SelectionLayer = 0;
  }
  TScriptedUi ui;
  if (!c.Made) ui.Answer(IDOK);
  EXPECT_EQ(MakeImageScanGrid(SG_AREA_REGION, nullptr), c.Made ? 1 : 0);
  if (!c.Made) {
    ASSERT_EQ(ui.Shown().size(), 1u);
    EXPECT_EQ(ui.Shown()[0].Text,
              "Surface scan error:\n\nImage or work region is too small for surface scan");
    EXPECT_EQ(ui.Shown()[0].Caption, "Error");
    EXPECT_FALSE(gScanGrid.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(gScanGrid.Path));
    return;
  }
  EXPECT_TRUE(ui.Shown().empty());
  const TRect r{gScanGrid.Rect[0] / kMm, gScanGrid.Rect[1] / kMm, gScanGrid.Rect[2] / kMm,
                gScanGrid.Rect[3] / kMm};
  EXPECT_EQ(r, c.Expected);
  EXPECT_GT(gScanGrid.NScanPoints, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, ImageScanGridRegion,
    ::testing::Values(
        TRegionCase{"Drawn", {20 * kMm, 10 * kMm, 50 * kMm, 40 * kMm}, false, true, {20, 10, 50, 40}},
        TRegionCase{"DrawnBackwards", {50 * kMm, 40 * kMm, 20 * kMm, 10 * kMm}, false, true,
                    {20, 10, 50, 40}},
        // 300 x 200 pixels of 0.1 mm from the layer's place at (20, 10) mm.
        TRegionCase{"OfALayer", {0, 0, 300, 200}, true, true, {20, 10, 50, 30}},
        // 3 mm wide: under the 4 mm a scan needs.
        TRegionCase{"Narrow", {20 * kMm, 10 * kMm, 23 * kMm, 40 * kMm}, false, false, {}},
        // Inside the workpiece's 4 mm edge band only.
        TRegionCase{"InTheEdgeBand", {0, 0, 100 * kMm, 3 * kMm}, false, false, {}},
        // Beside the workpiece.
        TRegionCase{"OffTheWorkpiece", {120 * kMm, 10 * kMm, 150 * kMm, 40 * kMm}, false, false, {}},
        TRegionCase{"None", {}, false, false, {}}),
    [](const ::testing::TestParamInfo<TRegionCase>& info) { return info.param.Name; });

TEST_F(ImageScanGridTest, NothingIsMadeOutsideEngravingOrWhileATransformIsPending) {
  TScriptedUi ui;
  gLayers->IsTransform = 1;
  EXPECT_EQ(MakeImageScanGrid(SG_AREA_WORKPIECE, nullptr), 0);
  gLayers->IsTransform = 0;
  XOptions.Mode = MD_MILL;
  EXPECT_EQ(MakeImageScanGrid(SG_AREA_WORKPIECE, nullptr), 0);
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_FALSE(std::filesystem::exists(gScanGrid.Path));
}

}  // namespace
