// The relief pane on a real display: a dome drawn solid and lit, as a wireframe, and with the
// scanned cell outlined.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "common/options/options_record.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "surface/relief/relief.h"
#include "views/gl/camera_presets.h"
#include "views/surface_3d/relief_scene.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_factory.h"
#include "views/ui/view3d_gl.h"
#include "views/ui/view3d_pane.h"

namespace {

int CountReliefPixels(const QImage& image, bool (*is)(QColor)) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += is(QColor(image.pixel(x, y))) ? 1 : 0;
  return n;
}

// The lit surface: its blue-grey, brighter or darker by the light, never grey.
bool IsLitSurface(QColor c) { return c.blue() > 60 && c.blue() > c.red() + 15 && c.green() > c.red(); }
bool IsWire(QColor c) { return c.red() > 80 && c.green() > 80 && c.blue() * 2 < c.red(); }
bool IsDetail(QColor c) {
  return c.green() > 40 && c.red() > c.green() + 15 && std::abs(c.green() - c.blue()) < 15;
}
bool IsCursorCell(QColor c) { return c.red() > 120 && c.green() * 2 < c.red() && c.blue() * 2 < c.red(); }

class ReliefView3DGl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariable("QT_XCB_GL_INTEGRATION") == "none")
      GTEST_SKIP() << "the platform's OpenGL is switched off in this run";
    XOptions.ScanOpt.SurfStepS = 0.5;
    XOptions.ScanOpt.SurfDetail3D = 0;
    Relief.Columns = 81;
    Relief.Rows = 61;
    ASSERT_EQ(Relief.OpenFile(Home.File("gl.kws"), true), 1);
    for (int32_t r = 0; r < Relief.Rows; ++r)
      for (int32_t c = 0; c < Relief.Columns; ++c)
        Relief.Height(c, r) = static_cast<int16_t>(-200 + ((c - 40) * (c - 40) + (r - 30) * (r - 30)) / 4);
    Relief.UpdateStats();
    Pane.reset(MakeView3DPane(nullptr, &Scene, false, Told));
    ASSERT_NE(Pane, nullptr);
    Pane->Widget()->resize(400, 300);
    Pane->Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Pane->Widget()));
    Pane->Camera().Reset(false, nullptr);
    Pane->Camera().SetPresetView(PRESET_TOP, false);
  }
  void TearDown() override { Relief.CloseFile(); }
  QImage Grab() { return dynamic_cast<CView3D*>(Pane->Widget())->grabFramebuffer(); }

  TOptionsGuard Options;
  TTempHome Home;
  TRelief Relief;
  TReliefScanCursor Scan;
  TReliefScene Scene{Relief, [this] { return Scan; }};
  bool Told = false;
  std::unique_ptr<IView3DPane> Pane;
};

TEST_F(ReliefView3DGl, TheSurfaceIsLitAndCoversMostOfTheBox) {
  const QImage image = Grab();
  const int lit = CountReliefPixels(image, IsLitSurface);
  // Seen from above, the relief fills the box fitted to the pane.
  EXPECT_GT(lit, image.width() * image.height() / 3);
  EXPECT_EQ(CountReliefPixels(image, IsWire), 0);
}

TEST_F(ReliefView3DGl, TheWireframeAloneShowsItsLines) {
  XOptions.ScanOpt.IsViewFill = 0;
  XOptions.ScanOpt.IsViewWire = 1;
  const QImage image = Grab();
  EXPECT_GT(CountReliefPixels(image, IsWire), 1000);
  EXPECT_EQ(CountReliefPixels(image, IsLitSurface), 0);
}

TEST_F(ReliefView3DGl, DetailCellsShowInTheMaskColourWhileTheMaskIsShown) {
  for (int32_t r = 0; r < Relief.Rows; ++r)
    for (int32_t c = 0; c < 40; ++c) Relief.MaskAt(c, r) |= RM_DETAIL;
  XOptions.ScanOpt.IsShowAlphaMask = 0;
  // Only the axis arrows' blended edges come near the colour.
  EXPECT_LT(CountReliefPixels(Grab(), IsDetail), 50);
  XOptions.ScanOpt.IsShowAlphaMask = 1;
  const QImage image = Grab();
  // The left half of the relief, seen from above.
  EXPECT_GT(CountReliefPixels(image, IsDetail), image.width() * image.height() / 8);
  EXPECT_GT(CountReliefPixels(image, IsLitSurface), image.width() * image.height() / 8);
}

TEST_F(ReliefView3DGl, TheScannedCellShowsInItsColourDuringAScan) {
  // The red Y arrow shares the cell's colour; the outlined cell adds to it.
  const int before = CountReliefPixels(Grab(), IsCursorCell);
  Scan = {true, 40, 30};
  EXPECT_GT(CountReliefPixels(Grab(), IsCursorCell), before + 20);
}

}  // namespace
