// The OpenGL 3D pane on a real display: what it draws of a scene box along the top view, the
// wheel's limits, and, with the platform's OpenGL switched off, no pane and message 172 once.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <memory>

#include "support/scripted_ui.h"
#include "views/gl/camera_presets.h"
#include "views/gl/scene_painter.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_factory.h"
#include "views/ui/view3d_gl.h"
#include "views/ui/view3d_pane.h"

namespace {

bool GlSwitchedOff() { return qEnvironmentVariable("QT_XCB_GL_INTEGRATION") == "none"; }

class TGlBoxScene final : public IScene3D {
 public:
  bool HasData() const override { return true; }
  TSceneBox GetSceneBox() const override { return {{100.0, 80.0, 10.0}, {0.0, 0.0, -10.0}}; }
};

// The bounds of the pixels of one colour in a grab.
struct TPixelBox {
  int Count = 0, Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};

template <typename TIs>
TPixelBox FindPixels(const QImage& image, TIs is) {
  TPixelBox b;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (!is(QColor(image.pixel(x, y)))) continue;
      ++b.Count;
      b.Left = std::min(b.Left, x), b.Right = std::max(b.Right, x);
      b.Top = std::min(b.Top, y), b.Bottom = std::max(b.Bottom, y);
    }
  return b;
}

class View3DGl : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GlSwitchedOff()) GTEST_SKIP() << "the platform's OpenGL is switched off in this run";
    Pane.reset(MakeView3DPane(nullptr, &Scene, false, Told));
    ASSERT_NE(Pane, nullptr);
    ASSERT_NE(dynamic_cast<CView3D*>(Pane->Widget()), nullptr);
    Pane->Widget()->resize(400, 300);
    Pane->Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Pane->Widget()));
  }

  TGlBoxScene Scene;
  bool Told = false;
  std::unique_ptr<IView3DPane> Pane;
};

TEST_F(View3DGl, TopViewShowsTheRedYAndBlueXArrowsFromTheBoxCorner) {
  Pane->Camera().SetPresetView(PRESET_TOP, false);
  auto* view = dynamic_cast<CView3D*>(Pane->Widget());
  const QImage image = view->grabFramebuffer();
  const TPixelBox red = FindPixels(image, [](QColor c) { return c.red() > 90 && c.red() > 2 * c.green() && c.red() > 2 * c.blue(); });
  const TPixelBox blue = FindPixels(image, [](QColor c) { return c.blue() > 90 && c.blue() > 2 * c.red() && c.blue() > 3 * c.green() / 2; });
  const TPixelBox grey = FindPixels(image, [](QColor c) {
    return c.red() > 40 && std::abs(c.red() - c.green()) < 8 && std::abs(c.red() - c.blue()) < 8;
  });
  ASSERT_GT(red.Count, 0);
  ASSERT_GT(blue.Count, 0);
  ASSERT_GT(grey.Count, 0);
  // Y points up the screen and X to the right, both from the box's bottom left corner.
  EXPECT_GT(red.Bottom - red.Top, red.Right - red.Left);
  EXPECT_GT(blue.Right - blue.Left, blue.Bottom - blue.Top);
  EXPECT_NEAR(red.Bottom, grey.Bottom, 3);
  EXPECT_NEAR(blue.Left, grey.Left, 3);
  // The box fills the pane's height with its margin.
  EXPECT_GT(grey.Bottom - grey.Top, image.height() * 8 / 10);
}

TEST_F(View3DGl, TheWheelStopsAtOneAndFiveThousand) {
  QWidget* w = Pane->Widget();
  const QPointF at(200, 150);
  auto turn = [&](int delta) {
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  };
  for (int i = 0; i < 100; ++i) turn(120);
  EXPECT_EQ(Pane->Camera().Camera().Camera().Distance, CAMERA_MIN_DISTANCE);
  for (int i = 0; i < 100; ++i) turn(-120);
  EXPECT_EQ(Pane->Camera().Camera().Camera().Distance, CAMERA_MAX_DISTANCE);
  // The pane still draws at both limits.
  EXPECT_FALSE(dynamic_cast<CView3D*>(w)->grabFramebuffer().isNull());
}

// The box with the spindle-load legend of ref 300 asked 7 pixels in from the right edge and 5
// up from the bottom.
class TGlLegendScene final : public IScene3D {
 public:
  bool HasData() const override { return true; }
  TSceneBox GetSceneBox() const override { return {{100.0, 80.0, 10.0}, {0.0, 0.0, -10.0}}; }
  bool Paint(IScenePainter& p) const override {
    const int width = static_cast<int>(std::lround(p.Px(100)));
    p.Image(ESceneImage::SpindleLoadLegend, 300, p.PaneWidth() - 7 - width, 5);
    return true;
  }
};

TEST(View3DGlImage, TheLegendLiesWhereTheSceneAsksFromTheBottomLeft) {
  if (GlSwitchedOff()) GTEST_SKIP() << "the platform's OpenGL is switched off in this run";
  TGlLegendScene scene;
  bool told = false;
  std::unique_ptr<IView3DPane> pane(MakeView3DPane(nullptr, &scene, false, told));
  ASSERT_NE(pane, nullptr);
  pane->Widget()->resize(400, 300);
  pane->Widget()->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pane->Widget()));
  auto* view = dynamic_cast<CView3D*>(pane->Widget());
  ASSERT_NE(view, nullptr);
  const QImage image = view->grabFramebuffer().scaled(view->size());
  // The legend's white frame: its right edge 7 pixels in, its bottom edge 5 pixels up.
  const TPixelBox white = FindPixels(image, [](QColor c) {
    return c.red() > 200 && c.green() > 200 && c.blue() > 200;
  });
  ASSERT_GT(white.Count, 0);
  EXPECT_EQ(white.Right, 400 - 7 - 1);
  EXPECT_EQ(white.Bottom, 300 - 5 - 1);
  EXPECT_EQ(white.Right - white.Left + 1, static_cast<int>(std::lround(100 * view->logicalDpiX() / 72.0)));
  // Its bar runs from the base load's green at the left to red at the right.
  const int barY = white.Top + 3;
  const QColor left(image.pixel(white.Left + 2, barY)), right(image.pixel(white.Right - 2, barY));
  EXPECT_GT(left.green(), 2 * left.red());
  EXPECT_GT(right.red(), 2 * right.green());
}

TEST(View3DNoContext, NoPaneAndMessage172Once) {
  if (!GlSwitchedOff()) GTEST_SKIP() << "runs where the platform's OpenGL is switched off";
  TScriptedUi ui;
  TGlBoxScene scene;
  ui.Answer(1);
  bool told = false;
  EXPECT_EQ(MakeView3DPane(nullptr, &scene, false, told), nullptr);
  EXPECT_EQ(MakeView3DPane(nullptr, &scene, false, told), nullptr);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Can't create 3D-view");
  EXPECT_TRUE(told);
}

}  // namespace
