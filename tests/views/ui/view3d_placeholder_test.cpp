// The 3D pane's placeholder on the offscreen platform: its camera follows the mouse as the
// OpenGL pane's does, and a click is pending until the next frame is drawn.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "document/vectors/vec_view.h"
#include "views/gl/camera_presets.h"
#include "views/ui/pane_camera.h"
#include "views/ui/view3d_factory.h"
#include "views/ui/view3d_placeholder.h"

namespace {

class TPlaceholderScene final : public IScene3D {
 public:
  bool Data = true;
  bool HasData() const override { return Data; }
  TSceneBox GetSceneBox() const override { return {{60.0, 40.0, 5.0}, {}}; }
};

class View3DPlaceholder : public ::testing::Test {
 protected:
  void SetUp() override {
    Pane.reset(MakeView3DPane(nullptr, &Scene, false, Told));
    ASSERT_NE(dynamic_cast<CView3DPlaceholder*>(Pane->Widget()), nullptr);
    Pane->Widget()->resize(300, 200);
    Pane->Widget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Pane->Widget()));
    Pane->Camera().SetPresetView(PRESET_TOP, false);
  }
  const TCamera3D& Cam() { return Pane->Camera().Camera().Camera(); }

  TPlaceholderScene Scene;
  bool Told = false;
  std::unique_ptr<IView3DPane> Pane;
};

TEST_F(View3DPlaceholder, LeftDragTurnsRightDragZoomsCtrlDragPans) {
  QWidget* w = Pane->Widget();
  const TCamera3D top = Cam();
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
  QTest::mouseMove(w, QPoint(180, 100));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(180, 100));
  EXPECT_FALSE(QuatEqual(Cam().Quat, top.Quat));
  EXPECT_EQ(Pane->Camera().Camera().Preset(), -1);

  const double before = Cam().Distance;
  QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, QPoint(150, 100));
  QTest::mouseMove(w, QPoint(150, 130));
  QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, QPoint(150, 130));
  EXPECT_DOUBLE_EQ(Cam().Distance, before + before / 300 * 30);

  QTest::mousePress(w, Qt::LeftButton, Qt::ControlModifier, QPoint(150, 100));
  QTest::mouseMove(w, QPoint(100, 100));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::ControlModifier, QPoint(100, 100));
  EXPECT_GT(Cam().A, 0.0);
  EXPECT_NEAR(Cam().B, 0.0, 1e-9);
  EXPECT_FALSE(Pane->Camera().Camera().Dragging());
}

TEST_F(View3DPlaceholder, AClickIsPendingUntilTheNextFrame) {
  QWidget* w = Pane->Widget();
  QCoreApplication::processEvents();
  EXPECT_FALSE(Pane->Camera().IsClickPending());
  // Without data a press starts no drag: it stays pending until a frame is drawn.
  Scene.Data = false;
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_TRUE(Pane->Camera().IsClickPending());
  w->repaint();
  EXPECT_FALSE(Pane->Camera().IsClickPending());
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
  // The middle button is no click a scene waits for; a press that starts a drag is none either.
  QTest::mousePress(w, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_FALSE(Pane->Camera().IsClickPending());
  QTest::mouseRelease(w, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
  Scene.Data = true;
  QTest::mousePress(w, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_FALSE(Pane->Camera().IsClickPending());
  QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  // Nor once its drag ended: the frame drawn after a plain click would otherwise stop at once.
  EXPECT_FALSE(Pane->Camera().IsClickPending());
}

}  // namespace
